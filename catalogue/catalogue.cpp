#include "catalogue/catalogue.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <thread>

#include "catalogue/collation.h"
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
    QByteArray text;
    std::vector<platform::LineSpan> spans;
    for (const QString& line : lines) {
        const QByteArray utf8 = line.toUtf8();
        spans.push_back({text.size(), utf8.size()});
        text += utf8;
    }
    QStringList sorted;
    sorted.reserve(lines.size());
    for (std::uint32_t i : collationOrder(text, spans, language))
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

Table parseText(QByteArray text, int language)
{
    const std::vector<platform::LineSpan> lines = platform::splitLines(text);
    const std::vector<std::uint32_t> order = collationOrder(text, lines, language);
    // The names of rows [first, last), the name being all before the first ";" (nothing without one).
    const auto namesOf = [&](std::size_t first, std::size_t last, NameIndex& names) {
        names.reserve(last - first,
                      std::size_t(text.size()) / 2 * (last - first) / std::max<std::size_t>(order.size(), 1));
        for (std::size_t r = first; r < last; ++r) {
            // The rows visit the text in sorted order, all over it: fetch ahead to hide the misses.
            if (r + 32 < last)
                __builtin_prefetch(&lines[order[r + 32]]);
            if (r + 16 < last)
                __builtin_prefetch(text.constData() + lines[order[r + 16]].begin);
            const platform::LineSpan& span = lines[order[r]];
            const QByteArrayView line(text.constData() + span.begin, span.length);
            const qsizetype semicolon = line.indexOf(';');
            names.appendUtf8(semicolon < 0 ? QByteArrayView() : line.first(semicolon));
        }
    };
    Table table;
    const std::size_t half = order.size() / 2;
    if (order.size() >= 4096 && std::thread::hardware_concurrency() > 1) {
        NameIndex second;
        std::exception_ptr failure;
        std::thread worker([&] {
            try {
                namesOf(half, order.size(), second);
            } catch (...) {
                failure = std::current_exception();
            }
        });
        try {
            namesOf(0, half, table.names);
        } catch (...) {
            worker.join();
            throw;
        }
        worker.join();
        if (failure)
            std::rethrow_exception(failure);
        table.names.appendIndex(second);
    } else {
        namesOf(0, order.size(), table.names);
    }
    table.rows.adopt(std::move(text), lines, order);
    return table;
}

}  // namespace catalogue
