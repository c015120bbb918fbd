#include "meals/day_journal.h"

#include <QDir>

#include "platform/error.h"

namespace meals {

DayJournal::Opened DayJournal::open(QDate day)
{
    Journal::Day kept = journal_.loadDay(day);
    Opened opened;
    if (!kept.damagedMovedTo.isEmpty()) {
        opened.damagedFile = journal_.dayFile(day);
        opened.damagedMovedTo = std::move(kept.damagedMovedTo);
    }
    stuck_ = kept.stuck;
    opened.rows = std::move(kept.rows);
    return opened;
}

DayJournal::Opened DayJournal::restore(QDate today)
{
    Opened opened = open(today);
    if (stuck_ || !opened.rows.empty())
        day_ = today;  // a stuck file is left alone, and no row goes into it
    return opened;
}

DayJournal::Opened DayJournal::take(QDate today)
{
    if (day_.isValid())
        return {};
    day_ = today;
    // A file of that day not restored at start (written by another session, or the clock was changed)
    // keeps its rows: the list's rows are written after them.
    Opened opened = open(today);
    base_ = std::exchange(opened.rows, {});
    return opened;
}

std::optional<QString> DayJournal::keep(const std::vector<Row>& list, double need, double weight)
{
    if (!day_.isValid())
        return std::nullopt;
    if (stuck_)
        return QDir::toNativeSeparators(journal_.dayFile(day_));
    std::vector<Row> rows = base_;
    rows.insert(rows.end(), list.begin(), list.end());
    try {
        journal_.writeDay(day_, rows, need, weight);
    } catch (const platform::Error& e) {
        return e.message();
    }
    return std::nullopt;
}

std::optional<QString> DayJournal::clear(QDate today, double need, double weight)
{
    std::optional<QString> failure;
    if (holds(today) && !stuck_) {
        try {
            journal_.setAside(day_, QStringLiteral(".cleared"));
            failure = keep({}, need, weight);
        } catch (const platform::Error& e) {
            failure = e.message();
        }
    }
    day_ = QDate();
    base_.clear();
    stuck_ = false;
    return failure;
}

}  // namespace meals
