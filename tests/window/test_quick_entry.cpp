// A day entered in seconds: every change of the meal list taken back and done again with the journal
// following it, the keys for it, yesterday's list or a meal of another day repeated, and the foods eaten
// often offered under the quick search.

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "history_window/history_window.h"
#include "platform/text_file.h"
#include "support/form_fixture.h"

namespace {

// Catalogue rows after sorting: 0 Apple (52), 1 Bread (265).
const QString foods = "Apple;52;;;;\r\nBread;265;;;;";
const QDate today(2026, 12, 16);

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

// The foods of a journal file, "<none>" when there is no file.
QStringList foodsIn(const QString& file)
{
    if (!QFileInfo::exists(file))
        return {"<none>"};
    QStringList names;
    for (const QString& line : platform::loadLines(file, "UTF-8"))
        names << line.section(u';', 0, 0);
    return names;
}

// The menu as the user opens it, so that its items are up to date.
void openMenu(TestWindow& w)
{
    emit w.PopupMenuSelectedProductsListStringGrid->aboutToShow();
}

QAction* item(TestWindow& w, const char* name)
{
    return w.form.findChild<QAction*>(QLatin1String(name));
}

}  // namespace

class TestQuickEntry : public QObject {
    Q_OBJECT
private slots:
    // Each change, undone to the start and done again to the end: the list, its total and today's journal
    // file agree at every step.
    void everyChangeUndoneAndRedone()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings, FormFixture::Show::No);
        w.form.setClock([] { return today; });
        const QString saved = f.dir.filePath("apple.cal");
        f.writeFile(saved,
                    "\xEF\xBB\xBF"
                    "Apple;200 g;52;200;104;");
        QAction* undo = item(w, "MenuItemUndo");
        QAction* redo = item(w, "MenuItemRedo");
        QVERIFY(!undo->isEnabled() && !redo->isEnabled());

        struct Step {
            QStringList list;
            QString total;
            QStringList file;
        };
        const QStringList none{"<none>"};
        std::vector<Step> steps{{{}, "0", none}};
        const auto now = [&] {
            return Step{columnOf(w.SelectedProductsListStringGrid), w.TotalCaloriesEdit->text(),
                        foodsIn(journalDay(f, today))};
        };
        const auto check = [&](const Step& expected, const char* when) {
            const Step seen = now();
            QVERIFY2(seen.list == expected.list, when);
            QVERIFY2(seen.total == expected.total, qPrintable(QString(when) + ": " + seen.total));
            QVERIFY2(seen.file == expected.file, qPrintable(QString(when) + ": " + seen.file.join(',')));
        };
        addEntry(w, 0, "100");
        steps.push_back({{"Apple"}, "52", {"Apple"}});
        addEntry(w, 1, "100");
        steps.push_back({{"Apple", "Bread"}, "317", {"Apple", "Bread"}});
        w.SelectedProductsListStringGrid->setSelected(0);
        w.DeleteProductButton->click();
        steps.push_back({{"Bread"}, "265", {"Bread"}});
        w.ClearButton->click();
        steps.push_back({{}, "0", {}});
        w.form.loadMealList(saved);
        steps.push_back({{"Apple"}, "104", {"Apple"}});
        check(steps.back(), "after the changes");

        for (int i = int(steps.size()) - 2; i >= 0; --i) {
            QVERIFY(undo->isEnabled());
            undo->trigger();
            // Undoing the first entry empties today's file as Clear all does.
            Step expected = steps[std::size_t(i)];
            if (i == 0)
                expected.file = QStringList{};
            check(expected, qPrintable("undone to step " + QString::number(i)));
        }
        QVERIFY(!undo->isEnabled());
        for (std::size_t i = 1; i < steps.size(); ++i) {
            QVERIFY(redo->isEnabled());
            redo->trigger();
            check(steps[i], qPrintable("redone to step " + QString::number(i)));
        }
        QVERIFY(!redo->isEnabled());

        // A change after an undo drops what was undone.
        undo->trigger();
        addEntry(w, 1, "10");
        QVERIFY(!redo->isEnabled());
        check({{"Bread"}, "26", {"Bread"}}, "a new change");  // 26.5, half to even
        // The Clear all kept its list aside, and so did its redo; an undo keeps nothing aside.
        QCOMPARE(foodsIn(journalDay(f, today) + ".cleared"), QStringList{"Bread"});
        QCOMPARE(foodsIn(journalDay(f, today) + ".cleared-2"), QStringList{"Bread"});
        QCOMPARE(foodsIn(journalDay(f, today) + ".cleared-3"), QStringList{"<none>"});
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // A list kept open past midnight and cleared the next morning stays the record of its day; undoing the
    // Clear all gives it back its day, not a copy in the new one.
    void undoingAClearAllOfADayThatEnded()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings, FormFixture::Show::No);
        QDate clock = today;
        w.form.setClock([&] { return clock; });
        addEntry(w, 0, "100");
        clock = today.addDays(1);
        w.ClearButton->click();
        item(w, "MenuItemUndo")->trigger();
        QCOMPARE(columnOf(w.SelectedProductsListStringGrid), QStringList{"Apple"});
        addEntry(w, 1, "100");
        QCOMPARE(foodsIn(journalDay(f, today)), (QStringList{"Apple", "Bread"}));
        QCOMPARE(foodsIn(journalDay(f, clock)), QStringList{"<none>"});
    }

    // An entry of a day that has since ended, taken back: its day's file lets it go too.
    void undoingAnEntryOfADayThatEnded()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings, FormFixture::Show::No);
        QDate clock = today;
        w.form.setClock([&] { return clock; });
        addEntry(w, 0, "100");
        clock = today.addDays(1);
        item(w, "MenuItemUndo")->trigger();
        QCOMPARE(foodsIn(journalDay(f, today)), QStringList{});
        item(w, "MenuItemRedo")->trigger();
        QCOMPARE(foodsIn(journalDay(f, today)), QStringList{"Apple"});
        QCOMPARE(foodsIn(journalDay(f, clock)), QStringList{"<none>"});
    }

    // Ctrl+Z and Ctrl+Shift+Z work from the quick search where the road of entry leaves the focus; an edit
    // with typing of its own takes that back first.
    void theKeys()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings);
        w.form.setClock([] { return today; });
        QTRY_COMPARE(QApplication::focusWidget(), w.SearchEdit);
        QTest::keyClicks(w.SearchEdit, "bread");
        QTest::keyClick(w.SearchEdit, Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), "150");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), w.SearchEdit);
        QCOMPARE(w.SelectedProductsListStringGrid->rowCount(), 1);

        QTest::keyClicks(w.SearchEdit, "ap");
        QTest::keyClick(w.SearchEdit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.SearchEdit->text(), QString());  // the edit's own typing
        QCOMPARE(w.SelectedProductsListStringGrid->rowCount(), 1);
        w.SearchEdit->setText(QString());  // as the list's road leaves it
        QTest::keyClick(w.SearchEdit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.SelectedProductsListStringGrid->rowCount(), 0);
        QCOMPARE(foodsIn(journalDay(f, today)), QStringList{});
        QTest::keyClick(w.SearchEdit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(columnOf(w.SelectedProductsListStringGrid), QStringList{"Bread"});
        QCOMPARE(w.TotalCaloriesEdit->text(), QString("398"));  // 397.5, half to even
        QCOMPARE(foodsIn(journalDay(f, today)), QStringList{"Bread"});
    }

    // Yesterday's rows added to today's list, as a list is loaded; offered only when there are some, and
    // not to the list that is yesterday's own.
    void repeatingYesterday()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings, FormFixture::Show::No);
        QDate clock = today;
        w.form.setClock([&] { return clock; });
        QAction* repeat = item(w, "MenuItemRepeatYesterday");
        openMenu(w);
        QVERIFY(!repeat->isEnabled());  // no journal at all

        const QString yesterday = journalDay(f, today.addDays(-1));
        QVERIFY(QDir(f.dir.path()).mkpath("journal"));
        const QByteArray yesterdays =
            "\xEF\xBB\xBF"
            "Bread;100 g;265;100;265;\r\nApple;150 g;52;150;78;";
        f.writeFile(yesterday, yesterdays);
        addEntry(w, 0, "100");
        openMenu(w);
        QVERIFY(repeat->isEnabled());
        repeat->trigger();
        QCOMPARE(columnOf(w.SelectedProductsListStringGrid), (QStringList{"Apple", "Bread", "Apple"}));
        QCOMPARE(w.TotalCaloriesEdit->text(), QString("395"));
        QCOMPARE(foodsIn(journalDay(f, today)), (QStringList{"Apple", "Bread", "Apple"}));
        QCOMPARE(f.readFile(yesterday), yesterdays);
        item(w, "MenuItemUndo")->trigger();
        QCOMPARE(foodsIn(journalDay(f, today)), QStringList{"Apple"});

        clock = today.addDays(1);  // past midnight the list is the day before's
        openMenu(w);
        QVERIFY(!repeat->isEnabled());
        QCOMPARE(repeat->text(), QString("Repeat yesterday"));
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // A meal of another day repeated from the History window: the rows chosen there, in the day's order, or
    // the whole day when none is chosen. Rows of the list's own day may be chosen, never its whole day.
    void repeatingAMealFromTheHistory()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings, FormFixture::Show::No);
        w.form.setClock([] { return today; });
        QVERIFY(QDir(f.dir.path()).mkpath("journal"));
        f.writeFile(journalDay(f, today.addDays(-2)),
                    "\xEF\xBB\xBF"
                    "Oats;50 g;370;50;185;\r\nMilk;200 g;64;200;128;\r\n"
                    "Apple;150 g;52;150;78;");
        addEntry(w, 1, "100");
        w.MenuItemHistory->trigger();
        auto* history = w.form.findChild<HistoryWindow*>();
        QVERIFY(history);
        QCOMPARE(history->table()->rowCount(), 2);  // today, then two days ago
        emit history->table()->cellActivated(1, 0);
        QCOMPARE(history->dayTable()->rowCount(), 3);
        auto* rows = history->dayTable();
        rows->selectionModel()->select(rows->model()->index(2, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        rows->selectionModel()->select(rows->model()->index(0, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        history->addDayButton()->click();
        QCOMPARE(columnOf(w.SelectedProductsListStringGrid), (QStringList{"Bread", "Oats", "Apple"}));
        QCOMPARE(w.TotalCaloriesEdit->text(), QString("528"));
        QCOMPARE(foodsIn(journalDay(f, today)), (QStringList{"Bread", "Oats", "Apple"}));
        item(w, "MenuItemUndo")->trigger();
        QCOMPARE(foodsIn(journalDay(f, today)), QStringList{"Bread"});

        emit history->table()->cellActivated(1, 0);  // nothing chosen: the whole day
        history->addDayButton()->click();
        QCOMPARE(columnOf(w.SelectedProductsListStringGrid), (QStringList{"Bread", "Oats", "Milk", "Apple"}));

        emit history->table()->cellActivated(0, 0);  // the list's own day
        QVERIFY(!history->addDayButton()->isEnabled());
        rows->selectionModel()->select(rows->model()->index(0, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QVERIFY(history->addDayButton()->isEnabled());
        history->addDayButton()->click();
        QCOMPARE(columnOf(w.SelectedProductsListStringGrid),
                 (QStringList{"Bread", "Oats", "Milk", "Apple", "Bread"}));
        QCOMPARE(foodsIn(journalDay(f, today)).size(), 5);
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // The Down arrow in the quick search lists the foods of the last 60 days whose names hold the text, the
    // most eaten first with its usual weight; the one chosen is ready for Enter. Typing goes on as before.
    void theFoodsEatenOften()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings);
        w.form.setClock([] { return today; });
        QVERIFY(QDir(f.dir.path()).mkpath("journal"));
        const auto day = [&](int back, const QByteArray& rows) {
            f.writeFile(journalDay(f, today.addDays(-back)), "\xEF\xBB\xBF" + rows);
        };
        day(60, "Bread;50 g;265;50;132.5;\r\nBread;50 g;265;50;132.5;\r\nBread;50 g;265;50;132.5;");
        day(59, "Apple;150 g;52;150;78;\r\nCheese;30 g;350;30;105;");
        day(1, "Bread;50 g;265;50;132.5;\r\nApple;150 g;52;150;78;");
        auto* popup = w.form.findChild<QListWidget*>("UsualFoodsList");
        QVERIFY(popup);
        const auto entries = [&] {
            QStringList texts;
            for (int i = 0; i < popup->count(); ++i)
                texts << popup->item(i)->text();
            return texts;
        };
        QTRY_COMPARE(QApplication::focusWidget(), w.SearchEdit);

        QTest::keyClick(w.SearchEdit, Qt::Key_Down);
        QVERIFY(popup->isVisible());
        QCOMPARE(entries(),
                 (QStringList{"Apple — usually 150 g", "Bread — usually 50 g", "Cheese — usually 30 g"}));
        QCOMPARE(popup->accessibleName(), QString("Foods you eat often"));
        QTest::keyClick(popup, Qt::Key_Escape);
        QVERIFY(!popup->isVisible());

        QTest::keyClicks(w.SearchEdit, "r");  // Bread, the first match, as ever
        QCOMPARE(w.ProductStringGrid->selected(), 1);
        QTest::keyClick(w.SearchEdit, Qt::Key_Down);
        QCOMPARE(entries(), QStringList{"Bread — usually 50 g"});
        QTest::keyClick(popup, Qt::Key_E);  // typing closes the list and goes on in the search
        QVERIFY(!popup->isVisible());
        QCOMPARE(w.SearchEdit->text(), QString("re"));
        QTest::keyClick(w.SearchEdit, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        QCOMPARE(w.CurrentProductText->text(), QString("Bread"));
        QCOMPARE(w.ProductKgEdit->text(), QString("0"));
        QCOMPARE(w.ProductGEdit->text(), QString("50"));
        QTRY_COMPARE(QApplication::focusWidget(), w.ProductGEdit);
        QTest::keyClick(w.ProductGEdit, Qt::Key_Return);
        QCOMPARE(columnOf(w.SelectedProductsListStringGrid, 1), QStringList{"50 g"});
        QCOMPARE(foodsIn(journalDay(f, today)), QStringList{"Bread"});

        // Today counts too: Bread is now eaten as often as Apple, and later.
        QTRY_COMPARE(QApplication::focusWidget(), w.SearchEdit);
        QTest::keyClick(w.SearchEdit, Qt::Key_Down);
        QCOMPARE(entries().mid(0, 2), (QStringList{"Bread — usually 50 g", "Apple — usually 150 g"}));
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);  // Cheese, which the catalogue no longer has
        QCOMPARE(f.dialogs.messages, QStringList{"“Cheese” is no longer in the catalogue."});
        QCOMPARE(w.SelectedProductsListStringGrid->rowCount(), 1);
    }
};

QTEST_MAIN(TestQuickEntry)
#include "test_quick_entry.moc"
