// The whole window by keyboard: the described road (search, Enter, grams, Enter) and the keys a desktop
// program is expected to have beside it.

#include <QMenu>
#include <QTest>

#include "support/form_fixture.h"

namespace {

// Catalogue rows after sorting: 0 Apple, 1 Banana, 2 Bread, 3 Buttermilk.
const QString foods = "Banana;89;;;;\r\nApple;52;;;;\r\nBread;265;;;;\r\nButtermilk;40;;;;";

QWidget* focused()
{
    return QApplication::focusWidget();
}

// Keys go where the focus is, as a user's do.
void press(QKeySequence keys)
{
    const QKeyCombination key = keys[0];
    QTest::keyClick(focused(), key.key(), key.keyboardModifiers());
}

void type(const QString& text)
{
    QTest::keyClicks(focused(), text);
}

// Tab until the widget has the focus; false when it never does.
bool tabTo(QWidget* widget)
{
    for (int i = 0; i < 40 && focused() != widget; ++i)
        press(Qt::Key_Tab);
    return focused() == widget;
}

}  // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void aWholeDayWithKeysAlone()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings);
        widgets::StringGrid* meals = w.SelectedProductsListStringGrid;
        QTRY_COMPARE(focused(), w.SearchEdit);

        // Three foods: by name, by the next match (F3), and by the previous one (Shift+F3).
        type("bread");
        press(Qt::Key_Return);
        QTRY_COMPARE(focused(), w.ProductGEdit);
        type("150");
        press(Qt::Key_Return);
        QTRY_COMPARE(focused(), w.SearchEdit);
        type("b");
        press(QKeySequence::FindNext);  // from Banana, the first match, to Bread
        QCOMPARE(w.CurrentProductText->text(), QString("Bread"));
        press(QKeySequence::FindNext);
        QCOMPARE(w.CurrentProductText->text(), QString("Buttermilk"));
        QTRY_COMPARE(focused(), w.ProductGEdit);
        type("250");
        press(Qt::Key_Return);
        QTRY_COMPARE(focused(), w.SearchEdit);
        type("an");
        press(QKeySequence::FindPrevious);  // Banana is the only match: it stays
        QCOMPARE(w.CurrentProductText->text(), QString("Banana"));
        type("120");
        press(Qt::Key_Return);
        QCOMPARE(columnOf(meals), (QStringList{"Bread", "Buttermilk", "Banana"}));
        QCOMPARE(w.TotalCaloriesEdit->text(), QString("604"));  // 397.5 + 100 + 106.8

        // A row deleted from the list with Del.
        QVERIFY(tabTo(meals));
        press(Qt::CTRL | Qt::Key_Home);
        press(Qt::Key_Down);
        QCOMPARE(meals->selected(), 1);
        press(Qt::Key_Delete);
        QCOMPARE(columnOf(meals), (QStringList{"Bread", "Banana"}));
        QTRY_COMPARE(focused(), w.SearchEdit);

        // The list saved with Ctrl+S and added again with Ctrl+O.
        const QString list = f.dir.filePath("day.cal");
        f.dialogs.fileAnswers = {list, list};
        press(QKeySequence::Save);
        QVERIFY(QFileInfo::exists(list));
        press(QKeySequence::Open);
        QCOMPARE(columnOf(meals), (QStringList{"Bread", "Banana", "Bread", "Banana"}));

        // The personal data: the panel opens ready for typing, Escape closes it as Close does.
        QVERIFY(tabTo(w.CalculateCaloriesButton));
        press(Qt::Key_Space);
        QVERIFY(w.CalculateBMRPanel->isVisible());
        QTRY_COMPARE(focused(), w.AgeEdit);
        w.AgeEdit->selectAll();
        type("30");
        press(Qt::Key_Escape);
        QVERIFY(!w.CalculateBMRPanel->isVisible());
        QCOMPARE(Probe::age(w), 30.0);
        QTRY_COMPARE(focused(), w.SearchEdit);

        // A new food from the catalogue's menu (Shift+F10), left with Escape.
        press(QKeySequence::Find);
        QVERIFY(tabTo(w.ProductStringGrid));
        press(Qt::SHIFT | Qt::Key_F10);
        QTRY_VERIFY(w.PopupMenuProductStringGrid->isVisible());
        w.PopupMenuProductStringGrid->setActiveAction(w.MenuItemAddNewProduct);
        QTest::keyClick(w.PopupMenuProductStringGrid, Qt::Key_Return);
        QTRY_VERIFY(w.AddNewProductPanel->isVisible());
        QTRY_COMPARE(focused(), w.AddNewProductNameEdit);
        press(Qt::Key_Escape);
        QVERIFY(!w.AddNewProductPanel->isVisible());

        // Ctrl+F from anywhere; F1 shows About.
        QVERIFY(tabTo(meals));
        press(QKeySequence::Find);
        QTRY_COMPARE(focused(), w.SearchEdit);
        f.dialogs.messages.clear();
        press(QKeySequence::HelpContents);
        QCOMPARE(f.dialogs.messages.size(), 1);
        QVERIFY(f.dialogs.messages.first().startsWith("Tolvari "));
    }
};

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
