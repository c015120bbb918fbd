#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "meals/meal_list_file.h"

// The journal of days: the meal list of each day as a meal-list file ("2026-12-16.cal", so any day can also
// be opened with Load), and a summary with a line per day, "date;need;weight;total kcal;rows;", so that a
// history need not read every day file; a day the user weighed in has the weight weighed as a last field
// ("…;rows;weigh-in;"), so the lines of days without one read as they always did. Every file is replaced
// whole, so a failed write leaves the old one.
namespace meals {

class Journal {
public:
    explicit Journal(QString folder) : folder_(std::move(folder)) {}
    const QString& folder() const { return folder_; }
    QString dayFile(QDate day) const;
    QString summaryFile() const;

    struct Day {
        std::vector<Row> rows;
        // A day file that is not a meal list (unreadable, or a line that is no meal row): it is moved (or
        // copied) aside to this name, so that no later write replaces it with less than it held.
        QString damagedMovedTo;
        bool stuck = false;  // damaged, and it could be neither moved nor copied: not to be written
    };
    // The rows kept for the day; none when it has no file.
    Day loadDay(QDate day) const;

    struct SummaryLine {
        QDate day;
        double need = 0;
        double weight = 0;
        double total = 0;    // kcal of the day's rows
        int rows = 0;        // none: the day has no entries
        double weighIn = 0;  // kg weighed that day, under 1,000; 0: none
    };
    struct Summary {
        std::vector<SummaryLine> days;  // in the file's order
        QStringList damaged;            // lines that were no day's summary
        QString damagedKeptAs;          // where the damaged summary file was kept when it was made again
    };
    // The day files are the truth: a summary that is missing, cannot be read, has lines that are no day's
    // summary, or lacks a day that has a file, is made again and written, losing nothing: its good lines
    // stay, and a day with a file but no line gains one from the file (need and weight 0: unknown). A
    // damaged one is kept aside first ("days.txt.damaged", once). A day file that cannot be read is left
    // for loadDay to keep aside.
    Summary loadSummary() const;

    // Copies the day's file to the same name with the ending added ("….cal.cleared"), or, where a copy
    // has that name, numbered ("….cal.cleared-2" ...): no copy replaces another. The copy's name, or
    // nothing when the day has no file. Throws platform::Error.
    QString setAside(QDate day, const QString& ending) const;

    // Writes the day's rows, then its summary line (added, or replacing the day's old one, whose weigh-in
    // stays). Throws platform::Error naming the file and the reason; what was written before stays.
    void writeDay(QDate day, const std::vector<Row>& rows, double need, double weight) const;

    // The day's weigh-in in its summary line, or none (kg 0, or 1,000 and over); a day without a line gains
    // one without entries, with the need and weight given. Throws platform::Error as writeDay does.
    void setWeighIn(QDate day, double kg, double need, double weight) const;

private:
    void writeSummary(const std::vector<SummaryLine>& days) const;
    // The summary with the day's line changed (or added) by change; damaged lines that could not be kept
    // aside stay as they were.
    void changeDay(QDate day, const std::function<void(SummaryLine&, bool added)>& change) const;
    Summary readSummary(bool writeMended) const;

    QString folder_;
};

}  // namespace meals
