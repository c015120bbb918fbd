// The journal on any folder: days.txt, then the day files of the last days, each after a line "%%". The
// summary, a day's rows and the History of the range are read as the window reads them; a damaged day
// file is kept aside whole; the export is CSV a spreadsheet reads without running anything; and (for one
// input in 32) a day written reads back, leaving the summary lines of other days, damaged ones too,
// as they were.

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "localisation/texts.h"
#include "meals/history.h"
#include "meals/journal.h"
#include "meals/measured_need.h"

namespace {

const QDate last(2026, 3, 10);
constexpr int maxDayFiles = 3;

// Plain system calls: every input writes and removes a few files, and Qt's files would cost more than the
// journal's reading.
void write(const std::string& path, QByteArrayView bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || ::write(fd, bytes.data(), std::size_t(bytes.size())) != bytes.size() || ::close(fd) != 0)
        std::abort();
}

QByteArray read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

// A text as it is once written as UTF-8: a broken UTF-16 character becomes a replacement character, and a
// U+FEFF at its start stays.
QString written(const QString& text)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return utf8.decode(text.toUtf8());
}

// The fields of a line as CSV writes them; nothing when it is not so written.
std::optional<QStringList> csvFields(const QString& line)
{
    QStringList fields;
    for (qsizetype i = 0;;) {
        QString field;
        if (i < line.size() && line[i] == u'"') {
            for (++i;; ++i) {
                if (i == line.size())
                    return std::nullopt;
                if (line[i] == u'"') {
                    if (i + 1 == line.size() || line[i + 1] != u'"')
                        break;
                    ++i;
                }
                field += line[i];
            }
            if (++i < line.size() && line[i] != u',')
                return std::nullopt;
        } else {
            const qsizetype comma = line.indexOf(u',', i);
            field = line.mid(i, comma < 0 ? -1 : comma - i);
            if (field.contains(u'"'))
                return std::nullopt;
            i = comma < 0 ? line.size() : comma;
        }
        fields << field;
        if (i == line.size())
            return fields;
        ++i;
    }
}

bool looksLikeFormula(const QString& field)
{
    return !field.isEmpty() && QStringLiteral("=+-@\t\r").contains(field.front());
}

bool isNumber(const QString& text)
{
    bool ok = false;
    return std::isfinite(text.toDouble(&ok)) && ok;
}

void checkSummary(const meals::Journal::Summary& summary, qsizetype lines)
{
    if (qsizetype(summary.days.size()) + summary.damaged.size() > lines)
        std::abort();
    for (const meals::Journal::SummaryLine& day : summary.days)
        if (!day.day.isValid() || !std::isfinite(day.need) || !std::isfinite(day.weight) ||
            !std::isfinite(day.total) || day.rows < 0 || day.weighIn < 0 || day.weighIn >= 1000)
            std::abort();
    for (const QString& line : summary.damaged)
        if (line.isEmpty() || line.contains(u'\n') || line.contains(u'\r'))
            std::abort();
}

void checkCsv(const QStringList& csv, const std::vector<meals::HistoryDay>& days, qsizetype mealRows)
{
    qsizetype withEntries = 0;  // listed: with entries or a weigh-in
    for (const meals::HistoryDay& day : days)
        withEntries += day.isListed();
    if (csv.size() != 3 + withEntries + mealRows || !csv[1 + withEntries].isEmpty())
        std::abort();
    for (qsizetype i = 1; i < csv.size(); ++i) {
        if (i == 1 + withEntries || i == 2 + withEntries)
            continue;  // the blank line and the header of the meal rows
        const std::optional<QStringList> fields = csvFields(csv[i]);
        if (!fields || !QDate::fromString(fields->front(), Qt::ISODate).isValid())
            std::abort();
        if (i <= withEntries) {
            if (fields->size() != 9)
                std::abort();
            for (qsizetype f = 1; f < fields->size(); ++f)
                if (!fields->at(f).isEmpty() && !isNumber(fields->at(f)))
                    std::abort();
            continue;
        }
        if (fields->size() != 9)
            std::abort();
        for (qsizetype f = 1; f < fields->size(); ++f)
            if (looksLikeFormula(fields->at(f)))
                std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const QTemporaryDir folder;
    static const meals::Journal journal(folder.path());
    // The files an input may leave: the summary (made again from the day files when there is none) and the
    // copy of a damaged one kept aside, and each day file or the copy of it kept aside.
    static const std::vector<std::string> files = [] {
        std::vector<std::string> names{QFile::encodeName(journal.summaryFile()).toStdString(),
                                       QFile::encodeName(journal.summaryFile() + ".damaged").toStdString()};
        for (int i = 0; i < maxDayFiles; ++i) {
            names.push_back(QFile::encodeName(journal.dayFile(last.addDays(-i))).toStdString());
            names.push_back(names.back() + ".damaged");
        }
        return names;
    }();
    // Which of them the input before left.
    static std::vector<bool> left(files.size(), true);
    for (std::size_t i = 0; i < files.size(); ++i)
        if (left[i])
            ::unlink(files[i].c_str());
    left.assign(files.size(), false);
    left[0] = left[1] = true;
    const int count = localisation::historyRangeDays[data[0] % 4];
    const localisation::Language language((data[0] >> 2) % 4);
    const bool hasSummary = (data[0] & 0x10) == 0;
    // A write costs several times the reads: one input in 32 by a hash of all of it, so that the inputs
    // that write (kept for their new paths) do not make most of the mutated ones write.
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    const bool writes = hash % 32 == 0;

    // The parts: days.txt, then the files of the last day, the day before, and so on.
    QByteArrayView rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    std::vector<QByteArray> dayBytes;
    qsizetype summaryLines = 0;
    for (int part = 0; part <= maxDayFiles && rest.data() != nullptr; ++part) {
        const qsizetype end = rest.indexOf("\n%%\n");
        const QByteArrayView bytes = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 4);
        if (part == 0) {
            summaryLines = bytes.count('\n') + bytes.count('\r') + 1;
            if (hasSummary)
                write(files[0], bytes);
        } else {
            dayBytes.emplace_back(bytes.data(), bytes.size());
            write(files[std::size_t(2 * part)], bytes);
            left[std::size_t(2 * part)] = left[std::size_t(2 * part + 1)] = true;  // or the copy kept aside
        }
    }

    const meals::Journal::Summary summary = journal.loadSummary();
    // A day with a file and no line gains one from the file.
    checkSummary(summary, summaryLines + qsizetype(dayBytes.size()));
    const std::vector<meals::HistoryDay> days = meals::historyDays(summary, last, count);
    if (int(days.size()) != count)
        std::abort();
    for (int i = 0; i < count; ++i)
        if (days[std::size_t(i)].day != last.addDays(i + 1 - count))
            std::abort();
    for (const meals::HistoryDay& day : days)
        if (day.hasEntries)
            (void)meals::dayTexts(day, language);
    if (meals::historyAverages(days, language).days > count)
        std::abort();
    if (const meals::MeasuredNeed m = meals::measureNeed(days);
        m.known &&
        !(std::isfinite(m.need) && std::isfinite(m.low) && std::isfinite(m.high) && m.low <= m.high))
        std::abort();

    // Each day as the window shows it: its rows, or its file kept aside whole when it is damaged.
    std::vector<std::vector<meals::Row>> dayRows;
    qsizetype mealRows = 0;
    for (std::size_t i = 0; i < dayBytes.size(); ++i) {
        const QDate date = last.addDays(-qint64(i));
        const meals::Journal::Day day = journal.loadDay(date);
        if (day.stuck)
            std::abort();
        if (!day.damagedMovedTo.isEmpty()) {
            if (!day.rows.empty() || QFile::exists(journal.dayFile(date)) ||
                read(day.damagedMovedTo) != dayBytes[i])
                std::abort();
        } else if (qsizetype(day.rows.size()) > dayBytes[i].count('\n') + dayBytes[i].count('\r') + 1) {
            std::abort();
        }
        for (const meals::Row& row : day.rows)
            for (const QString& cell : row)
                if (cell.contains(u';') || cell.contains(u'\n') || cell.contains(u'\r'))
                    std::abort();
        if (days[std::size_t(count) - 1 - i].hasEntries)
            mealRows += qsizetype(day.rows.size());
        dayRows.push_back(day.rows);
    }
    checkCsv(meals::historyCsv(days, journal), days, mealRows);

    // The last day written again with the rows read: they read back, and only its summary line changes.
    if (!writes)
        return 0;
    std::vector<meals::Row> rows = dayRows.empty() ? std::vector<meals::Row>() : dayRows.front();
    left[2] = true;  // the last day's file
    journal.writeDay(last, rows, 2000, 70.5);
    std::vector<meals::Row> again = journal.loadDay(last).rows;
    for (auto* list : {&rows, &again})
        for (meals::Row& row : *list)
            for (QString& cell : row)
                cell = written(cell);
    if (again != rows)
        std::abort();
    const meals::Journal::Summary after = journal.loadSummary();
    // Damaged lines went with the copy kept aside when the summary was made again; where it could not be
    // kept, they stay as they were.
    QStringList damaged;
    if (summary.damagedKeptAs.isEmpty())
        for (const QString& line : summary.damaged)
            damaged << written(line);
    if (after.damaged != damaged)
        std::abort();
    // Every other day keeps its line, in date order where the summary was made again.
    const auto byDay = [](const meals::Journal::SummaryLine& a, const meals::Journal::SummaryLine& b) {
        return a.day < b.day;
    };
    std::vector<meals::Journal::SummaryLine> others;
    for (const meals::Journal::SummaryLine& line : summary.days)
        if (line.day != last)
            others.push_back(line);
    std::vector<meals::Journal::SummaryLine> afterDays = after.days;
    std::stable_sort(others.begin(), others.end(), byDay);
    std::stable_sort(afterDays.begin(), afterDays.end(), byDay);
    bool mine = false;
    for (const meals::Journal::SummaryLine& line : afterDays) {
        if (line.day != last) {
            if (others.empty() || others.front().day != line.day || others.front().need != line.need ||
                others.front().weight != line.weight || others.front().total != line.total ||
                others.front().rows != line.rows)
                std::abort();
            others.erase(others.begin());
        } else if (line.need != 2000 || line.weight != 70.5 || line.rows != int(rows.size())) {
            std::abort();
        } else {
            mine = true;
        }
    }
    if (!others.empty() || !mine)
        std::abort();
    return 0;
}
