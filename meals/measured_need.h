#pragma once

#include <QDate>
#include <vector>

#include "meals/history.h"

// The energy need a person's own days measure: what they ate on average, less what the weight lost or
// gained stands for (7,700 kcal a kilogram), over the last four weeks of the journal.
namespace meals {

inline constexpr int measuredDays = 28;      // the days looked at, when the range shown has as many
inline constexpr int leastEntryDays = 14;    // days with entries it takes
inline constexpr int leastWeighInSpan = 10;  // days between the first and the last weigh-in it takes
inline constexpr double kcalPerKg = 7700;
// A day's total above this is no day's intake (a summary edited by hand): it is left out.
inline constexpr double mostInADay = 100000;
// How far a weigh-in may lie from the weight's line from day to day (water, a meal), in kg.
inline constexpr double leastWeightScatter = 0.5;

struct MeasuredNeed {
    int daysLookedAt = 0;  // before today, which is not over
    int entryDays = 0;     // of them, the days with entries
    int weighIns = 0;      // on those days and today
    // What is missing, when the need cannot be measured: the range is shorter than the days it takes; days
    // with entries; two weigh-ins at all; or, with weigh-ins too close together, one on a day from
    // weighInFrom on.
    bool rangeTooShort = false;
    int missingDays = 0;
    bool noWeighIns = false;
    QDate weighInFrom;

    bool known = false;
    double intake = 0;  // kcal a day, on average over the days with entries
    double change = 0;  // kg a day, the slope of the weigh-ins
    double need = 0;    // kcal a day, to the nearest ten
    double low = 0;     // the range the spread of the days leaves, to the nearest ten
    double high = 0;
};

// days: the range shown, oldest first, ending today. The weight's change is the slope of the straight line
// through the weigh-ins (least squares), which a steady loss gives in full from the first days on; the
// smoothed trend lags the weight by nine days and would understate it. The range is about 95 %: twice
// the standard error of the mean intake and of the slope together, the weigh-ins scattered by half a
// kilogram at least.
MeasuredNeed measureNeed(const std::vector<HistoryDay>& days);

}  // namespace meals
