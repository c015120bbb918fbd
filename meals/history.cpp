#include "meals/history.h"

#include <map>

#include "meals/meals.h"
#include "platform/numbers.h"

namespace meals {

namespace {

// A CSV field: quoted when it holds a comma, a quote or a line break.
QString csv(const QString& field)
{
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n'))
        return field;
    return u'"' + QString(field).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

}  // namespace

std::vector<HistoryDay> historyDays(const Journal::Summary& summary, QDate last, int count)
{
    std::map<QDate, const Journal::SummaryLine*> byDay;
    for (const Journal::SummaryLine& line : summary.days)
        byDay[line.day] = &line;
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
        }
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
    int withNeed = 0;
    for (const HistoryDay& day : days)
        if (day.hasEntries) {
            ++averages.days;
            averages.total += day.total;
            if (day.need > 0) {  // a day without a need says nothing of the need
                ++withNeed;
                averages.need += day.need;
            }
        }
    if (averages.days == 0)
        return averages;
    averages.total /= averages.days;
    averages.need = withNeed > 0 ? averages.need / withNeed : 0;
    const DayTexts texts = dayTexts({QDate(), true, averages.total, averages.need, 0}, language);
    averages.percent = texts.percent;
    averages.sentence = texts.sentence;
    return averages;
}

QStringList historyCsv(const std::vector<HistoryDay>& days, const Journal& journal)
{
    QStringList lines{QStringLiteral("date,total_kcal,need_kcal,weight_kg")};
    QStringList mealLines{QStringLiteral("date,product,weight,kcal_per_100g,grams,kcal")};
    for (const HistoryDay& day : days) {
        if (!day.hasEntries)
            continue;
        const QString date = day.day.toString(Qt::ISODate);
        lines << QStringLiteral("%1,%2,%3,%4")
                     .arg(date, QString::number(day.total, 'g', 15), QString::number(day.need, 'g', 15),
                          day.weight > 0 ? QString::number(day.weight, 'g', 15) : QString());
        for (const Row& row : journal.loadDay(day.day).rows) {
            QStringList fields{date};
            for (const QString& cell : row)
                fields << csv(cell);
            mealLines << fields.join(u',');
        }
    }
    lines << QString() << mealLines;
    return lines;
}

}  // namespace meals
