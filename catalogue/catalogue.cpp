#include "catalogue/catalogue.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "localisation/texts.h"
#include "platform/numbers.h"

namespace catalogue {

QString fileSuffix(int language)
{
    switch (language) {
        case 1:
            return QStringLiteral("_en.txt");
        case 2:
            return QStringLiteral("_ru.txt");
        case 3:
            return QStringLiteral("_lt.txt");
        default:
            return QString();
    }
}

const char* legacyCodePage(int language)
{
    switch (language) {
        case 2:
            return "windows-1251";
        case 3:
            return "windows-1257";
        default:
            return "windows-1252";
    }
}

std::array<QString, storedColumnCount> splitLine(QStringView line)
{
    std::array<QString, storedColumnCount> fields;
    for (QString& field : fields) {
        const qsizetype p = line.indexOf(u';');
        if (p < 0)
            break;
        field = line.left(p).toString();
        line = line.mid(p + 1);
    }
    return fields;
}

QString joinLine(const QString* fields)
{
    QString line;
    for (int c = 0; c < storedColumnCount; ++c) {
        line += fields[c];
        line += u';';
    }
    return line;
}

void sortLines(QStringList& lines, int language)
{
    // Never the process locale: under C it would sort by code point and ignore case.
    static const char* const localeNames[] = {"en_US", "ru_RU", "lt_LT"};
    QCollator collator(QLocale(QString::fromLatin1(localeNames[language == 2 ? 1 : language == 3 ? 2 : 0])));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(std::size_t(lines.size()));
    for (const QString& line : lines)
        keys.push_back(collator.sortKey(line));
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a].compare(keys[b]) < 0; });
    QStringList sorted;
    sorted.reserve(lines.size());
    for (std::size_t i : order)
        sorted.append(std::move(lines[qsizetype(i)]));
    lines = std::move(sorted);
}

std::optional<QString> perDayAmount(const QString& kcalText, double need, int language)
{
    using localisation::tr;
    if (!localisation::isLanguage(language))
        return std::nullopt;
    const double kcal = platform::textToFloat(kcalText, 0);
    const double kilograms = kcal == 0 ? 0 : need / kcal / 10;
    // A food so thin that no amount is finite is as good as unlimited.
    if (kilograms == 0 || !std::isfinite(kilograms))
        return tr(localisation::unlimited, language);
    const double whole = std::floor(kilograms);
    const double grams = platform::roundTo((kilograms - whole) * 1000, 0);  // no carry: 1000 stays
    const QString gramsText = platform::floatToText(grams) + tr(localisation::perDayGrams, language);
    if (whole == 0)
        return gramsText;
    const QString kilogramsText = platform::floatToText(whole) + tr(localisation::perDayKilograms, language);
    return grams == 0 ? kilogramsText : kilogramsText + gramsText;
}

Table parseLines(QStringList lines, int language)
{
    sortLines(lines, language);
    Table table;
    std::size_t bytes = 0;
    for (const QString& line : lines)
        bytes += std::size_t(line.size());
    table.rows.reserve(std::size_t(lines.size()), bytes + bytes / 4);
    table.names.reserve(std::size_t(lines.size()), bytes / 2);
    for (const QString& line : lines) {
        const auto fields = splitLine(line);
        table.rows.addRow(fields.data());
        table.names.append(fields[Name]);
    }
    return table;
}

}  // namespace catalogue
