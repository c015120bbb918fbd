// Bad input through the real edits and files: nothing crashes, nothing on screen reads "nan" or "inf",
// no file is damaged, and each input gets the described message or default.

#include <QClipboard>
#include <QRegularExpression>
#include <QTest>

#include "support/form_fixture.h"

namespace {

// Fields end with a semicolon and lines are split by CR LF; the name comes first. The checks below
// count on exactly these two foods.
const QString fruit = "Banana;89;1.1;0.3;22.8;\r\nApple;52;0.3;0.2;13.8;";

// Every text the window shows: edits, labels, buttons, list entries and the grids' cells.
QStringList screenTexts(TestWindow& w)
{
    // findChildren also returns hidden widgets, so a bad number on a panel that is not open is
    // found too.
    QStringList texts;
    for (QLineEdit* e : w.form.findChildren<QLineEdit*>())
        texts << e->text();
    for (QLabel* l : w.form.findChildren<QLabel*>())
        texts << l->text();
    // The limits of 50 rows and 1000 characters a cell keep the search quick when a catalogue
    // holds a line of 100 MB.
    for (widgets::StringGrid* grid : w.form.findChildren<widgets::StringGrid*>())
        for (int r = 0; r < std::min(grid->rowCount(), 50); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                texts << grid->cell(c, r).left(1000);
    texts << QString::number(w.TotalCaloriesProgressBar->value());
    return texts;
}

}  // namespace

// One table of inputs feeds one test function. The kind picks the way in, and a new kind needs its
// own branch in badInput; after the branches, the same closing checks run for all the rows.
class TestBadInput : public QObject {
    Q_OBJECT
private slots:
    void badInput_data()
    {
        // The values of a row below are matched to these columns by position and type.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("expected");  // a message shown, or "=text" a control must show
        // A double ends at about 1.8e308, so a number of 400 digits is beyond it. As an age it
        // gives the same result as an empty text or "nan".
        const QByteArray nines(400, '9');
        // Personal data, typed or pasted; Enter computes.
        // clang-format off
        QTest::newRow("age empty") << "age" << QByteArray("") << "=2121 kcalc (100 %)";
        QTest::newRow("age only a point") << "age" << QByteArray(".") << "=2121 kcalc (100 %)";
        QTest::newRow("age 400 digits") << "age" << nines << "=2121 kcalc (100 %)";
        // This one is a finite double, unlike the 400 digits, and gives 1881, the figure the
        // window also shows when its settings file is garbage.
        QTest::newRow("age 1e308") << "age" << QByteArray("1e308") << "=1881 kcalc (100 %)";
        QTest::newRow("age nan") << "age" << QByteArray("nan") << "=2121 kcalc (100 %)";
        QTest::newRow("age inf") << "age" << QByteArray("inf") << "=2121 kcalc (100 %)";
        QTest::newRow("age two points") << "age" << QByteArray("12.5.6") << "=2121 kcalc (100 %)";
        QTest::newRow("height 1e308") << "height" << QByteArray("1e308") << "=1881 kcalc (100 %)";
        QTest::newRow("weight negative") << "weight" << QByteArray("-70") << "=201 kcalc (100 %)";
        // With a need of 0 there is nothing to take a percentage of, so the figure is left out
        // between the brackets. A division would put "inf" or "nan" there.
        QTest::newRow("need of zero") << "zero need" << QByteArray() << "=-500 kcalc (%)";
        // The meal entry.
        QTest::newRow("kilograms beyond 32 bits") << "kg" << QByteArray("99999999999") << "The weight of the product is too large: it must not exceed 2,147,483 kg 647 g";
        QTest::newRow("no weight") << "kg" << QByteArray("") << "The weigth of the product must be bigger than 0 grams";
        QTest::newRow("grams typed past three digits") << "typed grams" << QByteArray("10000") << "=100";
        // A quantity of 0 is taken as it is and gives 0 g, whereas a text that is no number, such
        // as the point in the next row, counts as 1 and leaves the 100 g unchanged.
        QTest::newRow("quantity 0") << "quantity" << QByteArray("0") << "=0 g";
        QTest::newRow("quantity only a point") << "quantity" << QByteArray(".") << "=100 g";
        // The limit in the message is 2,147,483,647 g, the largest signed 32-bit integer; 100 g
        // times 1e308 is far beyond it.
        QTest::newRow("quantity 1e308") << "quantity" << QByteArray("1e308") << "The weight of the product is too large: it must not exceed 2,147,483 kg 647 g";
        QTest::newRow("quantity 400 digits") << "quantity" << nines << "=100 g";
        // A new food.
        QTest::newRow("new food for 0 g") << "new grams" << QByteArray("0") << "The grams must be more than 0: the kcal are scaled to 100 g";
        // 1e-300 g is more than 0, but scaling 1e308 kcal from it to 100 g leaves the range of a
        // double, so it is refused with the same message as 0 g.
        QTest::newRow("new food of 1e308 kcal per 1e-300 g") << "new kcal" << QByteArray("1e308") << "The grams must be more than 0: the kcal are scaled to 100 g";
        // A semicolon and a line feed would split the food into other fields and lines in the
        // catalogue file. The whole paste is refused, not just those two characters, so the old
        // name stays.
        QTest::newRow("name with ; and a line feed pasted") << "pasted name" << QByteArray("Kiwi;\nGold") << "=Pear";
        QTest::newRow("search for a line feed") << "search" << QByteArray("\n") << "";
        QTest::newRow("search of 10000 letters") << "search" << QByteArray(10000, 'q') << "";
        // Catalogue files.
        QTest::newRow("catalogue not UTF-8") << "catalogue" << QByteArray("Caf\xE9;52;\xFF\xFE;") << "=Café";
        // The length is given because the text holds zero bytes, which would end it early: 2 bytes
        // of mark and 8 characters of 2 bytes make 18. The literal is split before the digits, or
        // "\0" and "6" would be read as one octal escape.
        QTest::newRow("catalogue UTF-16 with mark") << "catalogue" << QByteArray("\xFF\xFE" "K\0i\0w\0i\0;\0" "6\0" "1\0;\0", 18) << "=Kiwi";
        QTest::newRow("catalogue UTF-16 without mark") << "catalogue" << QByteArray("K\0i\0w\0i\0;\0" "6\0" "1\0;\0", 16) << "=Kiwi";
        QTest::newRow("catalogue kcal 1e308") << "catalogue" << QByteArray("Dense;1e308;") << "=Dense";
        // Smaller than the least normal double, about 2.2e-308 in size, yet the food has to stay
        // in the list.
        QTest::newRow("catalogue kcal tiny negative") << "catalogue" << QByteArray("Odd;-1e-320;") << "=Odd";
        QTest::newRow("catalogue line of 100 MB") << "catalogue" << QByteArray(100 << 20, 'x') + ";52;" << "";
        QTest::newRow("catalogue of binary garbage") << "catalogue" << QByteArray("\x00\x01\xC0\r\n\x80\x81;;", 10) << "";
        // Meal list files.
        QTest::newRow("meal list of huge energies") << "meal list" << QByteArray("a;1 g;1;1;1e308;\r\nb;1 g;1;1;1e308;") << "";
        QTest::newRow("meal list of binary garbage") << "meal list" << QByteArray("\xFE\xFF\x00\x00\x01;\xD8\x00", 8) << "";
        // Settings files.
        QTest::newRow("settings of binary garbage") << "settings" << QByteArray("\x00\xFF[Calories\n=\x01\x02", 16) << "=1881 kcalc (100 %)";
        QTest::newRow("settings of 1e308") << "settings" << QByteArray("[Calories]\nage_in_years=1e308\nweight_in_kg=1e308\n") << "=2000 kcalc (100 %)";
        // Gives the same need as a garbage file. In the age edit "nan" leads to 2121 instead, so
        // stored and entered values fall back differently.
        QTest::newRow("settings of nan and inf") << "settings" << QByteArray("[Calories]\nage_in_years=nan\nheight_in_cm=inf\nlanguage=inf\n") << "=1881 kcalc (100 %)";
        // clang-format on
    }
    void badInput()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, input);
        QFETCH(QString, expected);
        FormFixture f;
        // The files must be in place before open(), so that the window starts from them. The
        // catalogue and settings kinds then overwrite one of the two with the bad input.
        f.writeCatalogue("en", fruit);
        f.writeSettings("first_run_of_program=0\n");
        if (kind == "catalogue")
            f.writeFile(f.cataloguePath("en"), input);
        if (kind == "settings")
            f.writeFile(f.iniPath(), input);
        // Taken before the window opens, for the comparison after it has closed.
        const QByteArray catalogueBefore = f.readFile(f.cataloguePath("en"));
        TestWindow& w = f.open();
        const QString text = QString::fromUtf8(input);
        QString shown;  // the control whose text "=..." names
        if (kind == "age" || kind == "height" || kind == "weight") {
            widgets::Edit* edit = kind == "age" ? w.AgeEdit : kind == "height" ? w.HeightEdit : w.WeightEdit;
            edit->setText(text);  // as pasted or stored: the filter only guards typing
            QTest::keyClick(edit, Qt::Key_Return);
            shown = w.MaintainYourWeightEdit->text();
        } else if (kind == "zero need") {
            // These values bring the need to exactly 0. Adding 100 g of the first food then makes
            // the window relate eaten calories to that need, and the percentage label has to stay
            // empty.
            w.ActivityComboBox->setItemIndex(0);
            w.AgeEdit->setText("1");
            w.HeightEdit->setText("0");
            w.WeightEdit->setText("0");
            w.CalculateBMRButton->click();
            w.ProductStringGrid->setSelected(0);
            w.ProductGEdit->setText("100");
            w.AddProductButton->click();
            QCOMPARE(w.TotalCaloriesPercentLabel->text(), QString());
            shown = w.Lose05kgPerWeekEdit->text();
        } else if (kind == "kg" || kind == "quantity") {
            w.ProductStringGrid->setSelected(0);
            // In each kind the input decides alone: kilograms are tested with the grams empty, and
            // the quantity multiplies a plain 100 g.
            w.ProductKgEdit->setText(kind == "kg" ? text : "0");
            w.ProductGEdit->setText(kind == "kg" ? "" : "100");
            w.QuantityEdit->setText(kind == "quantity" ? text : "1");
            w.AddProductButton->click();
            // Where the entry was refused the list has no such row; its cell reads as empty, and
            // the row's expected message is compared instead.
            shown = w.SelectedProductsListStringGrid->cell(1, 0);
        } else if (kind == "typed grams") {
            w.ProductGEdit->clear();
            // Typed key by key, as the kinds above set their text directly. The first three
            // characters stay: "10000" leaves "100".
            QTest::keyClicks(w.ProductGEdit, text);
            shown = w.ProductGEdit->text();
        } else if (kind == "new grams" || kind == "new kcal") {
            w.MenuItemAddNewProduct->trigger();
            w.AddNewProductkcalEdit->setText(kind == "new kcal" ? text : "50");
            w.AddNewProductGramsEdit->setText(kind == "new kcal" ? "1e-300" : text);
            w.AddNewProductButton->click();
            // Still the two foods of the starting catalogue: a refused food must not be added.
            QCOMPARE(w.ProductStringGrid->rowCount(), 2);
        } else if (kind == "pasted name") {
            w.MenuItemAddNewProduct->trigger();
            // A known name is put in first, so a refused paste can be told from one that emptied
            // the edit.
            w.AddNewProductNameEdit->setText("Pear");
            QApplication::clipboard()->setText(text);
            w.AddNewProductNameEdit->paste();
            shown = w.AddNewProductNameEdit->text();
        } else if (kind == "search") {
            w.SearchEdit->setText(text);
            w.FindNextButton->click();
            // A search without a match must leave the grid with no row selected.
            QCOMPARE(w.ProductStringGrid->selected(), -1);
        } else if (kind == "catalogue") {
            shown = w.ProductStringGrid->rowCount() > 0 ? w.ProductStringGrid->cell(0, 0) : QString();
        } else if (kind == "meal list") {
            const QString path = f.dir.filePath("list.cal");
            f.writeFile(path, input);
            // The answer is queued before the menu item is triggered, because the file dialog is
            // asked for during that call.
            f.dialogs.fileAnswers.push_back(path);
            // In the row of huge energies two foods of 1e308 each add up to infinity, so the
            // totals are what the search for "inf" below is after.
            w.MenuItemLoadSelectedProductsList->trigger();
            QVERIFY(f.dialogs.messages.isEmpty());
        } else if (kind == "settings") {
            shown = w.MaintainYourWeightEdit->text();
        }

        // An expected message must be the one message shown, since the whole list is compared. A
        // row with an empty expectation relies on the checks that follow.
        if (expected.startsWith(u'='))
            QCOMPARE(shown, expected.mid(1));
        else if (!expected.isEmpty())
            QCOMPARE(f.dialogs.messages, QStringList{expected});
        QVERIFY(f.dialogs.errors.isEmpty());
        // The word boundaries leave "inf" inside a longer word alone. Being static, the pattern is
        // compiled once for all the rows.
        static const QRegularExpression numberTrouble(QStringLiteral("\\b(nan|inf)\\b"),
                                                      QRegularExpression::CaseInsensitiveOption);
        for (const QString& t : screenTexts(w))  // what was typed stays as typed; the rest is the program's
            QVERIFY2(t == text || !numberTrouble.match(t).hasMatch(), qPrintable(t.left(200)));
        // The window closes before the file is read again, so that whatever it writes on closing
        // is part of the comparison.
        QVERIFY(f.close());
        if (kind != "catalogue")  // an unchanged catalogue is never rewritten
            QCOMPARE(f.readFile(f.cataloguePath("en")), catalogueBefore);
    }
};

QTEST_MAIN(TestBadInput)
#include "test_bad_input.moc"
