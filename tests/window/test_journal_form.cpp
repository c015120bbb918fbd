// The journal of days through the window: today's list survives a restart, a list stays with its day past
// midnight, and a journal that cannot be written or a damaged day never costs the user anything else.

#include <QTest>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include "backup/backups.h"
#include "history_window/history_chart.h"
#include "history_window/history_window.h"
#include "platform/text_file.h"
#include "support/files.h"
#include "support/form_fixture.h"

namespace {

// Catalogue rows after sorting: 0 Apple (52), 1 Bread (265).
const QString foods = "Apple;52;;;;\r\nBread;265;;;;";

void addEntry(TestWindow& w, int food, const QString& grams)
{
    w.ProductStringGrid->setSelected(food);  // resets the entry edits: type after it
    w.ProductGEdit->setText(grams);
    w.AddProductButton->click();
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
        TestWindow& first = f.open(foods, need2000Settings, FormFixture::Show::No);
        addEntry(first, 0, "100");
        addEntry(first, 1, "50");
        QVERIFY(f.close());
        // A day that has ended is not restored.
        QVERIFY(QFile::copy(journalDay(f, QDate::currentDate()),
                            journalDay(f, QDate::currentDate().addDays(-1))));

        TestWindow& again = f.open();
        QCOMPARE(columnOf(again.SelectedProductsListStringGrid), (QStringList{"Apple", "Bread"}));
        QCOMPARE(again.TotalCaloriesEdit->text(), QString("184"));  // 52 + 132.5, half to even
        QCOMPARE(again.TotalCaloriesPercentLabel->text(), QString("9 %"));
        QVERIFY(f.dialogs.messages.isEmpty());
        QVERIFY(f.readFile(f.dir.filePath("journal/days.txt"))
                    .contains(QDate::currentDate().toString("yyyy-MM-dd").toLatin1() + ";2000;70;184.5;2;"));
    }

    // A list belongs to the day of its first row: past midnight it stays with it until Clear all.
    void aListStaysWithItsDay()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings, FormFixture::Show::No);
        QDate today(2026, 12, 16);
        w.form.setClock([&] { return today; });
        addEntry(w, 0, "100");
        today = today.addDays(1);  // midnight
        addEntry(w, 1, "100");
        w.DeleteProductButton->click();  // nothing selected: a message, nothing changes
        QCOMPARE(platform::loadLines(journalDay(f, QDate(2026, 12, 16)), "UTF-8").size(), 2);
        QVERIFY(!QFileInfo::exists(journalDay(f, today)));
        w.ClearButton->click();  // the next morning: the day that ended keeps its entries
        QCOMPARE(platform::loadLines(journalDay(f, QDate(2026, 12, 16)), "UTF-8").size(), 2);
        addEntry(w, 1, "10");  // the next row starts the new day
        QCOMPARE(platform::loadLines(journalDay(f, today), "UTF-8").size(), 1);
        w.ClearButton
            ->click();  // today's list cleared is cleared in its journal too, kept aside against a slip
        QCOMPARE(f.readFile(journalDay(f, today)), QByteArray("\xEF\xBB\xBF"));
        QCOMPARE(platform::loadLines(journalDay(f, today) + ".cleared", "UTF-8").size(), 1);
    }

    // A day's file that the list did not come from (another session wrote it, or the clock was changed)
    // keeps its rows when the list takes that day.
    void anotherSessionsRowsAreKept()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings, FormFixture::Show::No);
        const QDate day(2026, 12, 20);
        w.form.setClock([&] { return day; });
        QVERIFY(QDir(f.dir.path()).mkpath("journal"));
        f.writeFile(journalDay(f, day),
                    "\xEF\xBB\xBF"
                    "Bread;100 g;265;100;265;\r\nApple;100 g;52;100;52;");
        addEntry(w, 0, "100");
        const QStringList kept = platform::loadLines(journalDay(f, day), "UTF-8");
        QCOMPARE(kept.size(), 3);
        QVERIFY(kept[0].startsWith("Bread;") && kept[2].startsWith("Apple;"));
        QCOMPARE(w.SelectedProductsListStringGrid->rowCount(), 1);
    }

    // Loading the journal file of the list's own day adds nothing: its foods are the list's. Loaded while the
    // list has no day yet (another session wrote it since the start), its rows become the list's own.
    void loadingTheListsOwnDayCountsItOnce()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings, FormFixture::Show::No);
        const QDate day(2026, 12, 21);
        w.form.setClock([&] { return day; });
        const QString file = journalDay(f, day);
        QVERIFY(QDir(f.dir.path()).mkpath("journal"));
        f.writeFile(file,
                    "\xEF\xBB\xBF"
                    "Bread;100 g;265;100;265;\r\nApple;100 g;52;100;52;");
        w.form.loadMealList(file);
        QCOMPARE(w.SelectedProductsListStringGrid->rowCount(), 2);
        QCOMPARE(platform::loadLines(file, "UTF-8").size(), 2);
        addEntry(w, 0, "100");
        QCOMPARE(platform::loadLines(file, "UTF-8").size(), 3);
        w.form.loadMealList(file);
        QCOMPARE(w.SelectedProductsListStringGrid->rowCount(), 3);
        QCOMPARE(platform::loadLines(file, "UTF-8").size(), 3);
        QCOMPARE(
            f.dialogs.messages,
            QStringList{
                "This file is the journal of the meal list's own day: its foods are already in the list."});
    }

    // A journal that cannot be written is said once a session, and the day goes on as before.
    void aJournalThatCannotBeWritten()
    {
        FormFixture f;
        f.writeFile(f.dir.filePath("journal"), "a file where the folder would be");
        TestWindow& w = f.open(foods, need2000Settings, FormFixture::Show::No);
        addEntry(w, 0, "100");
        addEntry(w, 1, "100");
        w.ClearButton->click();
        QCOMPARE(f.dialogs.messages.size(), 1);
        QVERIFY2(f.dialogs.messages.first().contains(f.dir.filePath("journal")),
                 qPrintable(f.dialogs.messages.first()));
        QCOMPARE(w.SelectedProductsListStringGrid->rowCount(), 0);
        QCOMPARE(f.readFile(f.dir.filePath("journal")), QByteArray("a file where the folder would be"));
    }

    // A damaged day file is named, kept aside whole, and today starts empty.
    void aDamagedDayAtStart()
    {
        FormFixture f;
        QVERIFY(QDir(f.dir.path()).mkdir("journal"));
        const QString today = journalDay(f, QDate::currentDate());
        f.writeFile(today, "Apple;100 g;52;100;52;\r\nrubbish");
        TestWindow& w = f.open(foods, need2000Settings, FormFixture::Show::No);
        QCOMPARE(w.SelectedProductsListStringGrid->rowCount(), 0);
        QCOMPARE(f.dialogs.messages.size(), 1);
        QVERIFY(f.dialogs.messages.first().contains(today + ".damaged"));
        QCOMPARE(f.readFile(today + ".damaged"), QByteArray("Apple;100 g;52;100;52;\r\nrubbish"));
        addEntry(w, 1, "100");
        QCOMPARE(platform::loadLines(today, "UTF-8").size(), 1);
        QCOMPARE(f.readFile(today + ".damaged"), QByteArray("Apple;100 g;52;100;52;\r\nrubbish"));
    }

    // "Restore a backup…" in the History window's menu: the backups by date, a question, then the files
    // as the backup had them, and the window opens again on them. What the window held, the entry just
    // made among it, is kept as a backup first.
    void restoringABackup()
    {
        FormFixture f;
        f.writeCatalogue("en", foods);
        f.writeSettings("first_run_of_program=0\nweight_in_kg=70\nlanguage=1\n");
        const QDate yesterday = QDate::currentDate().addDays(-1);
        backup::Backups backups(backup::DataFiles(f.dir.path(), "Tolvari"));
        backups.makeDaily(yesterday);
        const QByteArray settingsKept = f.readFile(f.iniPath());
        f.writeSettings("first_run_of_program=0\nweight_in_kg=71\nlanguage=1\n");
        TestWindow& w = f.openShown();
        addEntry(w, 0, "100");
        QTest::keyClick(&w.form, Qt::Key_H, Qt::ControlModifier);
        auto* history = w.form.findChild<HistoryWindow*>();
        QVERIFY(history && history->isVisible());
        QCOMPARE(history->dataButton()->text(), QString("Your data"));

        f.dialogs.choiceAnswers = {std::nullopt};  // cancelled: nothing happens
        history->findChild<QAction*>("HistoryRestoreBackup")->trigger();
        QCOMPARE(f.dialogs.offered.last(),
                 QStringList{QLocale(QLocale::English).toString(yesterday, QLocale::LongFormat)});
        QVERIFY(!w.form.reopenRequested());

        f.dialogs.choiceAnswers = {0};
        f.dialogs.confirmAnswers = {true};
        history->findChild<QAction*>("HistoryRestoreBackup")->trigger();
        QVERIFY(f.dialogs.questions.last().startsWith("Restore the backup of "));
        QVERIFY(w.form.reopenRequested());
        QTRY_VERIFY(!w.form.isVisible());
        QCOMPARE(f.readFile(f.iniPath()), settingsKept);
        QVERIFY(!QFileInfo::exists(journalDay(f, QDate::currentDate())));
        const std::vector<backup::Backups::Backup> list = backups.list();
        QCOMPARE(list.size(), std::size_t(2));
        QVERIFY(list[0].beforeReplace);
        const QString before = backups.folder() + "/" + list[0].name;
        QVERIFY(f.readFile(before + "/Tolvari.ini").contains("weight_in_kg=71"));
        QCOMPARE(platform::loadLines(
                     before + "/journal/" + QDate::currentDate().toString("yyyy-MM-dd") + ".cal", "UTF-8")
                     .size(),
                 1);
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    // Moving house: "Export all data…" on one computer, "Import all data…" on the other. A file of another
    // kind, or one cut short, is refused and changes nothing; a whole one replaces the settings, the
    // catalogues and the journal, what they held kept as a backup, and the window opens again on them.
    void movingHouse()
    {
        FormFixture from;
        from.writeCatalogue("en", foods);
        from.writeSettings("first_run_of_program=0\nweight_in_kg=70\nlanguage=1\n");
        TestWindow& old = from.openShown();
        addEntry(old, 0, "150");
        QTest::keyClick(&old.form, Qt::Key_H, Qt::ControlModifier);
        from.dialogs.fileAnswers = {from.dir.filePath("everything")};
        old.form.findChild<QAction*>("HistoryExportAll")->trigger();
        const QString moved = from.dir.filePath("everything.tolvari");
        QCOMPARE(from.dialogs.messages.last(),
                 "All your data was saved to\n" + QDir::toNativeSeparators(moved));
        QCOMPARE(modeOf(moved), 0600);

        FormFixture to;
        to.writeCatalogue("en", "Pear;57;;;;");
        to.writeSettings("first_run_of_program=0\nweight_in_kg=80\nlanguage=1\n");
        TestWindow& w = to.openShown();
        QTest::keyClick(&w.form, Qt::Key_H, Qt::ControlModifier);
        QAction* import = w.form.findChild<QAction*>("HistoryImportAll");
        const QByteArray whole = from.readFile(moved);
        to.writeFile(to.dir.filePath("notes.tolvari"), "Pear;57;;;;");
        to.writeFile(to.dir.filePath("cut.tolvari"), whole.left(whole.size() / 2));
        for (const char* refused : {"notes.tolvari", "cut.tolvari"}) {
            to.dialogs.fileAnswers = {to.dir.filePath(refused)};
            import->trigger();
            QVERIFY2(to.dialogs.messages.last().endsWith("\nNothing was changed."),
                     qPrintable(to.dialogs.messages.last()));
        }
        QVERIFY(to.readFile(to.cataloguePath("en")).endsWith("Pear;57;;;;"));
        QVERIFY(!QFileInfo::exists(to.dir.filePath("backups/.importing")));

        to.writeFile(to.dir.filePath("moved.tolvari"), whole);
        to.dialogs.fileAnswers = {to.dir.filePath("moved.tolvari")};
        to.dialogs.confirmAnswers = {true};
        import->trigger();
        QVERIFY(w.form.reopenRequested());
        QTRY_VERIFY(!w.form.isVisible());
        QCOMPARE(to.readFile(to.cataloguePath("en")), from.readFile(from.cataloguePath("en")));
        QVERIFY(to.readFile(to.iniPath()).contains("weight_in_kg=70"));
        QCOMPARE(to.readFile(journalDay(to, QDate::currentDate())),
                 from.readFile(journalDay(from, QDate::currentDate())));
        const std::vector<backup::Backups::Backup> kept =
            backup::Backups(backup::DataFiles(to.dir.path(), "Tolvari")).list();
        QCOMPARE(kept.size(), std::size_t(1));
        QVERIFY(to.readFile(to.dir.filePath("backups/" + kept[0].name + "/Tolvari_en.txt"))
                    .endsWith("Pear;57;;;;"));
    }

    // The History window, opened by Ctrl+H: bars where the journal has days, gaps elsewhere, drawn in each
    // language at its smallest size; a day opened from the table goes into the meal list; the range exports.
    void theHistoryWindow_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        // clang-format off
        QTest::newRow("English") << 1 << "Tolvari – history";
        QTest::newRow("Russian") << 2 << "Tolvari – история";
        QTest::newRow("Lithuanian") << 3 << "Tolvari – istorija";
        // clang-format on
    }
    void theHistoryWindow()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        FormFixture f;
        for (const char* suffix : {"en", "ru", "lt"})
            f.writeCatalogue(suffix, foods);
        f.writeSettings(QString("first_run_of_program=0\nactivity_type=9\n"
                                "calories_per_day_to_maintain_your_weight=2000\nlanguage=%1\n")
                            .arg(language)
                            .toLatin1());
        TestWindow& w = f.openShown();
        const QDate today = QDate::currentDate();
        QDate clock = today.addDays(-3);
        w.form.setClock([&] { return clock; });
        addEntry(w, 1, "500");  // 1325 kcal, three days ago
        clock = today;
        w.ClearButton->click();
        addEntry(w, 0, "100");  // 52 kcal today

        QTest::keyClick(&w.form, Qt::Key_H, Qt::ControlModifier);
        auto* history = w.form.findChild<HistoryWindow*>();
        QVERIFY(history && history->isVisible());
        QCOMPARE(history->windowTitle(), title);
        history->resize(history->minimumSize());
        QCoreApplication::processEvents();
        HistoryChart* chart = history->chart();
        const QImage image = chart->grab().toImage();
        // A week: days 3 and 6 of the range have bars, coloured as the day's colour box was (1325 of 2000
        // is yellow, 52 red); the rest are gaps.
        for (int d = 0; d < 7; ++d)
            QCOMPARE(chart->barOf(d).isEmpty(), d != 3 && d != 6);
        QCOMPARE(image.pixelColor(chart->barOf(3).center()), QColor(0xFF, 0xFF, 0x00));
        QCOMPARE(image.pixelColor(chart->barOf(6).center()), QColor(0xFF, 0x00, 0x00));
        QVERIFY(chart->barOf(3).height() > 10 * chart->barOf(6).height());
        QCOMPARE(history->table()->rowCount(), 2);  // newest first
        QCOMPARE(history->table()->item(0, 1)->text(), QString("52"));
        QCOMPARE(history->table()->item(1, 1)->text(), QString("1325"));
        QVERIFY(history->averages()->text().contains("689"));  // (1325 + 52) / 2, half to even

        // A day from the table into the meal list.
        history->table()->setCurrentCell(1, 0);
        emit history->table()->cellActivated(1, 0);
        QCOMPARE(history->dayTable()->rowCount(), 1);
        history->addDayButton()->click();
        QCOMPARE(w.SelectedProductsListStringGrid->rowCount(), 2);
        history->table()->setCurrentCell(0, 0);
        emit history->table()->cellActivated(0, 0);  // today's rows are in the list already
        QVERIFY(!history->addDayButton()->isEnabled());
        QCOMPARE(w.SelectedProductsListStringGrid->cell(0, 1), QString("Bread"));

        // The range exported: the days, a blank line, the meal rows.
        f.dialogs.fileAnswers = {f.dir.filePath("week")};
        history->exportRange();
        const QStringList csv = platform::loadLines(f.dir.filePath("week.csv"), "UTF-8");
        QVERIFY(csv.first().startsWith("date,total_kcal,need_kcal,weight_kg,"));
        // Today has the day added too; the catalogue has the foods, with no nutrients.
        QVERIFY(csv.contains(today.toString(Qt::ISODate) + ",1377,2000,70,,,0.0,0.0,0.0"));
        QVERIFY(csv.contains(QString()));
        const QString bread = today.addDays(-3).toString(Qt::ISODate) + ",Bread,";
        QVERIFY(std::any_of(csv.begin(), csv.end(), [&](const QString& line) {
            return line.startsWith(bread) && line.endsWith(",265,500,1325,0.0,0.0,0.0");
        }));

        // Given the same name again, the export asks before it replaces the file; No keeps it.
        f.writeFile(f.dir.filePath("week.csv"), "mine");
        f.dialogs.fileAnswers = {f.dir.filePath("week")};
        f.dialogs.confirmAnswers = {false};
        const int asked = f.dialogs.questions.size();
        history->exportRange();
        QCOMPARE(f.dialogs.questions.size(), asked + 1);
        QVERIFY(f.dialogs.questions.last().contains(f.dir.filePath("week.csv")));
        QCOMPARE(f.readFile(f.dir.filePath("week.csv")), QByteArray("mine"));
    }
};

QTEST_MAIN(TestJournalForm)
#include "test_journal_form.moc"
