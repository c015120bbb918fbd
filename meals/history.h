#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "localisation/language.h"
#include "meals/journal.h"
#include "meals/recipes.h"

// The history of days: what the journal's summary says of a range of dates, and its averages.
namespace meals {

struct HistoryDay {
    QDate day;
    bool hasEntries = false;  // a day without entries is a gap, not a zero
    double total = 0;
    double need = 0;
    double weight = 0;   // the personal data's weight when the day was kept; 0: not known
    double weighIn = 0;  // kg weighed that day; 0: none
    double trend = 0;    // the smoothed weight on the day; 0: no weigh-in yet
    // Listed in the History's table: a day with entries or a weigh-in.
    bool isListed() const { return hasEntries || weighIn > 0; }
};

// The weight trend: each weigh-in moves it a tenth of the way from where it stood to the weight weighed,
// and a day without one leaves it where it stood. It starts at the first weigh-in.
inline constexpr double trendStep = 0.1;
double nextTrend(double trend, double weighIn);

// One entry per date, from count - 1 days before last to last; the trend counts every weigh-in of the
// summary, those before the range too.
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

// What the catalogue says of a day's foods: protein, fat and carbohydrate in grams, each row's (nothing for a
// food the catalogue no longer has) and their sums over the rows it has, with the share of each in the
// energy of the three (4, 9 and 4 kcal a gram).
struct DayNutrients {
    struct Grams {
        double protein = 0;
        double fat = 0;
        double carbohydrate = 0;
    };
    std::vector<std::optional<Grams>> rows;
    Grams total;
    int known = 0;        // rows the catalogue has
    QStringList missing;  // names of the foods it no longer has, once each
    // The shares in percent, 0 when none of the three has energy.
    std::array<double, 3> shares() const;
};
// The catalogue's nutrients of each of the names, nothing for one it does not have: one look for many names.
using NutrientsOfNames = std::function<std::vector<std::optional<Nutrients>>(const QStringList& names)>;
DayNutrients dayNutrients(const std::vector<Row>& rows, const NutrientsOfNames& nutrients);

// The CSV export of a range: one file, two sections. The days with entries or a weigh-in
// ("date,total_kcal,need_kcal,weight_kg,weigh_in_kg,trend_kg,protein_g,fat_g,carbohydrate_g"), a blank
// line, then every meal row of those days as the journal keeps it, with its grams of the three where the
// catalogue has the food. Numbers are written with a point; a name a spreadsheet would run as a formula is
// kept a text.
QStringList historyCsv(const std::vector<HistoryDay>& days, const Journal& journal,
                       const NutrientsOfNames& nutrients = {});

}  // namespace meals
