/*
 * Opens the application's window on a settings file and a food catalogue in the fixture's folder,
 * then checks what it shows, what it holds in memory and which bytes it leaves on disk at close.
 * Each test builds its own FormFixture, so no state passes between tests, and a file has to be in
 * place before the step that reads it. Widgets are read directly, inner values through Probe, and
 * messages, questions and scripted answers through f.dialogs. A slot ending in _data supplies rows
 * to the slot of the same name, which runs once for each row.
 */
#include <unistd.h>
#include <QDateTime>
#include <QFileInfo>
#include <QHeaderView>
#include <QTest>

#include "support/form_fixture.h"

namespace {

// Deliberately out of order and in mixed case: a case-sensitive sort would give Banana, Cherry,
// apple, so the expected apple, Banana, Cherry proves that case is ignored. There is no line end
// after the last row, because one would add an empty product.
const QString fruit = "Banana;89;1.1;0.3;22.8;\r\napple;52;0.3;0.2;13.8;\r\nCherry;63;1.1;0.2;16;";

}  // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void firstStartShowsThePersonalDataAndWritesFirstRunAtClose()
    {
        FormFixture f;
        f.writeCatalogue("en", fruit);
        TestWindow& w = f.openShown();
        QVERIFY(w.CalculateBMRPanel->isVisible());
        QVERIFY(!w.AddNewProductPanel->isVisible());
        // Focus may arrive only once events have been processed, so this check is retried instead
        // of made once.
        QTRY_COMPARE(QApplication::focusWidget(), w.AgeEdit);
        QCOMPARE(w.AgeEdit->text(), QString("40"));
        QCOMPARE(w.HeightEdit->text(), QString("170"));
        QCOMPARE(w.WeightEdit->text(), QString("70"));
        QVERIFY(w.MaleRadioButton->isChecked());
        QCOMPARE(Probe::firstRun(w), 0);
        QCOMPARE(w.LanguageComboBox->count(), 3);
        QCOMPARE(w.LanguageComboBox->currentText(), QString("English"));
        QCOMPARE(w.ProductKgEdit->text(), QString("0"));
        QCOMPARE(w.QuantityEdit->text(), QString("1"));
        QCOMPARE(w.TotalCaloriesColorBox->color(), 0xFF008000u);
        QCOMPARE(w.SelectedProductsListStringGrid->rowCount(), 0);
        QCOMPARE(w.SelectedProductsListStringGrid->columnCount(), 5);
        QVERIFY(!w.SelectedProductsListStringGrid->isColumnVisible(3));

        // The catalogue is sorted without regard to case, with its lower-case names in step.
        QCOMPARE(columnOf(w.ProductStringGrid, 0), (QStringList{"apple", "Banana", "Cherry"}));
        QCOMPARE(Probe::lowerNames(w), (QStringList{"apple", "banana", "cherry"}));
        QCOMPARE(w.ProductStringGrid->selected(), -1);
        QCOMPARE(Probe::fileName(w), f.cataloguePath("en"));
        QVERIFY(f.dialogs.messages.isEmpty());

        // From the defaults checked above, male, 40 years, 170 cm and 70 kg: (700 + 1062.5 - 195)
        // × 1.2 = 1881.
        QCOMPARE(Probe::need(w), 1881.0);
        QCOMPARE(w.MaintainYourWeightEdit->text(), QString("1881 kcalc (100 %)"));

        // The keys in the order the settings file has always had them.
        f.writeCatalogue("ru", "Яблоко;52;;;;");
        // The list index is one below the stored language number, so index 1 is written as
        // language=2. The Russian catalogue has to exist before this switch.
        w.LanguageComboBox->setCurrentIndex(1);
        QVERIFY(f.close());
        // The whole file is compared, so an extra key fails the test too: age, height and weight
        // still have their defaults and are left out.
        QCOMPARE(f.readFile(f.iniPath()), QByteArray("[Calories]\nfirst_run_of_program=0\nlanguage=2\n"
                                                     "calories_per_day_to_maintain_your_weight=1881\n"));

        FormFixture* again = &f;  // the next start shows the panel hidden, the focus in the search edit
        // The same fixture means the same folder, so this start reads the first_run_of_program=0
        // that the close above wrote.
        TestWindow& next = again->openShown();
        QVERIFY(!next.CalculateBMRPanel->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), next.SearchEdit);
    }

    void settingsWithOddValues_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("gender");
        QTest::addColumn<QString>("ageText");
        // Empty means that the odd line must still be in the file after the close; otherwise this
        // is the line that must have replaced it.
        QTest::addColumn<QByteArray>("writtenAtClose");
        // clang-format off
        QTest::newRow("garbage age keeps the default") << QByteArray("first_run_of_program=0\nage_in_years=abc\n") << 1 << 1 << "40" << QByteArray();
        QTest::newRow("hex language") << QByteArray("first_run_of_program=0\nlanguage=0x2\n") << 2 << 1 << "40" << QByteArray();
        QTest::newRow("dollar hex language") << QByteArray("first_run_of_program=0\nlanguage=$3\n") << 3 << 1 << "40" << QByteArray();
        QTest::newRow("gender 5 becomes female") << QByteArray("first_run_of_program=0\ngender=5\n") << 1 << 2 << "40" << QByteArray("gender=2\n");
        QTest::newRow("gender 0 becomes female") << QByteArray("first_run_of_program=0\ngender=0\n") << 1 << 2 << "40" << QByteArray("gender=2\n");
        // The lowest int is written as a subtraction because 2147483648 does not fit an int: the
        // plain literal would have a wider type than the column's int.
        QTest::newRow("lowest language") << QByteArray("first_run_of_program=0\nlanguage=-2147483648\n") << -2147483647 - 1 << 1 << "40" << QByteArray();
        QTest::newRow("fractional age") << QByteArray("first_run_of_program=0\nage_in_years=39.5\n") << 1 << 1 << "39.5" << QByteArray();
        // clang-format on
    }
    void settingsWithOddValues()
    {
        QFETCH(QByteArray, settings);
        QFETCH(int, language);
        QFETCH(int, gender);
        QFETCH(QString, ageText);
        QFETCH(QByteArray, writtenAtClose);
        FormFixture f;
        for (const char* suffix : {"en", "ru", "lt"})
            f.writeCatalogue(suffix, "x;1;");
        f.writeSettings(settings);
        TestWindow& w = f.open();
        QCOMPARE(Probe::language(w), language);
        // Languages 1 to 3 select indexes 0 to 2 and other numbers select nothing. The range is
        // tested first, so 1 is not subtracted from the lowest int, which would overflow.
        QCOMPARE(w.LanguageComboBox->currentIndex(), language >= 1 && language <= 3 ? language - 1 : -1);
        QCOMPARE(Probe::gender(w), gender);
        QCOMPARE(w.FemaleRadioButton->isChecked(), gender == 2);
        QCOMPARE(w.AgeEdit->text(), ageText);
        QVERIFY(f.close());
        // An unreadable entry is rewritten only when the value in memory differs from its default.
        const QByteArray after = f.readFile(f.iniPath());
        // value(1) is the second line of the settings, the odd entry, so each row must keep
        // first_run_of_program on its first line. For gender=5 the old line must be gone, for
        // language=0x2 it must remain.
        QCOMPARE(after.contains(settings.split('\n').value(1) + "\n"), writtenAtClose.isEmpty());
        if (!writtenAtClose.isEmpty())
            QVERIFY(after.contains(writtenAtClose));
    }

    void closingWithNothingChangedWritesNothing()
    {
        FormFixture f;
        f.writeCatalogue("en", fruit);
        // The stored need equals the one calculated from the default personal data, so the close
        // finds no difference to write. The comment line would reveal a file built anew from its
        // keys.
        f.writeSettings("first_run_of_program=0\ncalories_per_day_to_maintain_your_weight=1881\n; kept\n");
        const QByteArray before = f.readFile(f.iniPath());
        const QDateTime stamp = QFileInfo(f.iniPath()).lastModified();
        f.open();
        // Lets the clock move on from the recorded time, so that a rewrite with identical bytes
        // would still show in lastModified.
        QTest::qWait(20);
        QVERIFY(f.close());
        QCOMPARE(f.readFile(f.iniPath()), before);
        QCOMPARE(QFileInfo(f.iniPath()).lastModified(), stamp);
    }

    void decimalCommaLocale()
    {
        // Declared before the fixture so that it is in place when the window opens; C++ destroys
        // locals in reverse order, so it also outlasts the fixture.
        const LocaleScope localeScope("lt_LT");
        FormFixture f;
        f.writeCatalogue("en", "Kefyras;52.5;3,4;;;\r\nObuoliai;52;;;;");
        f.writeSettings(
            "first_run_of_program=0\nweight_in_kg=72,5\nheight_in_cm=180.5\ncalories_per_day_to_maintain_"
            "your_weight=1990\n");
        const QByteArray before = f.readFile(f.iniPath());
        TestWindow& w = f.open();
        QCOMPARE(w.WeightEdit->text(), QString("72,5"));
        QCOMPARE(Probe::weight(w), 72.5);
        QCOMPARE(w.HeightEdit->text(), QString("180,5"));                  // a point is read in every locale
        QCOMPARE(w.ProductStringGrid->cell(1, 0), QString("52.5"));        // catalogue texts stay as written
        // (725 + 1128.125 - 195) × 1.2 = 1989.75, rounded to 1990; at 52.5 kcal per 100 g that is
        // 3790 g. A wrong reading of either the comma or the point would change this amount.
        QCOMPARE(w.ProductStringGrid->cell(5, 0), QString("3 kg 790 g"));  // need 1990 from 72.5 kg, 180.5 cm
        QVERIFY(f.close());
        QCOMPARE(f.readFile(f.iniPath()), before);
    }

    void nameColumnWidthIsStoredAtClose()
    {
        FormFixture f;
        f.writeSettings("first_run_of_program=0\nproduct_name_list_column_width=180\n");
        TestWindow& w = f.open();
        // No catalogue was written, so opening has reported a missing file; that message is not
        // the subject here.
        f.dialogs.messages.clear();
        QCOMPARE(w.ProductStringGrid->columnWidth(0), 180);
        QCOMPARE(w.ProductStringGrid->columnWidth(5), 200);
        QVERIFY(!w.ProductStringGrid->isColumnVisible(1));
        w.ProductStringGrid->horizontalHeader()->resizeSection(0, 300);
        QVERIFY(f.close());
        QVERIFY(f.readFile(f.iniPath()).contains("product_name_list_column_width=300\n"));
    }

    void catalogueFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("perDay");
        // The UTF-8 byte order mark. It decides how the names are decoded: the last row leaves it
        // out and has its single byte E9 read as é.
        const QByteArray bom("\xEF\xBB\xBF");
        // clang-format off
        QTest::newRow("empty file") << QByteArray() << QStringList() << QStringList();
        QTest::newRow("mark only") << bom << QStringList() << QStringList();
        // The text after the final line end counts as a product with an empty name, which sorts
        // first and, having no calories, is unlimited. For 2000 kcal, 400 kcal per 100 g gives 500
        // g and 100 gives 2 kg; whole kilograms keep a trailing space.
        QTest::newRow("final CR LF gives an empty first row") << bom + "b;100;\r\na;400;\r\n" << QStringList{"", "a", "b"} << QStringList{"unlimited", "500 g", "2 kg "};
        // A number counts only when a semicolon closes it. Were 52 accepted, the amount would be
        // about 3.8 kg, not unlimited.
        QTest::newRow("name and number without second ;") << bom + "Apple;52" << QStringList{"Apple"} << QStringList{"unlimited"};
        QTest::newRow("same name twice") << bom + "a;1;\na;1;" << QStringList{"a", "a"} << QStringList{"200 kg ", "200 kg "};
        QTest::newRow("legacy code page without mark") << QByteArray("Caf\xE9;400;") << QStringList{"Café"} << QStringList{"500 g"};
        // clang-format on
    }
    void catalogueFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, names);
        QFETCH(QStringList, perDay);
        FormFixture f;
        // An activity outside the list keeps the stored need, so the amounts below are for 2000 kcal.
        f.writeSettings(
            "first_run_of_program=0\nactivity_type=9\ncalories_per_day_to_maintain_your_weight=2000\n");
        // Written as raw bytes, since each row decides for itself whether the mark is there.
        f.writeFile(f.cataloguePath("en"), bytes);
        TestWindow& w = f.open();
        QVERIFY(f.dialogs.messages.isEmpty());
        QCOMPARE(columnOf(w.ProductStringGrid, 0), names);
        QCOMPARE(columnOf(w.ProductStringGrid, 5), perDay);
        QCOMPARE(Probe::lowerNames(w).size(), names.size());
        QVERIFY(f.close());
        QCOMPARE(f.readFile(f.cataloguePath("en")), bytes);  // unchanged catalogue, never written
    }

    void missingCatalogueIsReportedAndEmpty()
    {
        FormFixture f;
        f.writeSettings("first_run_of_program=0\n");
        TestWindow& w = f.open();
        QCOMPARE(f.dialogs.messages, QStringList{"Error: Unable to find file\n" + f.cataloguePath("en")});
        QCOMPARE(w.ProductStringGrid->rowCount(), 0);
        QVERIFY(Probe::lowerNames(w).isEmpty());
        // The path is kept although the file is missing, yet the close below must not create the
        // file.
        QCOMPARE(Probe::fileName(w), f.cataloguePath("en"));
        QVERIFY(f.close());
        QVERIFY(!QFile::exists(f.cataloguePath("en")));
    }

    void unknownLanguageLoadsNothing()
    {
        FormFixture f;
        TestWindow& w = f.open(fruit, "first_run_of_program=0\nlanguage=7\n", FormFixture::Show::No);
        QCOMPARE(w.LanguageComboBox->currentIndex(), -1);
        QCOMPARE(Probe::fileName(w), QString());
        // Language 7 has no catalogue path, so the message ends right after its line break. The
        // number itself is neither corrected nor dropped at close.
        QCOMPARE(f.dialogs.messages, QStringList{"Error: Unable to find file\n"});
        QCOMPARE(w.ProductStringGrid->rowCount(), 0);
        QVERIFY(f.close());
        QVERIFY(f.readFile(f.iniPath()).contains("language=7\n"));
    }

    void modifiedCatalogueIsSavedInGridOrder()
    {
        FormFixture f;
        f.writeSettings("first_run_of_program=0\n");
        // The added row has more fields than are saved: the name and four values come back, while
        // 5 and 6 are dropped.
        f.writeCatalogue("en", fruit + "\r\nx;1;2;3;4;5;6;");
        TestWindow& w = f.open();
        w.ProductStringGrid->setCell(0, 0, "Apple");
        // An unchanged catalogue is not written at close, so the test sets the mark itself after
        // changing the cell directly.
        Probe::markChanged(w);
        QVERIFY(f.close());
        // The mark must stay a literal of its own: directly followed by the A of Apple, \xBF would
        // be read as one longer hex escape.
        QCOMPARE(f.readFile(f.cataloguePath("en")),
                 QByteArray("\xEF\xBB\xBF"
                            "Apple;52;0.3;0.2;13.8;\r\nBanana;89;1.1;0.3;22.8;\r\n"
                            "Cherry;63;1.1;0.2;16;\r\nx;1;2;3;4;"));
        QVERIFY(!Probe::modified(w));
    }

    // A close that cannot write keeps the window and every unsaved change; a later close tries again.
    void failedWritesKeepTheWindowOpen_data()
    {
        QTest::addColumn<QString>("blocked");
        // clang-format off
        QTest::newRow("settings") << "ini";
        QTest::newRow("catalogue") << "catalogue";
        // clang-format on
    }
    void failedWritesKeepTheWindowOpen()
    {
        QFETCH(QString, blocked);
        FormFixture f;
        f.writeCatalogue("en", fruit);
        const QString target = blocked == "ini" ? f.iniPath() : f.cataloguePath("en");
        // Gives the close a settings change to write, 1 becoming 0, before it reaches the blocked
        // catalogue; the check further down relies on that order.
        if (blocked == "catalogue")
            f.writeSettings("first_run_of_program=1\n");
        TestWindow& w = f.openShown();
        Probe::markChanged(w);
        if (blocked == "catalogue")
            QVERIFY(QFile::remove(target));
        // The file must be gone before the folder can take its name. A folder there makes the
        // write fail even for a user whom file permissions do not stop.
        QVERIFY(QDir(f.dir.path()).mkdir(QFileInfo(target).fileName()));  // a folder in the file's place

        f.dialogs.confirmAnswers = {false};  // Enter: stay
        QVERIFY(!f.close());
        QVERIFY(w.form.isVisible());
        QCOMPARE(f.dialogs.questions,
                 QStringList{"Your changes could not be saved. Close Tolvari without saving them?"});
        QCOMPARE(f.dialogs.presets, QList{ScriptedDialogs::Preset::No});
        QCOMPARE(f.dialogs.errors.size(), 1);
        if (blocked == "ini")
            QCOMPARE(f.dialogs.errors.first(), "Unable to write to " + f.iniPath());
        else
            QVERIFY(f.dialogs.errors.first().contains(target));
        // Holds in both rows: when the settings fail, the catalogue change must still be pending
        // for the next close.
        QVERIFY(Probe::modified(w));
        if (blocked == "catalogue")  // the settings written before the failure stay
            QVERIFY(f.readFile(f.iniPath()).contains("first_run_of_program=0"));

        QVERIFY(QDir(target).removeRecursively());
        QVERIFY(f.close());
        QVERIFY(!Probe::modified(w));
        // In the catalogue row the file had been deleted, so these rows can only have come from
        // the window's memory.
        QVERIFY(f.readFile(f.cataloguePath("en")).contains("Banana;89;"));
    }

    // Told that the close could not save, the user may leave anyway: a folder that cannot be written
    // must not trap them in the program.
    void aFailedCloseMayLeaveWithoutSaving()
    {
        FormFixture f;
        TestWindow& w = f.open(fruit, "first_run_of_program=1\n");
        Probe::markChanged(w);
        // The folder's name has to match the file name in iniPath(), or nothing would be blocked
        // and the close would succeed without a question.
        QVERIFY(QFile::remove(f.iniPath()) && QDir(f.dir.path()).mkdir("Tolvari.ini"));
        f.dialogs.confirmAnswers = {true};
        QVERIFY(f.close());
        QVERIFY(!w.form.isVisible());
        QCOMPARE(f.dialogs.errors, QStringList{"Unable to write to " + f.iniPath()});
        // A save would have put the rows in grid order with apple first, so finding Banana still
        // first shows that the catalogue was not rewritten.
        QCOMPARE(f.readFile(f.cataloguePath("en")), "\xEF\xBB\xBF" + fruit.toUtf8());  // nothing saved
    }
};

// The Q_OBJECT class is defined in a .cpp file, so the moc output has to be included here, after
// the class.
QTEST_MAIN(TestStartup)
#include "test_startup.moc"
