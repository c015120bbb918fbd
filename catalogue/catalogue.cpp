/*
 * Fits the catalogue's suffixes, line order and daily amounts to a language. The functions share
 * no state, and the language passed in shapes each result. An unknown one gives an empty suffix
 * and no amount.
 */
#include "catalogue/catalogue.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "catalogue/collation.h"
#include "localisation/texts.h"
#include "platform/numbers.h"

namespace catalogue {

QString fileSuffix(localisation::Language language)
{
    switch (language.number()) {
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

void sortLines(QStringList& lines, localisation::Language language)
{
    // Lines are laid end to end in one UTF-8 buffer, so spans count bytes, and each begin is taken
    // before its line is appended.
    QByteArray text;
    std::vector<platform::LineSpan> spans;
    for (const QString& line : lines) {
        const QByteArray utf8 = line.toUtf8();
        spans.push_back({text.size(), std::uint32_t(utf8.size())});
        text += utf8;
    }
    QStringList sorted;
    sorted.reserve(lines.size());
    // The order must name each index once, as its line is moved from.
    for (std::uint32_t i : collationOrder(text, spans, language))
        sorted.append(std::move(lines[qsizetype(i)]));
    lines = std::move(sorted);
}

std::optional<QString> perDayAmount(const QString& kcalText, double need, localisation::Language language)
{
    if (!language.isKnown())
        return std::nullopt;
    const double kcal = platform::textToFloat(kcalText, 0);
    // Need / kcal counts portions of 100 g, and / 10 makes them kilograms: 2000 / 250 / 10 = 0.8.
    // Zero kcal gives 0, worded below as unlimited.
    const double kilograms = kcal == 0 ? 0 : need / kcal / 10;
    // A food so thin that no amount is finite is as good as unlimited.
    if (kilograms == 0 || !std::isfinite(kilograms))
        return localisation::unlimited.in(language);
    const auto [whole, grams] = platform::splitKilograms(kilograms);
    const QString gramsText = platform::floatToText(grams) + localisation::perDayGrams.in(language);
    if (whole == 0)
        return gramsText;
    const QString kilogramsText = platform::floatToText(whole) + localisation::perDayKilograms.in(language);
    return grams == 0 ? kilogramsText : kilogramsText + gramsText;
}

}  // namespace catalogue
