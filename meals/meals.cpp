/*
 * Does the arithmetic of the meal list on the texts its cells hold: first an entry's weight and
 * energy, then the day's totals. entryWeight checks and rounds what was typed, weightText words
 * the result, and entryEnergy writes the text that dayTotals later parses and sums.
 */
#include "meals/meals.h"

#include <climits>
#include <cmath>

#include "localisation/texts.h"
#include "platform/numbers.h"

namespace meals {

namespace {

// A whole number typed into a digits-only edit; one too large for 32 bits is reported as such rather than
// taken as 0, which would turn a typing slip into a silent zero.
std::optional<double> wholeNumber(const QString& text, bool& tooLarge)
{
    if (const auto value = platform::parseInt(text))
        return double(*value);
    const QString t = text.trimmed();
    qsizetype i = (t.startsWith(u'+') || t.startsWith(u'-')) ? 1 : 0;
    // An empty text or a lone sign has no digit, so it stays a plain non-number and does not set
    // tooLarge.
    bool digits = i < t.size();
    for (; i < t.size() && digits; ++i)
        digits = t[i].isDigit();
    if (digits)
        tooLarge = true;
    return std::nullopt;
}

}  // namespace

std::variant<Weight, WeightProblem> entryWeight(const QString& kilograms, const QString& grams,
                                                const QString& quantity)
{
    bool tooLarge = false;
    const double k = wholeNumber(kilograms, tooLarge).value_or(0);
    const double g = wholeNumber(grams, tooLarge).value_or(0);
    // Tests the typed weight before the quantity is applied; a negative sum is refused as Zero
    // too. A number that was too large stands as 0 here, so without the tooLarge check it would be
    // reported as Zero.
    if (!tooLarge && k + g < 1)
        return WeightProblem::Zero;
    const double q = platform::textToFloat(quantity, 1);
    const double w = q * (k * 1000 + g);
    // 1 kg 250 g with a quantity of 1.5 gives w = 1875, so 1 kg and 875 g. The floor keeps the
    // grams from going negative when w does: -500 becomes -1 kg and 500 g.
    const double wholeKilograms = std::floor(w / 1000);
    const double rest = platform::roundTo(w - 1000 * wholeKilograms, 0);
    const double total = wholeKilograms * 1000 + rest;
    // Must come before the casts, as converting a double outside int's range is undefined. A NaN
    // would pass both comparisons, hence isfinite.
    if (tooLarge || !std::isfinite(w) || total > INT_MAX || total < INT_MIN)
        return WeightProblem::TooLarge;
    return Weight{int(wholeKilograms), int(rest)};
}

QString weightText(Weight weight, localisation::Language language)
{
    if (!language.isKnown())
        return QString();
    const QString gramsText = QString::number(weight.grams) + localisation::weightGrams.in(language);
    if (weight.kilograms == 0)
        return gramsText;
    return QString::number(weight.kilograms) + localisation::weightKilograms.in(language) + gramsText;
}

QString entryEnergy(const QString& kcalPer100g, const QString& grams)
{
    return platform::floatToText(platform::finiteOrLimit(platform::textToFloat(kcalPer100g, 0) *
                                                         platform::textToFloat(grams, 0) / 100));
}

DayTotals dayTotals(const QStringList& energies, double need, localisation::Language language)
{
    DayTotals t;
    for (const QString& energy : energies)
        t.total = platform::finiteOrLimit(t.total + platform::textToFloat(energy, 0));
    t.totalText = platform::floatToText(platform::roundTo(t.total, 0));

    if (need > 0) {
        const double p = platform::finiteOrLimit(t.total / need * 100);
        // The light changes at 1000 and 500 kcal below the need. For a need of 2000, p1 is 50 and
        // p2 is 75: a total of 900 is red, 1400 yellow, 1600 green, and from 2000 on it is red
        // again.
        const double p1 = (-1000 + need) / need * 100;
        const double p2 = (-500 + need) / need * 100;
        t.colour = p < p1 ? red : p < p2 ? yellow : green;
        if (p >= 100)
            t.colour = red;
        t.percentText = platform::floatToText(platform::roundTo(p, 0)) + QStringLiteral(" %");
        t.bar = float(p);
    } else {
        t.colour = red;
        t.percentText = QString();
        t.bar = 100;
    }

    // The figures, the colour and the bar are complete by now; what remains is the sentence, which
    // needs a language.
    if (!language.isKnown())
        return t;
    if (energies.isEmpty()) {
        t.sentence = localisation::emptyListSentence.in(language);
        return t;
    }
    const double d = platform::finiteOrLimit(need - t.total);
    const double a = d > 0 ? d : -d;
    const QString prefix = (d > 0 ? localisation::weekLosePrefix : localisation::weekGainPrefix).in(language);
    // The daily difference in kcal is taken as grams: 500 kcal under the need reads as 500 g to
    // lose, 1200 over it as 1 kg 200 g to gain.
    const auto [kg, gr] = platform::splitKilograms(a / 1000);
    if (kg == 0)
        t.sentence = prefix + platform::floatToText(gr) + localisation::weekGrams.in(language);
    else if (gr == 0)
        t.sentence = prefix + platform::floatToText(kg) + localisation::weekKilogramsOnly.in(language);
    else
        t.sentence = prefix + platform::floatToText(kg) +
                     localisation::weekKilogramsBeforeGrams.in(language) + platform::floatToText(gr) +
                     localisation::weekGrams.in(language);
    return t;
}

}  // namespace meals
