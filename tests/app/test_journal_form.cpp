// The journal of days through the window: today's list survives a restart, a list stays with its day past
// midnight, and a journal that cannot be written or a damaged day never costs the user anything else.

#include <QTest>

#include "platform/text_file.h"
#include "support/form_fixture.h"

namespace {

// Catalogue rows after sorting: 0 Apple (52), 1 Bread (265).
const QString foods = "Apple;52;;;;\r\nBread;265;;;;";

void addEntry(TTolvariMainForm& w, int food, const QString& grams)
{
    w.ProductStringGrid->setSelected(food);  // resets the entry edits: type after it
    w.ProductGEdit->setText(grams);
    w.AddProductButton->click();
}

QStringList names(const TStringGrid* grid)
{
    QStringList cells;
    for (int r = 0; r < grid->rowCount(); ++r)
        cells << grid->cell(0, r);
    return cells;
}

QString journalDay(const FormFixture& f, QDate day)
{
    return f.dir.filePath("journal/" + day.toString("yyyy-MM-dd") + ".cal");
}

}  // namespace

class TestJournalForm : public QObject {
    Q_OBJECT
private slots:
    void todaysListSurvivesARestart()
    {
        FormFixture f;
        TTolvariMainForm& first = f.open(foods, need2000Settings, FormFixture::Show::No);
        addEntry(first, 0, "100");
        addEntry(first, 1, "50");
        QVERIFY(f.close());
        // A day that has ended is not restored.
        QVERIFY(QFile::copy(journalDay(f, QDate::currentDate()),
                            journalDay(f, QDate::currentDate().addDays(-1))));

        TTolvariMainForm& again = f.open();
        QCOMPARE(names(again.SelectedProductstListStringGrid), (QStringList{"Apple", "Bread"}));
        QCOMPARE(again.TotalCaloriesEdit->text(), QString("184"));  // 52 + 132.5, half to even
        QCOMPARE(again.TotalCaloriesPercentLabel->text(), QString("9 %"));
        QVERIFY(f.dialogs.messages.isEmpty());
        QVERIFY(f.readFile(f.dir.filePath("journal/days.txt"))
                    .contains(QDate::currentDate().toString("yyyy-MM-dd").toLatin1() + ";2000;70;"));
    }

    // A list belongs to the day of its first row: past midnight it stays with it until Clear all.
    void aListStaysWithItsDay()
    {
        FormFixture f;
        TTolvariMainForm& w = f.open(foods, need2000Settings, FormFixture::Show::No);
        QDate today(2026, 12, 16);
        w.SetClock([&] { return today; });
        addEntry(w, 0, "100");
        today = today.addDays(1);  // midnight
        addEntry(w, 1, "100");
        w.DeleteProductButton->click();  // nothing selected: a message, nothing changes
        QCOMPARE(platform::loadLines(journalDay(f, QDate(2026, 12, 16)), "UTF-8").size(), 2);
        QVERIFY(!QFileInfo::exists(journalDay(f, today)));
        w.ClearButton->click();
        QCOMPARE(f.readFile(journalDay(f, QDate(2026, 12, 16))), QByteArray("\xEF\xBB\xBF"));
        addEntry(w, 1, "10");  // the next row starts the new day
        QCOMPARE(platform::loadLines(journalDay(f, today), "UTF-8").size(), 1);
    }

    // A journal that cannot be written is said once a session, and the day goes on as before.
    void aJournalThatCannotBeWritten()
    {
        FormFixture f;
        f.writeFile(f.dir.filePath("journal"), "a file where the folder would be");
        TTolvariMainForm& w = f.open(foods, need2000Settings, FormFixture::Show::No);
        addEntry(w, 0, "100");
        addEntry(w, 1, "100");
        w.ClearButton->click();
        QCOMPARE(f.dialogs.messages.size(), 1);
        QVERIFY2(f.dialogs.messages.first().contains(f.dir.filePath("journal")),
                 qPrintable(f.dialogs.messages.first()));
        QCOMPARE(w.SelectedProductstListStringGrid->rowCount(), 0);
        QCOMPARE(f.readFile(f.dir.filePath("journal")), QByteArray("a file where the folder would be"));
    }

    // A damaged day file is named, kept aside whole, and today starts empty.
    void aDamagedDayAtStart()
    {
        FormFixture f;
        QVERIFY(QDir(f.dir.path()).mkdir("journal"));
        const QString today = journalDay(f, QDate::currentDate());
        f.writeFile(today, "Apple;100 g;52;100;52;\r\nrubbish");
        TTolvariMainForm& w = f.open(foods, need2000Settings, FormFixture::Show::No);
        QCOMPARE(w.SelectedProductstListStringGrid->rowCount(), 0);
        QCOMPARE(f.dialogs.messages.size(), 1);
        QVERIFY(f.dialogs.messages.first().contains(today + ".damaged"));
        QCOMPARE(f.readFile(today + ".damaged"), QByteArray("Apple;100 g;52;100;52;\r\nrubbish"));
        addEntry(w, 1, "100");
        QCOMPARE(platform::loadLines(today, "UTF-8").size(), 1);
        QCOMPARE(f.readFile(today + ".damaged"), QByteArray("Apple;100 g;52;100;52;\r\nrubbish"));
    }
};

QTEST_MAIN(TestJournalForm)
#include "test_journal_form.moc"
