#include "meals/history.h"

#include <QLocale>
#include <QRegularExpression>
#include <map>

#include "meals/meals.h"
#include "platform/numbers.h"

namespace meals {

namespace {

// A CSV field: quoted when it holds a comma, a quote or a line break.
QString csv(const QString& field)
{
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') && !field.contains(u'\r'))
        return field;
    return u'"' + QString(field).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// A text field that a spreadsheet would take for a formula (=, +, -, @, or a tab or carriage return
// first) starts with an apostrophe, as spreadsheets recommend, so it is shown and never run.
QString text(const QString& field)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    return csv(!field.isEmpty() && formulaStarts.contains(field.front()) ? u'\'' + field : field);
}

// A number of a meal row as the list wrote it, in the language's form ("52,5"): with a point, as the day
// rows and CSV readers have it. What is no such number stays a text.
QString number(const QString& field)
{
    static const QRegularExpression decimal(QStringLiteral("^[0-9]+([.,][0-9]+)?$"));
    return decimal.match(field).hasMatch() ? QString(field).replace(u',', u'.') : text(field);
}

}  // namespace

double nextTrend(double trend, double weighIn)
{
    if (weighIn <= 0)
        return trend;
    return trend > 0 ? trend + trendStep * (weighIn - trend) : weighIn;
}

std::vector<HistoryDay> historyDays(const Journal::Summary& summary, QDate last, int count)
{
    std::map<QDate, const Journal::SummaryLine*> byDay;
    for (const Journal::SummaryLine& line : summary.days)
        byDay[line.day] = &line;
    // Where the trend stands when the range begins.
    const QDate first = last.addDays(-std::max(count - 1, 0));
    double trend = 0;
    for (auto it = byDay.begin(); it != byDay.end() && it->first < first; ++it)
        trend = nextTrend(trend, it->second->weighIn);
    std::vector<HistoryDay> days;
    days.reserve(std::size_t(std::max(count, 0)));
    for (int i = count - 1; i >= 0; --i) {
        HistoryDay day;
        day.day = last.addDays(-i);
        if (const auto it = byDay.find(day.day); it != byDay.end()) {
            day.hasEntries = it->second->rows > 0;
            day.total = it->second->total;
            day.need = it->second->need;
            day.weight = it->second->weight;
            day.weighIn = it->second->weighIn;
        }
        trend = nextTrend(trend, day.weighIn);
        day.trend = trend;
        days.push_back(day);
    }
    return days;
}

DayTexts dayTexts(const HistoryDay& day, localisation::Language language)
{
    const DayTotals totals = dayTotals({platform::floatToText(day.total, QLocale::c())}, day.need, language);
    return {totals.totalText, totals.percentText, totals.sentence, totals.colour};
}

HistoryAverages historyAverages(const std::vector<HistoryDay>& days, localisation::Language language)
{
    HistoryAverages averages;
    // The share of the need is measured on the days that had one, against what was eaten on those days:
    // a day without a need says nothing of it.
    int withNeed = 0;
    double eatenWithNeed = 0;
    for (const HistoryDay& day : days)
        if (day.hasEntries) {
            ++averages.days;
            averages.total += day.total;
            if (day.need > 0) {
                ++withNeed;
                averages.need += day.need;
                eatenWithNeed += day.total;
            }
        }
    if (averages.days == 0)
        return averages;
    averages.total /= averages.days;
    if (withNeed == 0)
        return averages;
    averages.need /= withNeed;
    const DayTexts texts = dayTexts({QDate(), true, eatenWithNeed / withNeed, averages.need, 0}, language);
    averages.percent = texts.percent;
    averages.sentence = texts.sentence;
    return averages;
}

std::array<double, 3> DayNutrients::shares() const
{
    const double energy[] = {4 * total.protein, 9 * total.fat, 4 * total.carbohydrate};
    const double sum = energy[0] + energy[1] + energy[2];
    if (!(sum > 0))
        return {0, 0, 0};
    return {100 * energy[0] / sum, 100 * energy[1] / sum, 100 * energy[2] / sum};
}

DayNutrients dayNutrients(const std::vector<Row>& rows, const NutrientsOfNames& nutrients)
{
    DayNutrients day;
    QStringList names;
    for (const Row& row : rows)
        names << row[Name];
    const std::vector<std::optional<Nutrients>> found =
        nutrients ? nutrients(names) : std::vector<std::optional<Nutrients>>();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::optional<Nutrients> per100g = i < found.size() ? found[i] : std::nullopt;
        if (!per100g) {
            day.rows.emplace_back();
            if (!day.missing.contains(rows[i][Name]))
                day.missing << rows[i][Name];
            continue;
        }
        // The grams as the list wrote them, in the language's form or with a point.
        const double grams = QString(rows[i][Grams]).replace(u',', u'.').toDouble();
        const DayNutrients::Grams row{per100g->protein * grams / 100, per100g->fat * grams / 100,
                                      per100g->carbohydrate * grams / 100};
        day.rows.emplace_back(row);
        day.total.protein += row.protein;
        day.total.fat += row.fat;
        day.total.carbohydrate += row.carbohydrate;
        ++day.known;
    }
    return day;
}

QStringList historyCsv(const std::vector<HistoryDay>& days, const Journal& journal,
                       const NutrientsOfNames& nutrients)
{
    // The shortest text that reads back as the same number: fifteen digits could round the largest
    // totals past what a double holds (found by fuzzing).
    const auto exact = [](double value) {
        return QString::number(value, 'g', QLocale::FloatingPointShortest);
    };
    const auto grams = [](double value) { return QString::number(value, 'f', 1); };
    // Every day's rows first, so that the catalogue is looked at once for all their names.
    std::vector<std::vector<Row>> rows;
    std::vector<Row> all;
    for (const HistoryDay& day : days) {
        rows.emplace_back(day.hasEntries ? journal.loadDay(day.day).rows : std::vector<Row>());
        all.insert(all.end(), rows.back().begin(), rows.back().end());
    }
    const DayNutrients allNutrients = dayNutrients(all, nutrients);

    QStringList lines{QStringLiteral(
        "date,total_kcal,need_kcal,weight_kg,weigh_in_kg,trend_kg,protein_g,fat_g,carbohydrate_g")};
    QStringList mealLines{
        QStringLiteral("date,product,weight,kcal_per_100g,grams,kcal,protein_g,fat_g,carbohydrate_g")};
    std::size_t next = 0;  // the first row of the day in allNutrients
    for (std::size_t d = 0; d < days.size(); ++d) {
        const HistoryDay& day = days[d];
        if (!day.isListed())
            continue;
        const QString date = day.day.toString(Qt::ISODate);
        DayNutrients::Grams total;
        bool known = false;
        for (std::size_t r = 0; r < rows[d].size(); ++r) {
            const Row& row = rows[d][r];
            const std::optional<DayNutrients::Grams>& of = allNutrients.rows[next + r];
            if (of) {
                total.protein += of->protein;
                total.fat += of->fat;
                total.carbohydrate += of->carbohydrate;
                known = true;
            }
            mealLines << QStringList{date,
                                     text(row[Name]),
                                     text(row[WeightText]),
                                     number(row[Kcal]),
                                     number(row[Grams]),
                                     number(row[Energy]),
                                     of ? grams(of->protein) : QString(),
                                     of ? grams(of->fat) : QString(),
                                     of ? grams(of->carbohydrate) : QString()}
                             .join(u',');
        }
        next += rows[d].size();
        // A day without entries (only weighed) has no total and no need: a gap, not a zero.
        lines << QStringList{date,
                             day.hasEntries ? exact(day.total) : QString(),
                             day.hasEntries ? exact(day.need) : QString(),
                             day.hasEntries && day.weight > 0 ? exact(day.weight) : QString(),
                             day.weighIn > 0 ? exact(day.weighIn) : QString(),
                             day.trend > 0 ? QString::number(day.trend, 'f', 2) : QString(),
                             known ? grams(total.protein) : QString(),
                             known ? grams(total.fat) : QString(),
                             known ? grams(total.carbohydrate) : QString()}
                     .join(u',');
    }
    lines << QString() << mealLines;
    return lines;
}

}  // namespace meals
