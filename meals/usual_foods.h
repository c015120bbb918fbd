#pragma once

#include <QString>
#include <vector>

#include "localisation/language.h"
#include "meals/meal_list_file.h"

namespace meals {

// The days looked at: today and the days before it.
inline constexpr int usualFoodDays = 60;

// A food eaten in the days looked at: how often, and the weight it is usually eaten in.
struct UsualFood {
    QString name;        // as it was written the last time it was eaten
    int times = 0;       // rows of it
    int usualGrams = 0;  // the weight of most of its rows, the latest of equals; 0 when none is readable
};

// The foods of the days' rows (the days oldest first), the most often eaten first; of foods eaten as
// often, the one eaten last first. Names are one food whatever their letter case.
std::vector<UsualFood> usualFoods(const std::vector<std::vector<Row>>& days);

// Those whose names hold the text, in any letter case; all of them for an empty text.
std::vector<UsualFood> foodsNamed(const std::vector<UsualFood>& foods, const QString& text);

// "Apple — usually 150 g" in the words of the language; the name alone without a usual weight.
QString usualFoodText(const UsualFood& food, localisation::Language language);

}  // namespace meals
