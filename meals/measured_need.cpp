/*
 * Estimates a daily energy need and its margin from a run of days. It first collects intakes and
 * weigh-ins and notes what is missing, returning with known still false if anything is; then it
 * averages the intakes, fits a line to the weights and combines the two errors. That early return
 * also protects the later divisions, which need at least two intakes and weigh-ins on different
 * days.
 */
#include "meals/measured_need.h"

#include <algorithm>
#include <cmath>

namespace meals {

namespace {

double toTen(double kcal)
{
    return std::round(kcal / 10) * 10;
}

}  // namespace

MeasuredNeed measureNeed(const std::vector<HistoryDay>& days)
{
    MeasuredNeed m;
    if (days.empty())
        return m;
    const QDate today = days.back().day;
    m.daysLookedAt = std::min(measuredDays, int(days.size()) - 1);
    // With 40 days, 28 are looked at and first is 11: indices 11 to 38 are those days, 39 is
    // today.
    const std::size_t first = days.size() - 1 - std::size_t(m.daysLookedAt);

    std::vector<double> intakes;
    std::vector<std::pair<double, double>> weighIns;  // (day from today, kg)
    for (std::size_t i = first; i < days.size(); ++i) {
        const HistoryDay& day = days[i];
        // Today is left out of the intakes because it is not over, but its weigh-in below still
        // counts.
        if (day.hasEntries && i + 1 < days.size() && day.total <= mostInADay)
            intakes.push_back(day.total);
        if (day.weighIn > 0)
            weighIns.emplace_back(double(today.daysTo(day.day)), day.weighIn);
    }
    m.entryDays = int(intakes.size());
    m.weighIns = int(weighIns.size());

    m.rangeTooShort = m.daysLookedAt < leastEntryDays;
    m.missingDays = std::max(leastEntryDays - m.entryDays, 0);
    m.noWeighIns = weighIns.empty();
    // Weigh-ins 6 and 2 days ago span 4 days, so the date is 4 days ahead. If the first was 20
    // days ago, the date would lie in the past, and today is given instead.
    if (!weighIns.empty() && weighIns.back().first - weighIns.front().first < leastWeighInSpan)
        m.weighInFrom = std::max(today.addDays(qint64(weighIns.front().first) + leastWeighInSpan), today);
    if (m.rangeTooShort || m.missingDays > 0 || m.noWeighIns || m.weighInFrom.isValid())
        return m;

    const auto n = double(intakes.size());
    double sum = 0;
    for (double kcal : intakes)
        sum += kcal;
    m.intake = sum / n;
    double squares = 0;
    for (double kcal : intakes)
        squares += (kcal - m.intake) * (kcal - m.intake);
    // The standard error of the mean: the sample variance, with n - 1, divided by n.
    const double intakeError = std::sqrt(squares / (n - 1) / n);

    const auto w = double(weighIns.size());
    double meanX = 0;
    double meanY = 0;
    for (const auto& [x, y] : weighIns) {
        meanX += x / w;
        meanY += y / w;
    }
    double sxx = 0;
    double sxy = 0;
    for (const auto& [x, y] : weighIns) {
        sxx += (x - meanX) * (x - meanX);
        sxy += (x - meanX) * (y - meanY);
    }
    m.change = sxy / sxx;
    // The weigh-ins' scatter about their line, never taken as less than a day's usual swing: two or three
    // weigh-ins that happen to lie on a line say little of the slope.
    double scatter = leastWeightScatter;
    if (weighIns.size() > 2) {
        double residuals = 0;
        for (const auto& [x, y] : weighIns) {
            const double r = y - meanY - m.change * (x - meanX);
            residuals += r * r;
        }
        // Two parameters were fitted, hence w - 2, which is why this needs more than two
        // weigh-ins.
        scatter = std::max(scatter, std::sqrt(residuals / (w - 2)));
    }
    const double slopeError = scatter / std::sqrt(sxx);
    // A falling weight has a negative slope and raises the need: 2000 kcal eaten at -0.04 kg a day
    // gives 2308, shown as 2310.
    const double exact = m.intake - m.change * kcalPerKg;
    const double spread = 2 * std::hypot(intakeError, slopeError * kcalPerKg);
    m.known = true;
    m.need = toTen(exact);
    m.low = toTen(exact - spread);
    m.high = toTen(exact + spread);
    return m;
}

}  // namespace meals
