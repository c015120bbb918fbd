/*
 * Drives the meal entry form through its widgets and checks what the user would see: rows of the
 * meal list, totals, colour, messages and focus. Each test builds its own FormFixture, opens the
 * window on a three-food catalogue with a daily need of 2000 kcal, or on Russian files for the
 * language test, and so starts with an empty list. Entries go in through the enter helper or the
 * Add button, and dialogs are read back from the messages the fixture records. Focus is checked
 * with QTRY_COMPARE, which keeps handling events until the expected widget has it.
 */
#include <QTest>

#include "support/form_fixture.h"

namespace {

// Catalogue rows after sorting: 0 Apple (52), 1 Banana (89), 2 Bread (265).
const QString foods = "Banana;89;1.1;0.3;22.8;\r\nApple;52;0.3;0.2;13.8;\r\nBread;265;9;3.2;49;";

// Joins a whole row into one list so a single comparison covers its columns and their number. The
// grid takes the column first: cell(c, r).
QStringList row(const widgets::StringGrid* grid, int r)
{
    QStringList cells;
    for (int c = 0; c < grid->columnCount(); ++c)
        cells << grid->cell(c, r);
    return cells;
}

// Enters a weight and presses Enter in the gram edit, as a user would.
void enter(TestWindow& w, int food, const QString& kg, const QString& g, const QString& quantity)
{
    w.ProductStringGrid->setSelected(food);
    w.ProductGEdit->setFocus();  // leaving the search edit resets the entry edits, so type after it
    w.ProductKgEdit->setText(kg);
    w.QuantityEdit->setText(quantity);
    w.ProductGEdit->setText(g);
    // Enter in the gram edit adds the entry without the button. It has to be this edit, because
    // Enter in the kilogram edit clears the grams instead.
    QTest::keyClick(w.ProductGEdit, Qt::Key_Return);
}

}  // namespace

class TestMealsForm : public QObject {
    Q_OBJECT
private slots:
    void addingAppendsARowAndUpdatesTheTotals()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings);
        widgets::StringGrid* list = w.SelectedProductsListStringGrid;
        // Leaves text in the search so that its emptying after the entry can be seen.
        w.SearchEdit->setText("app");
        enter(w, 0, "1", "250", "2");
        // 1 kg 250 g taken twice is 2500 g, and at 52 kcal per 100 g that gives 1300 kcal, 65 % of
        // the 2000 needed.
        QCOMPARE(row(list, 0), (QStringList{"Apple", "2 kg 500 g", "52", "2500", "1300"}));
        QCOMPARE(w.TotalCaloriesEdit->text(), QString("1300"));
        QCOMPARE(w.TotalCaloriesPercentLabel->text(), QString("65 %"));
        QCOMPARE(w.TotalCaloriesColorBox->color(), 0xFFFFFF00u);
        QCOMPARE(w.TotalCaloriesProgressBar->exactValue(), 65.0f);
        QCOMPARE(w.OutputText->text(), QString("You will lose 700 g per week"));
        QCOMPARE(w.ProductKgEdit->text(), QString("0"));
        QCOMPARE(w.QuantityEdit->text(), QString("1"));
        QCOMPARE(w.SearchEdit->text(), QString());
        QTRY_COMPARE(QApplication::focusWidget(), w.SearchEdit);
        QCOMPARE(w.ProductStringGrid->selected(), 0);  // neither selection moves

        // A fractional quantity scales the weight: 150 g × 0.5 = 75 g, so 89 × 0.75 = 66.75 kcal.
        // The row keeps the decimals, while the total of 1366.75 is shown as 1367.
        enter(w, 1, "0", "150", "0.5");
        QCOMPARE(row(list, 1), (QStringList{"Banana", "75 g", "89", "75", "66.75"}));
        QCOMPARE(w.TotalCaloriesEdit->text(), QString("1367"));
        QCOMPARE(w.TotalCaloriesColorBox->accessibleDescription(),
                 QString("Yellow: somewhat below the target"));

        // A new need alone does not recompute the totals.
        w.ActivityComboBox->setItemIndex(5);
        // Still 1366.75 / 2000 = 68.3 %, shown without decimals.
        QCOMPARE(w.TotalCaloriesPercentLabel->text(), QString("68 %"));
    }

    // Qt Test runs refusedEntriesSayWhy once for each row here; QFETCH finds the values by column
    // name, so names and types must match in both.
    void refusedEntriesSayWhy_data()
    {
        QTest::addColumn<int>("food");
        QTest::addColumn<QString>("kg");
        QTest::addColumn<QString>("g");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // clang-format off
        QTest::newRow("no food") << -1 << "0" << "100" << "Please select the product from the list" << "SearchEdit";
        QTest::newRow("no weight") << 0 << "" << "" << "The weigth of the product must be bigger than 0 grams" << "ProductGEdit";
        // The limit is the largest 32-bit signed number, 2,147,483,647, read as grams.
        QTest::newRow("too heavy") << 0 << "99999999999" << "0" << "The weight of the product is too large: it must not exceed 2,147,483 kg 647 g" << "ProductGEdit";
        // clang-format on
    }
    void refusedEntriesSayWhy()
    {
        QFETCH(int, food);
        QFETCH(QString, kg);
        QFETCH(QString, g);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings);
        w.SearchEdit->setText("keep");
        w.ProductStringGrid->setSelected(food);
        // Focus starts on an edit that no data row expects at the end, so the last check proves
        // that the refusal moved it.
        w.ProductKgEdit->setFocus();
        w.ProductKgEdit->setText(kg);
        w.ProductGEdit->setText(g);
        w.AddProductButton->click();
        // Comparing the whole list also proves that only one message appeared.
        QCOMPARE(f.dialogs.messages, QStringList{message});
        // A refusal adds nothing and keeps what was typed, so the user can correct it.
        QCOMPARE(w.SelectedProductsListStringGrid->rowCount(), 0);
        QCOMPARE(w.SearchEdit->text(), QString("keep"));
        QCOMPARE(w.ProductKgEdit->text(), kg);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), focus);
    }

    void messagesFollowTheLanguage()
    {
        FormFixture f;
        f.writeCatalogue("ru", "Хлеб;265;;;;");
        f.writeSettings("first_run_of_program=0\nlanguage=2\n");
        TestWindow& w = f.open();
        // Nothing is selected yet, so this click is refused; the next one, with a food and 1 g,
        // succeeds and shows the unit in Russian too.
        w.AddProductButton->click();
        QCOMPARE(f.dialogs.messages, QStringList{"Выберите и добавьте продукты из списка"});
        w.ProductStringGrid->setSelected(0);
        w.ProductGEdit->setText("1");
        w.AddProductButton->click();
        QCOMPARE(w.SelectedProductsListStringGrid->cell(1, 0), QString("1 г"));
    }

    void gramEditTakesThreeDigits()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings);
        // Starts from an empty edit, so the three digits kept are the first three typed.
        w.ProductGEdit->clear();
        QTest::keyClicks(w.ProductGEdit, "12345");
        QCOMPARE(w.ProductGEdit->text(), QString("123"));
        QTest::keyClick(w.ProductGEdit, Qt::Key_Backspace);
        QCOMPARE(w.ProductGEdit->text(), QString("12"));
        w.ProductGEdit->setText("250");
        w.ProductKgEdit->setFocus();
        QTest::keyClick(w.ProductKgEdit, Qt::Key_Return);  // Enter in the kilograms clears the grams
        QCOMPARE(w.ProductGEdit->text(), QString("0"));
        QTRY_COMPARE(QApplication::focusWidget(), w.ProductGEdit);
    }

    void deleting()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings);
        widgets::StringGrid* list = w.SelectedProductsListStringGrid;
        w.DeleteProductButton->click();  // empty list: nothing, no message
        QVERIFY(f.dialogs.messages.isEmpty());

        enter(w, 0, "0", "100", "1");
        enter(w, 1, "0", "100", "1");
        enter(w, 2, "0", "100", "1");
        w.DeleteProductButton->click();  // no selection
        QCOMPARE(f.dialogs.messages, QStringList{"Please select the product for deletion"});
        QCOMPARE(list->rowCount(), 3);

        w.SearchEdit->setText("x");
        list->setSelected(1);
        w.DeleteProductButton->click();
        QCOMPARE(list->rowCount(), 2);
        // Banana's removal moves Bread up from row 2 to row 1, and the total becomes 52 + 265 =
        // 317.
        QCOMPARE(row(list, 1), (QStringList{"Bread", "100 g", "265", "100", "265"}));
        QCOMPARE(w.TotalCaloriesEdit->text(), QString("317"));
        // A deletion leaves no row selected, so each further one needs a new selection first or it
        // would end in the message above.
        QCOMPARE(list->selected(), -1);
        QCOMPARE(w.SearchEdit->text(), QString());

        list->setSelected(1);  // the last row
        w.DeleteProductButton->click();
        list->setSelected(0);
        w.DeleteProductButton->click();
        QCOMPARE(list->rowCount(), 0);
        QCOMPARE(w.TotalCaloriesEdit->text(), QString("0"));
        QCOMPARE(w.OutputText->text(), QString("Please select and add products"));
    }

    void clearingResetsEverything()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings);
        // 3000 g at 265 kcal per 100 g is 397.5 % of the need, yet the bar's value stops at 100.
        enter(w, 2, "1", "0", "3");  // 7950 kcal: red, full bar
        QCOMPARE(w.TotalCaloriesColorBox->color(), 0xFFFF0000u);
        QCOMPARE(w.TotalCaloriesProgressBar->value(), 100);
        // Gives the list a selection and the quantity a value other than 1, so that their reset
        // shows.
        w.SelectedProductsListStringGrid->setSelected(0);
        w.QuantityEdit->setText("2");
        w.ClearButton->click();
        QCOMPARE(w.SelectedProductsListStringGrid->rowCount(), 0);
        QCOMPARE(w.SelectedProductsListStringGrid->selected(), -1);
        QCOMPARE(w.TotalCaloriesEdit->text(), QString("0"));
        QCOMPARE(w.TotalCaloriesPercentLabel->text(), QString("0 %"));
        QCOMPARE(w.TotalCaloriesProgressBar->value(), 0);
        // Opaque green, the colour of an empty list.
        QCOMPARE(w.TotalCaloriesColorBox->color(), 0xFF008000u);
        QCOMPARE(w.QuantityEdit->text(), QString("1"));
        QCOMPARE(w.OutputText->text(), QString("Please select and add products"));
        QTRY_COMPARE(QApplication::focusWidget(), w.SearchEdit);
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include follows because
// the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestMealsForm)
#include "test_meals_form.moc"
