#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "localisation/language.h"

// The catalogue of foods: one row per food, six text columns, of which the first five are stored.
namespace catalogue {

enum Column { Name = 0, Kcal = 1, Protein = 2, Fat = 3, Carbohydrate = 4, PerDay = 5 };
inline constexpr int columnCount = 6;
inline constexpr int storedColumnCount = 5;

// "_en.txt", "_ru.txt", "_lt.txt"; empty for an unknown language.
QString fileSuffix(localisation::Language language);

// Ascending, case-insensitive, by the collation of the catalogue's own language: name first, then the rest.
void sortLines(QStringList& lines, localisation::Language language);

// How much of a food of kcalText kcal per 100 g supplies the need, in the words of the language;
// nothing for an unknown language.
std::optional<QString> perDayAmount(const QString& kcalText, double need, localisation::Language language);

}  // namespace catalogue
