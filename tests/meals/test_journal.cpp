#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "meals/journal.h"
#include "platform/error.h"
#include "support/files.h"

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
        const meals::Journal::Summary summary = journal.loadSummary();
        QCOMPARE(summary.days.size(), std::size_t(2));
        QCOMPARE(summary.days[0].day, day);
        QCOMPARE(summary.days[0].need, 1900.0);
        QCOMPARE(summary.days[1].weight, 71.0);
        QCOMPARE(summary.damaged, QStringList{"not a day;"});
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
};

QTEST_GUILESS_MAIN(TestJournal)
#include "test_journal.moc"
