/*
 * Works out a daily energy need from body measures and puts it into words. The basal rate goes
 * into dailyNeed(), and the rounded need it gives is what the sentence and the targets are built
 * from. Nothing is stored here: the caller passes in the previous need to fall back on.
 */
#include "energy/energy.h"

#include <cmath>

#include "localisation/texts.h"
#include "platform/numbers.h"

namespace energy {

namespace {

constexpr double activityFactors[] = {1.2, 1.375, 1.55, 1.725, 1.9};  // indexes 1 to 5

}  // namespace

std::optional<double> basalMetabolicRate(Gender gender, double age, double height, double weight)
{
    switch (gender) {
        case Gender::Male:
            // For weight 70, height 175 and age 30: 700 + 1093.75 - 150 + 5 = 1648.75; the other
            // formula gives 1482.75.
            return (10 * weight + 6.25 * height) - 5 * age + 5;
        case Gender::Female:
            return (-5 * age) + (10 * weight + 6.25 * height) + (-161);
        case Gender::None:
            break;
    }
    return std::nullopt;
}

double dailyNeed(double basalRate, int activityType, double previousNeed)
{
    double need = previousNeed;
    if (activityType == 0)
        need = basalRate;
    else if (activityType >= 1 && activityType <= 5)
        need = basalRate * activityFactors[activityType - 1];
    // Catches NaN as well as infinity, before rounding. A basal rate of 1648.75 with index 3 is
    // finite: 2555.5625, rounded to 2556.
    if (!std::isfinite(need))
        need = previousNeed;
    return platform::roundTo(need, 0);
}

QString needSentence(double need, localisation::Language language)
{
    if (!language.isKnown())
        return QString();
    return localisation::needPrefix.in(language) + platform::floatToText(need) +
           localisation::needSuffix.in(language);
}

std::optional<Targets> dailyTargets(double need, localisation::Language language)
{
    if (!language.isKnown())
        return std::nullopt;
    const QString between = localisation::targetUnitBeforePercent.in(language);
    // A need of 0 has no percentages: the energy is shown with an empty one.
    const auto target = [&](double offset) {
        // The share of the need that is left: 2000 with an offset of -500 gives 1500 / 2000, so
        // 75. The test for 0 keeps the division from giving an infinity.
        const QString percent =
            need == 0 ? QString()
                      : platform::floatToText(platform::roundTo(((offset + need) / need) * 100, 0));
        return platform::floatToText(need + offset) + between + percent + QStringLiteral("%)");
    };
    // The order must follow the fields of Targets: maintain, lose05kg, lose1kg.
    return Targets{platform::floatToText(need) + localisation::targetUnitFull.in(language), target(-500),
                   target(-1000)};
}

}  // namespace energy
