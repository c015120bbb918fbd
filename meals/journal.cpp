#include "meals/journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

#include "meals/meals.h"
#include "platform/error.h"
#include "platform/text_file.h"

namespace meals {

namespace {

const QString dateFormat = QStringLiteral("yyyy-MM-dd");

// Numbers of the journal's own file are written one way, whatever the user's locale.
QString number(double value)
{
    return QString::number(value, 'g', 17);
}

std::optional<Journal::SummaryLine> summaryLine(const QString& line)
{
    const QStringList fields = line.split(u';');
    if ((fields.size() != 6 && fields.size() != 7) || !fields.back().isEmpty())
        return std::nullopt;
    Journal::SummaryLine summary;
    summary.day = QDate::fromString(fields[0], dateFormat);
    bool ok[4] = {};
    summary.need = fields[1].toDouble(&ok[0]);
    summary.weight = fields[2].toDouble(&ok[1]);
    summary.total = fields[3].toDouble(&ok[2]);
    summary.rows = fields[4].toInt(&ok[3]);
    if (!summary.day.isValid() || !(ok[0] && ok[1] && ok[2] && ok[3]) || summary.rows < 0 ||
        !std::isfinite(summary.need) || !std::isfinite(summary.weight) || !std::isfinite(summary.total))
        return std::nullopt;
    if (fields.size() == 7) {
        bool weighed = false;
        summary.weighIn = fields[5].toDouble(&weighed);
        // What a person weighs: the weigh-in's edits hold three digits of kilograms.
        if (!weighed || !(summary.weighIn > 0 && summary.weighIn < 1000))
            return std::nullopt;
    }
    return summary;
}

QString summaryText(const Journal::SummaryLine& line)
{
    QString text = line.day.toString(dateFormat) + u';' + number(line.need) + u';' + number(line.weight) +
                   u';' + number(line.total) + u';' + QString::number(line.rows) + u';';
    if (line.weighIn > 0)
        text += QString::number(line.weighIn, 'g', QLocale::FloatingPointShortest) + u';';
    return text;
}

// A name beside the file that no file has yet: the ending, then the ending numbered from 2.
QString asideName(const QString& path, const QString& ending)
{
    QString aside = path + ending;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + ending + QStringLiteral("-%1").arg(n);
    return aside;
}

// A copy of the file beside it, named as asideName names one; a copy already there with the same bytes is
// that copy, so a file that stays damaged is kept once. Nothing when no copy can be made.
QString keepAside(const QString& path)
{
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    QString aside = path + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(aside); ++n) {
        QFile kept(aside);
        if (!bytes.isEmpty() && kept.open(QIODevice::ReadOnly) && kept.readAll() == bytes)
            return aside;
        aside = path + QStringLiteral(".damaged-%1").arg(n);
    }
    return QFile::copy(path, aside) ? aside : QString();
}

}  // namespace

QString Journal::dayFile(QDate day) const
{
    return folder_ + u'/' + day.toString(dateFormat) + QStringLiteral(".cal");
}

QString Journal::summaryFile() const
{
    return folder_ + QStringLiteral("/days.txt");
}

Journal::Day Journal::loadDay(QDate day) const
{
    Day result;
    const QString path = dayFile(day);
    if (!QFileInfo::exists(path))
        return result;
    bool damaged = !QFileInfo(path).isFile();
    QStringList lines;
    if (!damaged) {
        try {
            lines = platform::loadLines(path, "UTF-8");
        } catch (const platform::Error&) {
            damaged = true;
        }
    }
    // The journal writes every row with all its cells: a line with fewer is not the journal's.
    for (const QString& line : lines)
        damaged = damaged || line.count(u';') < columnCount;
    if (!damaged) {
        for (const QString& line : lines)
            result.rows.push_back(splitLine(line));
        return result;
    }
    // Kept whole: moved aside, or copied aside where it cannot be moved; where neither can be done, the day
    // is not the journal's to write.
    const QString aside = asideName(path, QStringLiteral(".damaged"));
    if (QFile::rename(path, aside) || QFile::copy(path, aside))
        result.damagedMovedTo = aside;
    else
        result.stuck = true;
    return result;
}

Journal::Summary Journal::loadSummary() const
{
    return readSummary(true);
}

Journal::Summary Journal::readSummary(bool write) const
{
    Summary summary;
    const bool exists = QFileInfo::exists(summaryFile());
    bool readable = true;
    if (exists) {
        try {
            for (const QString& line : platform::loadLines(summaryFile(), "UTF-8")) {
                if (const auto day = summaryLine(line))
                    summary.days.push_back(*day);
                else if (!line.isEmpty())
                    summary.damaged << line;
            }
        } catch (const platform::Error&) {
            readable = false;
        }
    }
    // The days that have a file, in date order.
    std::vector<QDate> files;
    const QString dayFileName = QStringLiteral("[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9].cal");
    for (const QString& name : QDir(folder_).entryList({dayFileName}, QDir::Files, QDir::Name))
        if (const QDate day = QDate::fromString(name.chopped(4), dateFormat); day.isValid())
            files.push_back(day);
    std::set<QDate> lined;
    for (const SummaryLine& line : summary.days)
        lined.insert(line.day);
    std::vector<QDate> unlined;
    std::copy_if(files.begin(), files.end(), std::back_inserter(unlined),
                 [&](QDate day) { return !lined.count(day); });
    const bool damaged = exists && (!readable || !summary.damaged.isEmpty());
    if (!damaged && unlined.empty())
        return summary;

    // Made again, losing nothing: every good line stays as the journal wrote it, and a day that has a file
    // but no line gains one from its file.
    Summary mended;
    mended.damaged = summary.damaged;
    mended.days = summary.days;
    for (const QDate day : unlined) {
        QStringList rows;
        try {
            rows = platform::loadLines(dayFile(day), "UTF-8");
        } catch (const platform::Error&) {
            continue;  // read when the day is opened, which keeps a damaged file aside
        }
        QStringList energies;
        for (const QString& row : rows)
            if (!row.isEmpty())
                energies << splitLine(row)[Energy];
        const double total = dayTotals(energies, 0, localisation::english).total;
        // A summary line holds finite numbers only, as its reader insists (found by fuzzing: energies
        // that add up past the largest double).
        if (std::isfinite(total))
            mended.days.push_back({day, 0, 0, total, int(energies.size())});
    }
    std::stable_sort(mended.days.begin(), mended.days.end(),
                     [](const SummaryLine& a, const SummaryLine& b) { return a.day < b.day; });
    if (damaged) {
        mended.damagedKeptAs = keepAside(summaryFile());
        // Not made again where the damaged one cannot be kept: its readable lines stay as they are.
        if (mended.damagedKeptAs.isEmpty()) {
            if (!readable)
                throw platform::Error(QStringLiteral("Cannot read the file %1").arg(summaryFile()));
            return summary;
        }
    }
    if (write) {
        try {
            writeSummary(mended.days);
        } catch (const platform::Error&) {
            // Shown as made again all the same; the next write tries once more.
        }
    }
    return mended;
}

void Journal::writeSummary(const std::vector<SummaryLine>& days) const
{
    QStringList lines;
    for (const SummaryLine& day : days)
        lines << summaryText(day);
    platform::saveLines(summaryFile(), lines, platform::Access::OwnerOnly);
}

QString Journal::setAside(QDate day, const QString& ending) const
{
    const QString path = dayFile(day);
    if (!QFileInfo::exists(path))
        return {};
    const QString aside = asideName(path, ending);
    if (!QFile::copy(path, aside))
        throw platform::Error(QStringLiteral("Cannot copy the file %1 to %2").arg(path, aside));
    return aside;
}

void Journal::writeDay(QDate day, const std::vector<Row>& rows, double need, double weight) const
{
    if (!platform::makeOwnerOnlyFolder(folder_))
        throw platform::Error(QStringLiteral("Cannot create the folder %1").arg(folder_));
    saveList(dayFile(day), rows, platform::Access::OwnerOnly);

    QStringList energies;
    for (const Row& row : rows)
        energies << row[Energy];
    const double total = dayTotals(energies, need, localisation::english).total;
    changeDay(day, [&](SummaryLine& line, bool) {
        line.need = need;
        line.weight = weight;
        line.total = total;
        line.rows = int(rows.size());
    });
}

void Journal::setWeighIn(QDate day, double kg, double need, double weight) const
{
    if (!platform::makeOwnerOnlyFolder(folder_))
        throw platform::Error(QStringLiteral("Cannot create the folder %1").arg(folder_));
    changeDay(day, [&](SummaryLine& line, bool added) {
        if (added) {
            line.need = need;
            line.weight = weight;
        }
        line.weighIn = kg > 0 && kg < 1000 ? kg : 0;
    });
}

void Journal::changeDay(QDate day, const std::function<void(SummaryLine&, bool added)>& change) const
{
    // Only this day's line changes; a summary that is damaged or missing is made again first.
    Summary summary = readSummary(false);
    // Every line of the day says what it now holds (a summary edited by hand may have two).
    bool found = false;
    for (SummaryLine& line : summary.days)
        if (line.day == day) {
            change(line, false);
            found = true;
        }
    if (!found) {
        SummaryLine line{day};
        change(line, true);
        summary.days.push_back(line);
    }
    // Damaged lines still there (the summary could not be kept aside to be made again) stay as they were.
    QStringList lines;
    for (const SummaryLine& line : summary.days)
        lines << summaryText(line);
    if (summary.damagedKeptAs.isEmpty())
        lines << summary.damaged;
    platform::saveLines(summaryFile(), lines, platform::Access::OwnerOnly);
}

}  // namespace meals
