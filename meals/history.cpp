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

QStringList historyCsv(const std::vector<HistoryDay>& days, const Journal& journal)
{
    QStringList lines{QStringLiteral("date,total_kcal,need_kcal,weight_kg")};
    QStringList mealLines{QStringLiteral("date,product,weight,kcal_per_100g,grams,kcal")};
    for (const HistoryDay& day : days) {
        if (!day.hasEntries)
            continue;
        const QString date = day.day.toString(Qt::ISODate);
        // The shortest text that reads back as the same number: fifteen digits could round the largest
        // totals past what a double holds (found by fuzzing).
        const auto exact = [](double value) {
            return QString::number(value, 'g', QLocale::FloatingPointShortest);
        };
        lines << QStringLiteral("%1,%2,%3,%4")
                     .arg(date, exact(day.total), exact(day.need),
                          day.weight > 0 ? exact(day.weight) : QString());
        for (const Row& row : journal.loadDay(day.day).rows)
            mealLines << QStringList{date,
                                     text(row[Name]),
                                     text(row[WeightText]),
                                     number(row[Kcal]),
                                     number(row[Grams]),
                                     number(row[Energy])}
                             .join(u',');
    }
    lines << QString() << mealLines;
    return lines;
}

}  // namespace meals
