#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "meals/day_journal.h"
#include "meals/history.h"
#include "meals/journal.h"
#include "platform/error.h"
#include "support/files.h"
#include "support/test_locale.h"

namespace {

const QDate day(2026, 12, 16);

meals::Row row(const QString& name, const QString& energy)
{
    return {name, "100 g", "52", "100", energy};
}

}  // namespace

class TestJournal : public QObject {
    Q_OBJECT
private slots:
    // A day's rows come back as they went in; its summary line is replaced, not added twice, and a
    // summary line that is not the journal's is kept as it was.
    void daysAndTheirSummary()
    {
        QTemporaryDir dir;
        const meals::Journal journal(dir.filePath("journal"));
        QVERIFY(journal.loadDay(day).rows.empty());
        writeAll(dir.filePath("journal"), QByteArray());  // no folder can be made where a file is
        QVERIFY_THROWS_EXCEPTION(platform::Error, journal.writeDay(day, {row("Apple", "52")}, 1881, 70));
        QVERIFY(QFile::remove(dir.filePath("journal")));

        journal.writeDay(day, {row("Apple", "52"), row("Kefir;x", "41")}, 1881, 70.5);
        journal.writeDay(day.addDays(-1), {row("Bread", "265")}, 2000, 71);
        writeAll(journal.summaryFile(), readAll(journal.summaryFile()) + "\r\nnot a day;");
        journal.writeDay(day, {row("Apple", "52")}, 1900, 70);

        const meals::Journal::Day kept = journal.loadDay(day);
        QCOMPARE(kept.rows.size(), std::size_t(1));
        QCOMPARE(kept.rows[0][0], QString("Apple"));
        // The damaged summary was kept aside and made again from the day files, needs and weights kept.
        const meals::Journal::Summary summary = journal.loadSummary();
        QCOMPARE(summary.days.size(), std::size_t(2));
        QCOMPARE(summary.days[0].day, day.addDays(-1));
        QCOMPARE(summary.days[0].weight, 71.0);
        QCOMPARE(summary.days[1].day, day);
        QCOMPARE(summary.days[1].need, 1900.0);
        QVERIFY(summary.damaged.isEmpty());
        QVERIFY(readAll(journal.summaryFile() + ".damaged").endsWith("\r\nnot a day;"));
    }

    // The journal holds a person's weight and meals: what it makes is theirs alone, whatever the umask;
    // a file that was there keeps the mode it had.
    void filesAreTheUsersAlone()
    {
        QTemporaryDir dir;
        const meals::Journal journal(dir.filePath("journal"));
        journal.writeDay(day, {row("Apple", "52")}, 1881, 70);
        QCOMPARE(modeOf(journal.folder()), 0700);
        QCOMPARE(modeOf(journal.dayFile(day)), 0600);
        QCOMPARE(modeOf(journal.summaryFile()), 0600);
        QVERIFY(QFile::setPermissions(journal.dayFile(day),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        journal.writeDay(day, {row("Apple", "52"), row("Bread", "265")}, 1881, 70);
        QCOMPARE(modeOf(journal.dayFile(day)), 0604);
        QCOMPARE(journal.loadDay(day).rows.size(), std::size_t(2));
    }

    // The day files are the truth: a summary that is missing, lacks a day, or has a damaged line is made
    // again from them, once, with the needs and weights its good lines had.
    void theSummaryIsMadeAgainFromTheDays()
    {
        QTemporaryDir dir;
        const meals::Journal journal(dir.filePath("journal"));
        journal.writeDay(day.addDays(-2), {row("Apple", "52"), row("Bread", "265")}, 2000, 70);
        journal.writeDay(day.addDays(-1), {row("Kefir", "41")}, 1900, 71);
        journal.writeDay(day, {}, 1800, 72);
        const QByteArray whole = readAll(journal.summaryFile());

        QVERIFY(QFile::remove(journal.summaryFile()));
        meals::Journal::Summary summary = journal.loadSummary();
        QCOMPARE(summary.days.size(), std::size_t(3));
        QCOMPARE(summary.days[0].total, 317.0);
        QCOMPARE(summary.days[0].rows, 2);
        QCOMPARE(summary.days[0].need, 0.0);  // known from the old summary only
        QCOMPARE(summary.days[2].rows, 0);
        QVERIFY(summary.damagedKeptAs.isEmpty());

        const QList<QByteArray> lines = whole.split('\n');
        writeAll(journal.summaryFile(), lines[0] + "\n2026-13-40;x;\n" + lines[2]);  // no line of the 15th
        summary = journal.loadSummary();
        QCOMPARE(summary.damaged, QStringList{"2026-13-40;x;"});
        QCOMPARE(summary.damagedKeptAs, journal.summaryFile() + ".damaged");
        QCOMPARE(summary.days.size(), std::size_t(3));
        QCOMPARE(summary.days[0].need, 2000.0);
        QCOMPARE(summary.days[1].need, 0.0);
        QCOMPARE(summary.days[2].weight, 72.0);
        QCOMPARE(readAll(journal.summaryFile() + ".damaged"), lines[0] + "\n2026-13-40;x;\n" + lines[2]);
        summary = journal.loadSummary();  // made again once: now whole
        QVERIFY(summary.damaged.isEmpty() && summary.damagedKeptAs.isEmpty());
        QCOMPARE(summary.days.size(), std::size_t(3));

        // A new day, written first as a file, never costs another day its line, even one whose file is gone.
        QVERIFY(QFile::remove(journal.dayFile(day.addDays(-2))));
        journal.writeDay(day.addDays(1), {row("Bread", "265")}, 1700, 73);
        summary = journal.loadSummary();
        QCOMPARE(summary.days.size(), std::size_t(4));
        QCOMPARE(summary.days[0].total, 317.0);
        QCOMPARE(summary.days[3].need, 1700.0);
        QVERIFY(!QFileInfo::exists(journal.summaryFile() + ".damaged-2"));
    }

    // A day file that is no meal list is moved aside whole, never overwritten.
    void aDamagedDayIsKeptAside()
    {
        QTemporaryDir dir;
        const meals::Journal journal(dir.filePath("journal"));
        QVERIFY(QDir(dir.path()).mkdir("journal"));
        const QByteArray rubbish(
            "\xEF\xBB\xBF"
            "Apple;100 g;52;100;52;\r\nhalf a line");
        writeAll(journal.dayFile(day), rubbish);
        const meals::Journal::Day loaded = journal.loadDay(day);
        QVERIFY(loaded.rows.empty());
        QCOMPARE(loaded.damagedMovedTo, journal.dayFile(day) + ".damaged");
        QCOMPARE(readAll(loaded.damagedMovedTo), rubbish);
        QVERIFY(!QFileInfo::exists(journal.dayFile(day)));
        writeAll(journal.dayFile(day), "x");  // damaged again: the first one is not replaced
        QCOMPARE(journal.loadDay(day).damagedMovedTo, journal.dayFile(day) + ".damaged-2");
        QCOMPARE(readAll(loaded.damagedMovedTo), rubbish);
    }

    // The list takes today at its first row and keeps it past midnight; another session's rows stay ahead
    // of the list's; Clear all empties today's file after setting it aside, and leaves a past day alone.
    void aListKeepsItsDay()
    {
        QTemporaryDir dir;
        meals::DayJournal days(dir.filePath("journal"));
        const meals::Journal& journal = days.journal();
        QVERIFY(!days.keep({row("Apple", "52")}, 2000, 70));  // no day yet: nothing written
        QVERIFY(!QFileInfo::exists(journal.dayFile(day)));

        journal.writeDay(day, {row("Bread", "265")}, 2000, 70);  // another session's
        QVERIFY(days.take(day).damagedFile.isEmpty());
        QVERIFY(days.holds(day));
        QVERIFY(!days.keep({row("Apple", "52")}, 2000, 70));
        QVERIFY(days.take(day.addDays(1)).rows.empty());  // past midnight: still the same day
        QVERIFY(!days.keep({row("Apple", "52"), row("Kefir", "41")}, 2000, 70));
        const std::vector<meals::Row> kept = journal.loadDay(day).rows;
        QCOMPARE(kept.size(), std::size_t(3));
        QCOMPARE(kept[0][0], QString("Bread"));
        QCOMPARE(kept[2][0], QString("Kefir"));

        QVERIFY(!days.clear(day.addDays(1), 2000, 70));  // the next morning: the day keeps its entries
        QVERIFY(!days.day().isValid());
        QCOMPARE(journal.loadDay(day).rows.size(), std::size_t(3));
        QVERIFY(!QFileInfo::exists(journal.dayFile(day) + ".cleared"));

        days.take(day.addDays(1));
        QVERIFY(!days.keep({row("Apple", "52")}, 2000, 70));
        QVERIFY(!days.clear(day.addDays(1), 2000, 70));
        QVERIFY(journal.loadDay(day.addDays(1)).rows.empty());
        QCOMPARE(readAll(journal.dayFile(day.addDays(1)) + ".cleared").count("Apple;"), 1);
    }

    // Every cleared list stays in a file of its own. A Clear all that cannot empty the day's file leaves
    // its rows there as the list's own, not another session's: the next write replaces them, and until
    // then the list owes the file a write (made at close).
    void clearedListsStayAndAFailedClearIsMended()
    {
        QTemporaryDir dir;
        meals::DayJournal days(dir.filePath("journal"));
        const QString file = days.journal().dayFile(day);
        days.take(day);
        QVERIFY(!days.keep({row("Apple", "52")}, 2000, 70));
        QVERIFY(!days.clear(day, 2000, 70));
        days.take(day);
        QVERIFY(!days.keep({row("Bread", "265")}, 2000, 70));
        QVERIFY(!days.clear(day, 2000, 70));
        QCOMPARE(readAll(file + ".cleared").count("Apple;"), 1);
        QCOMPARE(readAll(file + ".cleared-2").count("Bread;"), 1);

        days.take(day);
        QVERIFY(!days.keep({row("Apple", "52"), row("Bread", "265")}, 2000, 70));
        QVERIFY(!days.owesWrite());
        // The file cannot be written over for a moment (a full disk would refuse it the same way).
        QVERIFY(QFile::rename(file, file + ".real") && QFile::link(dir.path(), file));
        QVERIFY(days.clear(day, 2000, 70));
        QVERIFY(days.owesWrite());
        QVERIFY(QFile::remove(file) && QFile::rename(file + ".real", file));
        days.take(day);
        QVERIFY(!days.keep({row("Kefir", "41")}, 2000, 70));
        const std::vector<meals::Row> kept = days.journal().loadDay(day).rows;
        QCOMPARE(kept.size(), std::size_t(1));
        QCOMPARE(kept[0][0], QString("Kefir"));
        QVERIFY(!days.owesWrite());
    }

    // Today's list comes back at start; a damaged file is kept aside and named; a journal that cannot be
    // written gives its reason.
    void restoreDamageAndFailure()
    {
        QTemporaryDir dir;
        {
            meals::DayJournal days(dir.filePath("journal"));
            QVERIFY(days.restore(day).rows.empty());
            QVERIFY(!days.day().isValid());  // an empty day is taken by the first row, not at start
            days.take(day);
            QVERIFY(!days.keep({row("Apple", "52")}, 2000, 70));
        }
        meals::DayJournal days(dir.filePath("journal"));
        QCOMPARE(days.restore(day).rows.size(), std::size_t(1));
        QVERIFY(days.holds(day));

        const QString tomorrow = days.journal().dayFile(day.addDays(1));
        writeAll(tomorrow, "rubbish");
        days.clear(day, 2000, 70);
        const meals::DayJournal::Opened opened = days.take(day.addDays(1));
        QCOMPARE(opened.damagedFile, tomorrow);
        QCOMPARE(readAll(opened.damagedMovedTo), QByteArray("rubbish"));

        meals::DayJournal nowhere(dir.filePath("journal/" + QFileInfo(tomorrow).fileName() + ".damaged/x"));
        nowhere.take(day);
        const std::optional<QString> failure = nowhere.keep({row("Apple", "52")}, 2000, 70);
        QVERIFY(failure && !failure->isEmpty());
    }

    // A write that would change nothing is not made: not after the list's own write, nor after a restart
    // that finds the day as its summary line describes it. A new need or weight is written.
    void unchangedDaysAreNotWrittenAgain()
    {
        QTemporaryDir dir;
        {
            meals::DayJournal days(dir.filePath("journal"));
            days.take(day);
            QVERIFY(!days.keep({row("Apple", "52")}, 2000, 70.5));
        }
        meals::DayJournal days(dir.filePath("journal"));
        QCOMPARE(days.restore(day).rows.size(), std::size_t(1));
        const QString file = days.journal().dayFile(day);
        QVERIFY(QFile::remove(file) && QDir().mkdir(file));  // any write now fails
        QVERIFY(!days.keep({row("Apple", "52")}, 2000, 70.5));
        QVERIFY(days.keep({row("Apple", "52")}, 2100, 70.5));
        QVERIFY(days.keep({row("Apple", "52")}, 2000, 70.5));  // a failed write leaves nothing known
    }

    // The export: days with entries or a weigh-in, a blank line, then their rows, a field quoted when it
    // holds a comma, a quote or a line break, numbers with a point, and no text a spreadsheet would run;
    // the grams of protein, fat and carbohydrate where the catalogue has the food.
    void historyCsv()
    {
        QTemporaryDir dir;
        const meals::Journal journal(dir.filePath("journal"));
        journal.writeDay(day,
                         {row("Tea, \"green\"", "1"),
                          row("Apple", "52"),
                          {"=SUM(A1)", "50 g", "52,5", "50", "26,25"},
                          {"-x", "1 g", "?", "1", "n/a"}},
                         2000, 70.5);
        std::vector<meals::HistoryDay> days{{day.addDays(-2), false, 0, 2000, 0},
                                            {day.addDays(-1), false, 0, 0, 0, 80.25, 80.25},
                                            {day, true, 53, 2000, 70.5, 0, 80.25}};
        const meals::NutrientsOfNames catalogue = [](const QStringList& names) {
            std::vector<std::optional<meals::Nutrients>> found;
            for (const QString& name : names)
                found.push_back(name == "Apple"      ? std::optional(meals::Nutrients{0.3, 0.2, 14})
                                : name == "=SUM(A1)" ? std::optional(meals::Nutrients{10, 0, 0})
                                                     : std::nullopt);
            return found;
        };
        const QStringList expected{
            "date,total_kcal,need_kcal,weight_kg,weigh_in_kg,trend_kg,protein_g,fat_g,carbohydrate_g",
            "2026-12-15,,,,80.25,80.25,,,",  // weighed, no entries: no total, no need
            "2026-12-16,53,2000,70.5,,80.25,5.3,0.2,14.0",
            "",
            "date,product,weight,kcal_per_100g,grams,kcal,protein_g,fat_g,carbohydrate_g",
            "2026-12-16,\"Tea, \"\"green\"\"\",100 g,52,100,1,,,",
            "2026-12-16,Apple,100 g,52,100,52,0.3,0.2,14.0",
            "2026-12-16,'=SUM(A1),50 g,52.5,50,26.25,5.0,0.0,0.0",  // a formula stays a text
            "2026-12-16,'-x,1 g,?,1,n/a,,,"};
        QCOMPARE(meals::historyCsv(days, journal, catalogue), expected);
        days[2].weight = 0;  // not known: an empty field
        QCOMPARE(meals::historyCsv(days, journal)[2], QString("2026-12-16,53,2000,,,80.25,,,"));
        days[2].total = 1.7976931348623157e308;  // the largest total reads back as itself, not as infinity
        QCOMPARE(meals::historyCsv(days, journal)[2].section(u',', 1, 1).toDouble(), days[2].total);
    }

    // A weigh-in is a last field of its day's line: a day's entries written again keep it, a day without a
    // line gains one without entries, and a removed weigh-in leaves the line as the journal always wrote
    // it. A field that is no weight makes the line damaged, as any other field does.
    void weighInsInTheSummary()
    {
        QTemporaryDir dir;
        const meals::Journal journal(dir.filePath("journal"));
        journal.writeDay(day, {row("Apple", "52")}, 2000, 70);
        journal.setWeighIn(day, 69.85, 1900, 69);
        journal.setWeighIn(day.addDays(-3), 70.4, 1900, 69);
        journal.writeDay(day, {row("Apple", "52"), row("Pear", "57")}, 1950, 69.85);
        QCOMPARE(readAll(journal.summaryFile()), QByteArray("\xEF\xBB\xBF"
                                                            "2026-12-16;1950;69.849999999999994;109;2;"
                                                            "69.85;\r\n"
                                                            "2026-12-13;1900;69;0;0;70.4;"));
        meals::Journal::Summary summary = journal.loadSummary();
        QCOMPARE(summary.days.size(), std::size_t(2));
        QCOMPARE(summary.days[0].weighIn, 69.85);
        QCOMPARE(summary.days[0].rows, 2);
        QCOMPARE(summary.days[1].weighIn, 70.4);
        QCOMPARE(summary.days[1].rows, 0);
        QVERIFY(!QFile::exists(journal.dayFile(day.addDays(-3))));

        journal.setWeighIn(day, 0, 0, 0);
        QVERIFY(readAll(journal.summaryFile()).contains("2026-12-16;1950;69.849999999999994;109;2;\r\n"));
        writeAll(journal.summaryFile(),
                 "2026-12-16;1950;70;109;2;x;\r\n2026-12-13;1900;69;0;0;1000;\r\n"
                 "2026-12-12;1900;69;0;0;;");
        summary = journal.loadSummary();
        QCOMPARE(summary.damaged.size(), 3);
    }

    // The history of a range: one entry per date, gaps where the journal has no entries, and averages over
    // the days with entries only.
    void historySumsAndAverages_data()
    {
        QTest::addColumn<QStringList>("summary");  // "days before the last;total;need;rows"
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("days");
        QTest::addColumn<double>("average");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("sentence");
        // clang-format off
        QTest::newRow("no days") << QStringList{} << 7 << 0 << 0.0 << "" << "";
        QTest::newRow("one day") << QStringList{"0;1500;2000;3"} << 7 << 1 << 1500.0 << "75 %" << "You will lose 500 g per week";
        QTest::newRow("gaps do not count") << QStringList{"0;1000;2000;2", "2;2000;2000;4"} << 7 << 2 << 1500.0 << "75 %" << "You will lose 500 g per week";
        QTest::newRow("an emptied day is a gap") << QStringList{"0;0;2000;0", "1;1800;2000;1"} << 7 << 1 << 1800.0 << "90 %" << "You will lose 200 g per week";
        QTest::newRow("outside the range") << QStringList{"7;3000;2000;1", "6;2500;2500;1"} << 7 << 1 << 2500.0 << "100 %" << "You will gain 0 g per week";
        QTest::newRow("needs averaged too") << QStringList{"0;2000;1800;1", "1;2000;2200;1"} << 30 << 2 << 2000.0 << "100 %" << "You will gain 0 g per week";
        QTest::newRow("a day without a need is no share") << QStringList{"0;1500;2000;1", "1;2500;0;1"} << 7 << 2 << 2000.0 << "75 %" << "You will lose 500 g per week";
        QTest::newRow("no day with a need") << QStringList{"0;1500;0;1"} << 7 << 1 << 1500.0 << "" << "";
        // clang-format on
    }
    void historySumsAndAverages()
    {
        QFETCH(QStringList, summary);
        QFETCH(int, count);
        QFETCH(int, days);
        QFETCH(double, average);
        QFETCH(QString, percent);
        QFETCH(QString, sentence);
        meals::Journal::Summary lines;
        for (const QString& line : summary) {
            const QStringList f = line.split(';');
            lines.days.push_back(
                {day.addDays(-f[0].toInt()), f[2].toDouble(), 70, f[1].toDouble(), f[3].toInt()});
        }
        const std::vector<meals::HistoryDay> range = meals::historyDays(lines, day, count);
        QCOMPARE(int(range.size()), count);
        QCOMPARE(range.back().day, day);
        const meals::HistoryAverages averages = meals::historyAverages(range, localisation::english);
        QCOMPARE(averages.days, days);
        QCOMPARE(averages.total, average);
        QCOMPARE(averages.percent, percent);
        QCOMPARE(averages.sentence, sentence);
    }
};

QTEST_GUILESS_MAIN(TestJournal)
#include "test_journal.moc"
