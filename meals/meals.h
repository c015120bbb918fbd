#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "localisation/language.h"

// The day's meal list: one row per food eaten, five text columns, and the day's totals against the need.
namespace meals {

enum Column { Name = 0, WeightText = 1, Kcal = 2, Grams = 3, Energy = 4 };
inline constexpr int columnCount = 5;

// The weight of an entry in whole kilograms and the grams beyond them (normally 0 to 999; a remainder
// that rounds up to 1000 stays 1000, it is not carried).
struct Weight {
    int kilograms = 0;
    int grams = 0;
    int totalGrams() const { return kilograms * 1000 + grams; }
};
enum class WeightProblem { Zero, TooLarge };

// The weight typed as kilograms, grams and a quantity of portions. Texts that are not numbers count as 0
// kilograms, 0 grams and 1 portion; the typed weight must not be 0; the result must fit in 32 bits.
std::variant<Weight, WeightProblem> entryWeight(const QString& kilograms, const QString& grams,
                                                const QString& quantity);

// "1 kg 250 g" or "250 g" in the words of the language; a null string for another language number.
QString weightText(Weight weight, localisation::Language language);

// The energy of an entry from its kcal per 100 g and its grams, unrounded.
QString entryEnergy(const QString& kcalPer100g, const QString& grams);

// Colours of the traffic light (ARGB).
inline constexpr quint32 red = 0xFFFF0000;
inline constexpr quint32 yellow = 0xFFFFFF00;
inline constexpr quint32 green = 0xFF008000;

struct DayTotals {
    double total = 0;
    QString totalText;
    QString percentText;
    float bar = 0;
    quint32 colour = green;
    QString sentence;  // the weekly change, or the empty-list sentence for no rows
};

// The totals of the energies of column 4 (texts that are not numbers add nothing) against the need.
// A need of 0 or below has no percentage: the text is empty, the bar full and the light red, as any
// intake is then more than the need. Texts of another language number are null.
DayTotals dayTotals(const QStringList& energies, double need, localisation::Language language);

}  // namespace meals
