#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>
#include <vector>

#include "catalogue/catalogue_store.h"
#include "catalogue/name_index.h"

// The catalogue of foods: one row per food, six text columns, of which the first five are stored.
namespace catalogue {

enum Column { Name = 0, Kcal = 1, Protein = 2, Fat = 3, Carbohydrate = 4, PerDay = 5 };
inline constexpr int columnCount = 6;
inline constexpr int storedColumnCount = 5;

// "_en.txt", "_ru.txt", "_lt.txt"; empty for any other language number.
QString fileSuffix(int language);
// The code page a catalogue without byte-order mark that is not UTF-8 was written in.
const char* legacyCodePage(int language);

// A field is the text before the next ";"; once no ";" is left, this and every later field are empty.
std::array<QString, storedColumnCount> splitLine(QStringView line);
// The stored form: each of the five fields followed by ";".
QString joinLine(const QString* fields);

// Ascending, case-insensitive, by the collation of the catalogue's own language.
void sortLines(QStringList& lines, int language);

// How much of a food of kcalText kcal per 100 g supplies the need, in the words of the language;
// nothing for a language number other than 1 to 3.
std::optional<QString> perDayAmount(const QString& kcalText, double need, int language);

// The rows of a catalogue file's text (UTF-8), sorted and split, and their lower-cased names.
struct Table {
    CatalogueStore::Builder rows;
    NameIndex names;
};
Table parseText(QByteArray text, int language);

}  // namespace catalogue
