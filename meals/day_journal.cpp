#include "meals/day_journal.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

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
    if (!opened.rows.empty())
        kept_ = Kept{opened.rows, std::nullopt, std::nullopt};
    return opened;
}

DayJournal::Opened DayJournal::take(QDate today)
{
    if (day_.isValid())
        return {};
    day_ = today;
    kept_.reset();
    // A file of that day not restored at start (written by another session, or the clock was changed)
    // keeps its rows: the list's rows are written after them.
    Opened opened = open(today);
    base_ = std::exchange(opened.rows, {});
    return opened;
}

DayJournal::Opened DayJournal::resume(QDate day, const std::vector<Row>& rows)
{
    if (day_.isValid())
        return {};
    day_ = day;
    kept_.reset();
    Opened opened = open(day);
    std::vector<Row>& file = opened.rows;
    if (file.size() >= rows.size() &&
        std::equal(rows.begin(), rows.end(), file.end() - std::ptrdiff_t(rows.size())))
        file.resize(file.size() - rows.size());
    base_ = std::exchange(file, {});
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
    if (keeps(rows, need, weight))
        return std::nullopt;
    kept_.reset();
    try {
        journal_.writeDay(day_, rows, need, weight);
    } catch (const platform::Error& e) {
        return e.message();
    }
    kept_ = Kept{std::move(rows), need, weight};
    return std::nullopt;
}

bool DayJournal::keeps(const std::vector<Row>& rows, double need, double weight)
{
    if (!kept_ || kept_->rows != rows)
        return false;
    if (!kept_->need) {
        // What the summary says of the restored day, so that a need computed again as it was writes
        // nothing. A summary that cannot be read only costs a write that changes nothing.
        try {
            for (const Journal::SummaryLine& line : journal_.loadSummary().days)
                if (line.day == day_ && line.rows == int(rows.size())) {
                    kept_->need = line.need;
                    kept_->weight = line.weight;
                }
        } catch (const platform::Error&) {
        }
        if (!kept_->need) {
            kept_.reset();  // read once: the next write makes the summary agree
            return false;
        }
    }
    return *kept_->need == need && *kept_->weight == weight;
}

std::optional<QString> DayJournal::clear(QDate today, double need, double weight, CopyAside copy)
{
    std::optional<QString> failure;
    // An undo empties the list's day whatever the date: the rows it takes back were written there.
    if ((holds(today) || (copy == CopyAside::No && day_.isValid())) && !stuck_) {
        try {
            if (copy == CopyAside::Yes)
                journal_.setAside(day_, QStringLiteral(".cleared"));
            failure = keep({}, need, weight);
        } catch (const platform::Error& e) {
            failure = e.message();
        }
    }
    if (failure && QFileInfo::exists(journal_.dayFile(day_))) {
        // The file still holds the cleared rows. They are this list's, not another session's: the list
        // keeps the day, with only the other sessions' rows ahead of its own, and its next write drops them.
        kept_.reset();
        return failure;
    }
    day_ = QDate();
    base_.clear();
    stuck_ = false;
    kept_.reset();
    return failure;
}

}  // namespace meals
