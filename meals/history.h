#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "localisation/language.h"
#include "meals/journal.h"

// The history of days: what the journal's summary says of a range of dates, and its averages.
namespace meals {

struct HistoryDay {
    QDate day;
    bool hasEntries = false;  // a day without entries is a gap, not a zero
    double total = 0;
    double need = 0;
    double weight = 0;  // 0: not known
};

// One entry per date, from count - 1 days before last to last.
std::vector<HistoryDay> historyDays(const Journal::Summary& summary, QDate last, int count);

// The texts of a day as the day's own totals give them: total, percentage of the need, weekly sentence.
struct DayTexts {
    QString total;
    QString percent;
    QString sentence;
    quint32 colour = 0;
};
DayTexts dayTexts(const HistoryDay& day, localisation::Language language);

// Over the days with entries: the average kcal per day. Over those of them that had a need: the average
// intake as a percentage of the average need, and the weekly sentence such an average day would give;
// empty texts without such days.
struct HistoryAverages {
    int days = 0;
    double total = 0;
    double need = 0;
    QString percent;
    QString sentence;
};
HistoryAverages historyAverages(const std::vector<HistoryDay>& days, localisation::Language language);

// The CSV export of a range: one file, two sections. The days with entries ("date,total_kcal,need_kcal,
// weight_kg"), a blank line, then every meal row of those days as the journal keeps it. Numbers are written
// with a point; a name a spreadsheet would run as a formula is kept a text.
QStringList historyCsv(const std::vector<HistoryDay>& days, const Journal& journal);

}  // namespace meals
