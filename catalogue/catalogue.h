#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "localisation/language.h"

// The catalogue of foods: one row per food, six text columns, of which the first five are stored.
namespace catalogue {

enum Column { Name = 0, Kcal = 1, Protein = 2, Fat = 3, Carbohydrate = 4, PerDay = 5 };
inline constexpr int columnCount = 6;
inline constexpr int storedColumnCount = 5;

// The stored fields of a line of a catalogue file: each ends at the next ";", so a field left open is
// lost, and every field after the last ";" is empty. Inline, as it runs for every line of a catalogue.
inline std::array<QByteArrayView, storedColumnCount> storedFields(QByteArrayView line)
{
    std::array<QByteArrayView, storedColumnCount> fields;
    for (QByteArrayView& field : fields) {
        const qsizetype semicolon = line.indexOf(';');
        if (semicolon < 0)
            break;
        field = line.first(semicolon);
        line = line.sliced(semicolon + 1);
    }
    return fields;
}

// The name alone: all before the line's first ";", nothing without one.
inline QByteArrayView storedName(QByteArrayView line)
{
    const qsizetype semicolon = line.indexOf(';');
    return semicolon < 0 ? QByteArrayView() : line.first(semicolon);
}

// "_en.txt", "_ru.txt", "_lt.txt"; empty for an unknown language.
QString fileSuffix(localisation::Language language);

// Ascending, case-insensitive, by the collation of the catalogue's own language: name first, then the rest.
void sortLines(QStringList& lines, localisation::Language language);

// How much of a food of kcalText kcal per 100 g supplies the need, in the words of the language;
// nothing for an unknown language.
std::optional<QString> perDayAmount(const QString& kcalText, double need, localisation::Language language);

}  // namespace catalogue
