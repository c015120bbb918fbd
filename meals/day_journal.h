#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "meals/journal.h"

namespace meals {

// Which day the meal list belongs to, and keeping the list in that day's journal file. The list belongs to
// a day from its first row (today's list restored at start, or the first entry) until Clear all, so a list
// kept open past midnight stays with its day. A file of that day the list did not come from (another
// session's rows) keeps its rows ahead of the list's. A damaged day file is kept aside; one that could not
// be is never written. Nothing here speaks to the user: the window words the outcomes.
class DayJournal {
public:
    explicit DayJournal(QString folder) : journal_(std::move(folder)) {}
    const Journal& journal() const { return journal_; }
    QDate day() const { return day_; }  // invalid while the list has no row of a day
    bool holds(QDate day) const { return day_.isValid() && day_ == day; }
    bool isStuck() const { return stuck_; }

    struct Opened {
        std::vector<Row> rows;  // the rows the list takes over (only at start)
        QString damagedFile;    // a damaged day file found, and where it was kept aside
        QString damagedMovedTo;
    };
    // At start: today's list as the journal kept it.
    Opened restore(QDate today);
    // Before a list without a day gains rows: it belongs to today from now on. Nothing when it has a day.
    Opened take(QDate today);
    // A Clear all undone: a list without a day belongs to its day again with these rows. The day's file
    // holds them at its end when the day had ended before the Clear all (it was left as the day's record),
    // and not at all when Clear all emptied it; only what is ahead of them stays ahead of the list's.
    Opened resume(QDate day, const std::vector<Row>& rows);

    // The list's rows into its day's file, with the day's need and weight in the summary; the reason when
    // that failed (the day's own file when it is stuck). Nothing to do while the list has no day, or when
    // the file and the summary already hold just this: a write that changes nothing is not made.
    std::optional<QString> keep(const std::vector<Row>& list, double need, double weight);

    // Clear all. Today's list is set aside ("….cal.cleared", numbered when the day was cleared before, so
    // every cleared list stays; against a slip) and emptied in its file; a list of a day that has ended is
    // left as that day's record. Either way the list has no day afterwards, unless today's file is there and
    // could not be emptied: then the list keeps the day, owes a write, and its next keep() makes the file
    // agree.
    // An undo that goes back to a list without a day empties the file the same way, keeping nothing aside:
    // what it takes out is the change being undone, and the redo has it.
    enum class CopyAside { Yes, No };
    std::optional<QString> clear(QDate today, double need, double weight, CopyAside copy = CopyAside::Yes);
    // A write of the list's day failed and none has succeeded since: the file may not hold the list.
    bool owesWrite() const { return day_.isValid() && !stuck_ && !kept_; }

private:
    Opened open(QDate day);

    Journal journal_;
    QDate day_;
    std::vector<Row> base_;  // what the day's file held when the list took the day
    bool stuck_ = false;     // the day's file is damaged and could not be kept aside
    // What the day's file and its summary line hold, as far as this list knows. For a day restored at start
    // the summary line is read only when it matters, so a start never reads the whole summary.
    struct Kept {
        std::vector<Row> rows;
        std::optional<double> need;
        std::optional<double> weight;
    };
    std::optional<Kept> kept_;
    bool keeps(const std::vector<Row>& rows, double need, double weight);
};

}  // namespace meals
