#pragma once

#include <QString>
#include <optional>

#include "localisation/language.h"

// The daily energy need (Mifflin - St Jeor basal rate times an activity factor) and the daily targets.
namespace energy {

enum class Gender { None, Male, Female };

// kcal per day; nothing when no gender is chosen.
std::optional<double> basalMetabolicRate(Gender gender, double age, double height, double weight);

// The need for an activity index: the basal rate itself for 0, times its factor for 1 to 5, and the
// previous need for any other index. Rounded half to even. A result too large to be a number keeps the
// previous need too.
double dailyNeed(double basalRate, int activityType, double previousNeed);

// "You need 1881 kilocalories per day …" in the language; a null string for another language number.
QString needSentence(double need, localisation::Language language);

// The three target texts; nothing for a language number other than 1 to 3.
struct Targets {
    QString maintain;
    QString lose05kg;
    QString lose1kg;
};
std::optional<Targets> dailyTargets(double need, localisation::Language language);

}  // namespace energy
