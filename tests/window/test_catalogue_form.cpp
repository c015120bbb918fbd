/*
 * Drives the catalogue form through its own widgets and checks that the grid rows, the lower-cased
 * names used by the search, the modified state and the saved file stay in step. A test opens its
 * own FormFixture with catalogue text and settings, so nothing carries over from one test to the
 * next. Answers for dialogs are queued in f.dialogs before the action that asks, and Probe reads
 * form state that no widget shows. What was saved is read after f.close(), because closing writes
 * the catalogue. Grid cells are addressed by column first, then row.
 */
#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include "support/form_fixture.h"

namespace {

// Sorted rows, each name before the longer names it begins: 0 Apple, 1 APPLE JUICE, 2 Banana, 3 Pineapple,
// 4 Яблоко.
const QString foods =
    "Banana;89;1.1;0.3;22.8;\r\nApple;52;0.3;0.2;13.8;\r\nPineapple;50;;;;\r\n"
    "APPLE JUICE;46;;;;\r\nЯблоко;47;;;;";

}  // namespace

// QTest runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name without that ending, so the two must be renamed together, and the column names
// must match the QFETCH names.
class TestCatalogueForm : public QObject {
    Q_OBJECT
private slots:
    // The stored value is kcal * 100 / grams, rounded to a whole number: 100 kcal in 30 g give
    // 333.3, stored as 333.
    void newFoodIsScaledTo100g_data()
    {
        QTest::addColumn<QString>("kcal");
        QTest::addColumn<QString>("grams");
        QTest::addColumn<QString>("per100g");
        // clang-format off
        QTest::newRow("250 for 50 g") << "250" << "50" << "500";
        QTest::newRow("250 for 100 g") << "250" << "100" << "250";
        QTest::newRow("100 for 30 g") << "100" << "30" << "333";
        // Two halves are needed to pin the rounding to the even neighbour. Rounding halves up
        // would still turn 53.5 into 54, and rounding them down would still turn 52.5 into 52;
        // only half-to-even passes both rows.
        QTest::newRow("52.5 to even") << "52.5" << "100" << "52";
        QTest::newRow("53.5 to even") << "53.5" << "100" << "54";
        // Empty edits do not stop the food from being added. Empty grams count as 1, so 2 * 100 /
        // 1 = 200, and empty kcal count as 0.
        QTest::newRow("empty grams are 1 g") << "2" << "" << "200";
        QTest::newRow("empty kcal") << "" << "100" << "0";
        // clang-format on
    }
    void newFoodIsScaledTo100g()
    {
        QFETCH(QString, kcal);
        QFETCH(QString, grams);
        QFETCH(QString, per100g);
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings);
        w.MenuItemAddNewProduct->trigger();
        w.AddNewProductNameEdit->setText("Pear");
        w.AddNewProductkcalEdit->setText(kcal);
        w.AddNewProductGramsEdit->setText(grams);
        w.AddNewProductButton->click();
        // Row 5 is the first one after the five foods. A new food is appended and not sorted in,
        // or Pear would stand before Pineapple.
        QCOMPARE(w.ProductStringGrid->cell(1, 5), per100g);
    }

    // Enter leads from the name to the kcal and on to the grams, where it adds the food as the
    // button does. Banana is made the current food first, to show that adding does not replace it.
    void addingAFoodFromTheKeyboard()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings);
        w.ProductStringGrid->setSelected(2);  // Banana is the current food
        QCOMPARE(w.CurrentProductText->text(), QString("Banana"));
        w.MenuItemAddNewProduct->trigger();
        QVERIFY(w.AddNewProductPanel->isVisible());
        // Focus can change later than the call that asks for it, so the focus checks poll until it
        // arrives.
        QTRY_COMPARE(QApplication::focusWidget(), w.AddNewProductNameEdit);
        // A value other than 0 has to be there beforehand, or the check after Enter could not tell
        // a reset from an edit left alone.
        w.AddNewProductkcalEdit->setText("99");
        QTest::keyClicks(w.AddNewProductNameEdit, "Kiwi; gold");  // no ";" in a stored name
        QTest::keyClick(w.AddNewProductNameEdit, Qt::Key_Return);
        QCOMPARE(w.AddNewProductkcalEdit->text(), QString("0"));  // Enter replaces the kcal
        QTRY_COMPARE(QApplication::focusWidget(), w.AddNewProductkcalEdit);
        QTest::keyClicks(w.AddNewProductkcalEdit, "61");
        QTest::keyClick(w.AddNewProductkcalEdit, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), w.AddNewProductGramsEdit);
        w.ProteinEdit->setText("1.1");
        QTest::keyClick(w.AddNewProductGramsEdit, Qt::Key_Return);

        widgets::StringGrid* grid = w.ProductStringGrid;
        QCOMPARE(grid->rowCount(), 6);
        QCOMPARE(grid->cell(0, 5), QString("Kiwi gold"));
        QCOMPARE(grid->cell(1, 5), QString("61"));
        QCOMPARE(grid->cell(2, 5), QString("1.1"));
        // The amount that covers the daily need is worked out for the new row too: 2000 * 100 / 61
        // = 3278.7 g, rounded to 3279 g.
        QCOMPARE(grid->cell(5, 5), QString("3 kg 279 g"));
        // Adding selects the new row from code, with the select-cell reaction detached for that
        // moment. The selection therefore moves to row 5 while the current food stays.
        QCOMPARE(grid->selected(), 5);
        QCOMPARE(w.CurrentProductText->text(), QString("Banana"));  // no select-cell reaction
        QVERIFY(!w.AddNewProductPanel->isVisible());
        QCOMPARE(w.AddNewProductNameEdit->text(), QString());
        QCOMPARE(w.AddNewProductGramsEdit->text(), QString("100"));
        QCOMPARE(w.ProteinEdit->text(), QString("1.1"));  // carried over to the next food
        QCOMPARE(Probe::lowerNames(w).last(), QString("kiwi gold"));
        QVERIFY(Probe::modified(w));

        grid->setSelected(0);  // select-cell is bound again
        QCOMPARE(w.CurrentProductText->text(), QString("Apple"));
        QVERIFY(f.close());
        // The food is written as the last line, with no line break after it, and its empty fields
        // keep their semicolons so that the columns still line up.
        QVERIFY(f.readFile(f.cataloguePath("en")).endsWith("\r\nKiwi gold;61;1.1;;;"));
    }

    // Scaling to 100 g divides by the grams, so 0 is refused before anything changes. The refusal
    // has to leave the grid, the search names, the modified state and the select-cell binding as
    // they were.
    void zeroGramsAddNothing()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings);
        w.MenuItemAddNewProduct->trigger();
        w.AddNewProductNameEdit->setText("Air");
        w.AddNewProductkcalEdit->setText("10");
        w.AddNewProductGramsEdit->setText("0");
        w.AddNewProductButton->click();
        QCOMPARE(f.dialogs.messages,
                 QStringList{"The grams must be more than 0: the kcal are scaled to 100 g"});
        QCOMPARE(w.ProductStringGrid->rowCount(), 5);
        QCOMPARE(Probe::lowerNames(w).size(), 5);
        // The panel stays open after the refusal, so the grams can be corrected without typing the
        // rest again.
        QVERIFY(w.AddNewProductPanel->isVisible());
        QVERIFY(!Probe::modified(w));
        w.ProductStringGrid->setSelected(1);
        QCOMPARE(w.CurrentProductText->text(), QString("APPLE JUICE"));  // select-cell still bound
        w.CancelAddProductButton->click();
        QVERIFY(!w.AddNewProductPanel->isVisible());
        // Cancel hides the panel but does not clear it, unlike a successful add, which empties the
        // name.
        QCOMPARE(w.AddNewProductNameEdit->text(), QString("Air"));
    }

    // After a delete the selection keeps its row number, so the food that moved up is selected. At
    // the end of the list it goes one row up (4 becomes 3), and with no food left it becomes -1.
    void deleting_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("selectedAfter");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("middle food") << 5 << 2 << true << QStringList{"Apple", "APPLE JUICE", "Pineapple", "Яблоко"} << 2 << "";
        QTest::newRow("last food") << 5 << 4 << true << QStringList{"Apple", "APPLE JUICE", "Banana", "Pineapple"} << 3 << "";
        QTest::newRow("answer no") << 5 << 2 << false << QStringList{"Apple", "APPLE JUICE", "Banana", "Pineapple", "Яблоко"} << 2 << "";
        // A yes with no row selected deletes nothing and brings a message, but only when there are
        // foods to choose from: the empty catalogue below gives the same answer and expects no
        // message.
        QTest::newRow("none selected") << 5 << -1 << true << QStringList{"Apple", "APPLE JUICE", "Banana", "Pineapple", "Яблоко"} << -1 << "Please select the product for deletion";
        QTest::newRow("only food") << 1 << 0 << true << QStringList() << -1 << "";
        QTest::newRow("empty catalogue") << 0 << -1 << true << QStringList() << -1 << "";
        // clang-format on
    }
    void deleting()
    {
        QFETCH(int, rows);
        QFETCH(int, selected);
        QFETCH(bool, yes);
        QFETCH(QStringList, after);
        QFETCH(int, selectedAfter);
        QFETCH(QString, message);
        FormFixture f;
        // The first rows of the sorted foods.
        const QStringList lines = QStringList{"Apple;52;0.3;0.2;13.8;", "APPLE JUICE;46;;;;",
                                              "Banana;89;1.1;0.3;22.8;", "Pineapple;50;;;;", "Яблоко;47;;;;"}
                                      .first(rows);
        // Only as many foods as the data row asks for are loaded. They are already in sorted
        // order, so the row numbers in the table hold.
        TestWindow& w = f.open(lines.join("\r\n"), need2000Settings);
        widgets::StringGrid* grid = w.ProductStringGrid;
        QCOMPARE(grid->rowCount(), rows);
        grid->setSelected(selected);
        // The name is read before the action, because afterwards the same row holds another food
        // or none.
        const QString name = selected >= 0 ? grid->cell(0, selected) : QString();
        f.dialogs.confirmAnswers.push_back(yes);
        w.MenuItemDeleteSelectedProduct->trigger();
        // The question is asked in all the data rows, also with nothing selected, where the name
        // in it is empty.
        QCOMPARE(f.dialogs.questions, QStringList{"Do you realy want to delete\n" + name + "\n?"});
        QCOMPARE(columnOf(grid), after);
        QCOMPARE(grid->selected(), selectedAfter);
        QCOMPARE(f.dialogs.messages, message.isEmpty() ? QStringList() : QStringList{message});
        // The grid and the search names are parallel lists. A delete that missed one of them would
        // make later searches land on the wrong row.
        QCOMPARE(Probe::lowerNames(w).size(), grid->rowCount());
        QCOMPARE(Probe::modified(w), yes && selected >= 0);
        if (selectedAfter >= 0 && yes)  // the search still finds each name at its row
            QCOMPARE(Probe::lowerNames(w).at(selectedAfter), after.at(selectedAfter).toLower());
    }

    // An in-place edit that is cancelled changes nothing, not even the file at close; one still open at
    // close keeps what was typed, as leaving the cell would.
    void cancelledAndOpenEdits_data()
    {
        QTest::addColumn<bool>("cancel");
        // clang-format off
        QTest::newRow("Escape") << true;
        QTest::newRow("still open at close") << false;
        // clang-format on
    }
    void cancelledAndOpenEdits()
    {
        QFETCH(bool, cancel);
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings);
        // The bytes on disk before the edit are kept, so that the cancelled case can be compared
        // in full and not just searched for Banana.
        const QByteArray before = f.readFile(f.cataloguePath("en"));
        widgets::StringGrid* grid = w.ProductStringGrid;
        grid->setSelected(2);
        // The grid is read-only until this action, so F2 opens a cell editor only after it.
        w.MenuItemEditProduct->trigger();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F2);
        // Qt makes the cell editor a child of the viewport and only while a cell is being edited,
        // so it can be looked up only after F2.
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "Plantain");
        if (cancel) {
            QTest::keyClick(editor, Qt::Key_Escape);
            // The form may leave its editing state a little after the key press, so this waits for
            // it.
            QTRY_VERIFY(!Probe::editing(w));
            QCOMPARE(grid->cell(0, 2), QString("Banana"));
            QVERIFY(!Probe::modified(w));
        }
        // In the second case the editor is still open here and Return was never pressed: closing
        // the form alone has to commit Plantain before the file is written.
        QVERIFY(f.close());
        if (cancel)
            QCOMPARE(f.readFile(f.cataloguePath("en")), before);  // not even rewritten
        else
            QVERIFY(f.readFile(f.cataloguePath("en")).contains("\nPlantain;89;1.1;0.3;22.8;\r\n"));
    }

    // The grid does not find rows by typing into it (the search edit does), and a name refuses ";" and
    // line breaks with a word why.
    void typingIntoTheGridAndRefusedCharacters()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings);
        widgets::StringGrid* grid = w.ProductStringGrid;
        grid->setSelected(0);
        grid->setFocus();
        // Item views in Qt search by typed letters on their own, which would move the selection to
        // Banana in row 2.
        QTest::keyClicks(grid, "ban");
        QCOMPARE(grid->selected(), 0);
        QCOMPARE(QApplication::focusWidget(), grid);

        w.MenuItemAddNewProduct->trigger();
        // The semicolon separates the fields in the catalogue file, so a name holding one would be
        // read back as two fields.
        QTest::keyClicks(w.AddNewProductNameEdit, "Kiwi;");
        QCOMPARE(w.AddNewProductNameEdit->text(), QString("Kiwi"));
        QCOMPARE(QToolTip::text(), QString("A name cannot contain \";\" or a line break"));
    }

    // A match is scrolled into view also when it is the row already selected.
    void theMatchIsAlwaysInView()
    {
        // 200 foods push the match far below the visible rows. The numbers are padded with zeros
        // (Food 007), so sorting as text keeps them in order and Zucchini comes last, in row 200.
        QString many;
        for (int i = 0; i < 200; ++i)
            many += QString("Food %1;100;;;;\r\n").arg(i, 3, 10, QChar('0'));
        FormFixture f;
        TestWindow& w = f.open(many + "Zucchini;17;;;;", need2000Settings);
        widgets::StringGrid* grid = w.ProductStringGrid;
        // visualRect gives the cell in viewport coordinates, so a row scrolled out of sight does
        // not meet the viewport's rectangle.
        const auto inView = [grid](int row) {
            return grid->viewport()->rect().intersects(grid->visualRect(grid->model()->index(row, 0)));
        };
        QTest::keyClicks(w.SearchEdit, "zuc");
        QCOMPARE(grid->selected(), 200);
        QVERIFY(inView(200));
        // Scrolling leaves the selection at row 200. The next search therefore changes no
        // selection, and the view has to be scrolled by the search itself.
        grid->scrollToTop();
        QVERIFY(!inView(200));
        QTest::keyClicks(w.SearchEdit, "c");  // the same row matches
        QVERIFY(inView(200));
        grid->scrollToTop();
        QTest::keyClick(w.SearchEdit, Qt::Key_Return);
        QVERIFY(inView(200));
    }

    // Choosing "Edit product" permits one cell edit, after which the grid is read-only again. The
    // test changes a kcal value and then a name, as the first must reach the amount column and the
    // second the search names.
    void editingACellInPlace()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings);
        widgets::StringGrid* grid = w.ProductStringGrid;
        w.KgKcalSwitch->click();  // show the kcal column
        grid->setSelected(2);
        w.MenuItemEditProduct->trigger();
        QVERIFY(Probe::editing(w));
        QVERIFY(!grid->isReadOnly());
        // This marker would be overwritten by the select-cell reaction, so finding it unchanged
        // proves that the reaction did not run.
        w.CurrentProductText->setText("before");
        grid->setSelected(1);  // choosing a cell while editing keeps the focus and the current food
        QCOMPARE(w.CurrentProductText->text(), QString("before"));

        // Start the cell edit with a click on the cell and F2.
        const auto editCell = [grid](int column, int row) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(row, column)).center());
            QTest::keyClick(grid, Qt::Key_F2);
        };
        editCell(1, 1);
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "1;00");  // no ";" in a stored cell
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!Probe::editing(w));
        QVERIFY(grid->isReadOnly());
        QVERIFY(Probe::modified(w));
        QCOMPARE(grid->cell(1, 1), QString("100"));
        // With a need of 2000, 100 kcal per 100 g give 2000 * 100 / 100 = 2000 g. Even kilograms
        // are shown without a gram part, but the space after "kg" stays.
        QCOMPARE(grid->cell(5, 1), QString("2 kg "));  // the amount follows the new kcal

        w.MenuItemEditProduct->trigger();  // one edit per "Edit product": rename APPLE JUICE
        editCell(0, 1);
        // The first editor belonged to the finished edit, so the pointer has to be fetched again.
        editor = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "Quince");
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!Probe::editing(w));
        QCOMPARE(Probe::lowerNames(w).at(1), QString("quince"));  // the search finds the new name
        QVERIFY(f.close());
        // Both edits meet in one line: the new name and the kcal changed before it.
        QVERIFY(f.readFile(f.cataloguePath("en")).contains("\r\nQuince;100;;;;\r\n"));
    }

    // The amounts depend on the need, so a new activity has to recompute the rows already shown.
    // For Banana, 2000 * 100 / 89 gives 2247 g and 1881 * 100 / 89 gives 2113 g.
    void aNewNeedReachesEveryAmount()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings);
        QCOMPARE(w.ProductStringGrid->cell(5, 2), QString("2 kg 247 g"));
        w.ActivityComboBox->setItemIndex(1);  // need 1881
        QCOMPARE(w.ProductStringGrid->cell(5, 2), QString("2 kg 113 g"));
    }

    void typingSelectsTheFirstMatchFromTheTop()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings);
        widgets::StringGrid* grid = w.ProductStringGrid;
        // Pineapple contains "app" too. Starting on it shows that typing searches from row 0 and
        // does not stay on a selected row that matches.
        grid->setSelected(3);
        w.SearchEdit->setFocus();
        QTest::keyClicks(w.SearchEdit, "app");
        QCOMPARE(grid->selected(), 0);
        // Typing only moves the selection; the current food is not set until Enter.
        QCOMPARE(w.CurrentProductText->text(), QString());
        QTest::keyClicks(w.SearchEdit, "le ");  // "apple " is in the longer name only
        QCOMPARE(grid->selected(), 1);
        // Upper-case Cyrillic must match as well, so the typed text is compared in lower case
        // beyond ASCII. Setting the text from code starts the search just as typing does.
        w.SearchEdit->setText("ЯБЛ");
        QCOMPARE(grid->selected(), 4);
        w.SearchEdit->setText("plum");  // no match keeps the selection
        QCOMPARE(grid->selected(), 4);
        QCOMPARE(QApplication::focusWidget(), w.SearchEdit);
        w.SearchEdit->setText("banana");
        QTest::keyClick(w.SearchEdit, Qt::Key_Return);  // Enter makes it the current food
        QCOMPARE(w.CurrentProductText->text(), QString("Banana"));
        QTRY_COMPARE(QApplication::focusWidget(), w.ProductGEdit);
    }

    // Find next and find previous start from the selected row and go round at the ends. Setting
    // the text already selects row 0, so the first step forward gives row 1.
    void findStepsThroughMatchesAndWraps()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings);
        widgets::StringGrid* grid = w.ProductStringGrid;
        w.SearchEdit->setText("apple");  // rows 0, 1 and 3 match
        QList<int> seen;
        // Three rows match, so four steps pass the end once and show that the round goes on: 1, 3,
        // 0, 1. Going back from row 1 then gives 0, 3, 1, 0.
        for (int i = 0; i < 4; ++i) {
            w.FindNextButton->click();
            seen << grid->selected();
        }
        QCOMPARE(seen, (QList<int>{1, 3, 0, 1}));
        seen.clear();
        for (int i = 0; i < 4; ++i) {
            w.FindPreviousButton->click();
            seen << grid->selected();
        }
        QCOMPARE(seen, (QList<int>{0, 3, 1, 0}));
        // Unlike typing, a find step makes the row the current food, sets its grams to 0 and moves
        // the focus there.
        QCOMPARE(w.CurrentProductText->text(), QString("Apple"));
        QCOMPARE(w.ProductGEdit->text(), QString("0"));
        QTRY_COMPARE(QApplication::focusWidget(), w.ProductGEdit);

        w.SearchEdit->setText("banana");
        w.FindNextButton->click();  // only the selected row matches: it stays
        QCOMPARE(grid->selected(), 2);
        w.SearchEdit->setText("");
        w.FindPreviousButton->click();  // an empty search keeps the row and shows it
        QCOMPARE(grid->selected(), 2);
        QCOMPARE(w.CurrentProductText->text(), QString("Banana"));
    }

    // Without a selection or a typed text, neither the buttons nor Enter may pick a row, and the
    // focus ends in the search edit.
    void nothingSelectedNothingFound()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings);
        w.FindNextButton->click();
        w.FindPreviousButton->click();
        QTest::keyClick(w.SearchEdit, Qt::Key_Return);
        QCOMPARE(w.ProductStringGrid->selected(), -1);
        QTRY_COMPARE(QApplication::focusWidget(), w.SearchEdit);
    }

    // Entering a meal empties the search edit and gives it the focus. The row in the catalogue
    // stays selected, but the current food is cleared.
    void emptyingTheSearchAfterAMealEntry()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings);
        QTest::keyClicks(w.SearchEdit, "banana");
        QTest::keyClick(w.SearchEdit, Qt::Key_Return);
        QTest::keyClicks(w.ProductGEdit, "150");          // replaces the "0" the edit was given
        QTest::keyClick(w.ProductGEdit, Qt::Key_Return);  // the whole road from the keyboard
        QCOMPARE(w.SelectedProductsListStringGrid->cell(0, 0), QString("Banana"));
        QCOMPARE(w.SelectedProductsListStringGrid->cell(1, 0), QString("150 g"));
        QCOMPARE(w.SearchEdit->text(), QString());
        QCOMPARE(w.CurrentProductText->text(), QString());  // emptying is a change of the text
        QCOMPARE(w.ProductStringGrid->selected(), 2);
        QTRY_COMPARE(QApplication::focusWidget(), w.SearchEdit);
        w.ProductStringGrid->setSelected(1);  // select-cell stays detached until the edit is left
        QCOMPARE(w.CurrentProductText->text(), QString());
        // Leaving the search edit attaches select-cell again and makes up for the choice missed
        // meanwhile: row 1 becomes the current food without being selected a second time.
        w.ProductKgEdit->setFocus();
        QTRY_COMPARE(w.CurrentProductText->text(), QString("APPLE JUICE"));
    }

    // The catalogue's changes taken back, the last first, down to what its file holds: an edit, a new food,
    // a delete; an import, which sorts the rows in, is the furthest back one can go. Ctrl+Z means the
    // catalogue while its grid has the focus.
    void takingBackChanges()
    {
        FormFixture f;
        TestWindow& w =
            f.open("Apple;52;0.3;0.2;13.8;\r\nBread;265;9;3.2;49;\r\nCherry;50;1;0.3;12;", need2000Settings);
        widgets::StringGrid* grid = w.ProductStringGrid;
        QAction* undo = w.form.findChild<QAction*>("MenuItemUndoCatalogue");
        QVERIFY(!undo->isEnabled());
        // Makes one complete name edit. It waits for the end of editing, so the change is finished
        // before the next step of the test.
        const auto rename = [&](int row, const QString& name) {
            grid->setSelected(row);
            w.MenuItemEditProduct->trigger();
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_F2);
            auto* editor = grid->viewport()->findChild<QLineEdit*>();
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, name);
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_VERIFY(!Probe::editing(w));
        };
        // Takes back one change by key and compares all the names. The focus is set first because
        // Ctrl+Z goes to the catalogue only from its grid; the count shows that the search names
        // were taken back too.
        const auto takeBack = [&](const QStringList& rows) {
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(columnOf(grid), rows);
            QCOMPARE(Probe::lowerNames(w).size(), rows.size());
        };

        rename(1, "Baguette");
        w.MenuItemAddNewProduct->trigger();
        w.AddNewProductNameEdit->setText("Fig");
        w.AddNewProductkcalEdit->setText("74");
        w.AddNewProductButton->click();
        // Assigning replaces the queue of answers, so the delete below gets exactly this one.
        f.dialogs.confirmAnswers = {true};
        grid->setSelected(0);
        w.MenuItemDeleteSelectedProduct->trigger();
        QCOMPARE(columnOf(grid), (QStringList{"Baguette", "Cherry", "Fig"}));
        QVERIFY(undo->isEnabled());
        takeBack({"Apple", "Baguette", "Cherry", "Fig"});  // the delete, at its place
        // The restored row brings back its other columns as well, not just the name.
        QCOMPARE(grid->cell(1, 0), QString("52"));
        takeBack({"Apple", "Baguette", "Cherry"});                                  // the new food
        takeBack({"Apple", "Bread", "Cherry"});                                     // the edit
        QCOMPARE(Probe::lowerNames(w), (QStringList{"apple", "bread", "cherry"}));  // the search finds them
        QVERIFY(!undo->isEnabled());
        QVERIFY(!Probe::modified(w));            // all taken back: nothing to save
        takeBack({"Apple", "Bread", "Cherry"});  // nothing left: the meal list is not the catalogue's

        // This edit comes before the import and can no longer be taken back once the import is
        // done. It stays unsaved, so the form must still count as modified after the import is
        // undone.
        rename(2, "Cherries");
        const QString other = f.dir.filePath("other.txt");
        // The file starts with a UTF-8 byte order mark, which must not become part of the first
        // name. The literal is split because D and a are hex digits, and in one piece they would
        // be read as part of the last escape.
        f.writeFile(other,
                    "\xEF\xBB\xBF"
                    "Date;282;2.5;0.4;75;");
        f.dialogs.fileAnswers.push_back(other);
        w.MenuItemImportFoods->trigger();
        QCOMPARE(columnOf(grid), (QStringList{"Apple", "Bread", "Cherries", "Date"}));
        takeBack({"Apple", "Bread", "Cherries"});
        QVERIFY(!undo->isEnabled());  // the edit before the import stays
        QVERIFY(Probe::modified(w));
        QVERIFY(f.close());
        QVERIFY(f.readFile(f.cataloguePath("en")).contains("Cherries;50;"));
        QVERIFY(!f.readFile(f.cataloguePath("en")).contains("Date"));
    }
};

// Makes the main function that runs the class. The moc file has to be included because a class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestCatalogueForm)
#include "test_catalogue_form.moc"
