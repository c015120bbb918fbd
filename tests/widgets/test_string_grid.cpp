/*
 * Drives a StringGrid from code and with simulated clicks and keys, and checks both its state and
 * the events it raises. Before the selection moves, onSelectCell is asked and can refuse;
 * onSelChanged follows once the new row is in force. LoggedGrid turns both into lines of text, so
 * one comparison covers which events came, in what order and what selected() said at that moment.
 * Tests clear the log after their set-up, so that it holds the events of the next step alone.
 */
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include "widgets/string_grid.h"

using widgets::StringGrid;

namespace {

// A grid of n rows whose column 0 holds "r<row>", with every event logged.
struct LoggedGrid {
    StringGrid grid;
    QStringList log;

    explicit LoggedGrid(int rows)
    {
        grid.addColumn();
        grid.addColumn();
        grid.setRowCount(rows);
        for (int r = 0; r < rows; ++r)
            grid.setCell(0, r, QString("r%1").arg(r));
        // The handlers are attached after the rows are filled, so the log starts empty. Logging
        // selected() inside the question shows that the old row still counts then: "select 3 (now
        // -1)" comes from a grid without a selection.
        grid.onSelectCell = [this](int, int row, bool&) {
            log << QString("select %1 (now %2)").arg(row).arg(grid.selected());
        };
        grid.onSelChanged = [this] { log << QString("changed %1").arg(grid.selected()); };
        grid.resize(300, 200);
        // Simulated clicks aim at the place where a row is laid out, so the window has to be on
        // screen first.
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }

    // The point is in viewport coordinates, so clicks on it go to grid.viewport(), not to the
    // grid.
    QPoint centreOfRow(int row) const { return grid.visualRect(grid.model()->index(row, 0)).center(); }
};

}  // namespace

class TestStringGrid : public QObject {
    Q_OBJECT
private slots:
    void rowCountAddsAndDropsAtTheEnd()
    {
        StringGrid grid;
        for (int c = 0; c < 3; ++c)
            grid.addColumn();
        grid.setRowCount(2);
        // Cells are addressed by column, then row: this is column 2 of row 1, which survives
        // growing to 4 rows and is lost when the count falls to 1.
        grid.setCell(2, 1, "x");
        grid.setRowCount(4);
        QCOMPARE(grid.cell(2, 1), QString("x"));
        QCOMPARE(grid.cell(2, 3), QString());
        grid.setRowCount(1);
        QCOMPARE(grid.rowCount(), 1);
        grid.setRowCount(2);
        QCOMPARE(grid.cell(2, 1), QString());  // dropped rows come back empty
        QCOMPARE(grid.cell(9, 9), QString());  // outside the table is empty, not a crash
        QCOMPARE(grid.columnWidth(0), 100);
    }

    void codeSelectsLikeAClick()
    {
        LoggedGrid g(5);
        QCOMPARE(g.grid.selected(), -1);
        g.grid.setSelected(3);
        QCOMPARE(g.log, (QStringList{"select 3 (now -1)", "changed 3"}));
        g.log.clear();
        g.grid.setSelected(3);  // no change, no events
        QVERIFY(g.log.isEmpty());
        // selected() and Qt's own selection model have to agree; selectedRows() counts a row only
        // if it is selected across its columns.
        QCOMPARE(g.grid.selectionModel()->selectedRows().size(), 1);
        QCOMPARE(g.grid.selectionModel()->selectedRows().first().row(), 3);
    }

    void lowerRowCountMovesTheSelection()
    {
        LoggedGrid g(5);
        g.grid.setSelected(4);
        g.log.clear();
        // Row 4 goes, so the selection falls to the last row left, 2. The question is still asked,
        // with the old index 4 as the current one.
        g.grid.setRowCount(3);
        QCOMPARE(g.grid.selected(), 2);
        QCOMPARE(g.log, (QStringList{"select 2 (now 4)", "changed 2"}));
        g.log.clear();
        g.grid.setRowCount(1);
        QCOMPARE(g.grid.selected(), 0);
        g.log.clear();
        // Going to no selection raises the change alone: there is no row to ask about.
        g.grid.setRowCount(0);  // an empty table has no selection
        QCOMPARE(g.grid.selected(), -1);
        QCOMPARE(g.log, QStringList{"changed -1"});
    }

    void clicksAndKeysAskFirst()
    {
        LoggedGrid g(5);
        QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, {}, g.centreOfRow(1));
        QCOMPARE(g.grid.selected(), 1);
        QCOMPARE(g.log, (QStringList{"select 1 (now -1)", "changed 1"}));
        g.log.clear();
        QTest::keyClick(&g.grid, Qt::Key_Down);
        QCOMPARE(g.grid.selected(), 2);
        QCOMPARE(g.log, (QStringList{"select 2 (now 1)", "changed 2"}));
    }

    void refusedSelectionStays()
    {
        LoggedGrid g(5);
        g.grid.setSelected(1);
        // Set after row 1 was selected, or that step would be refused too. A click and a call from
        // code must both respect the refusal, and the highlighted row must not move either.
        g.grid.onSelectCell = [](int, int, bool& canSelect) { canSelect = false; };
        QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, {}, g.centreOfRow(3));
        QCOMPARE(g.grid.selected(), 1);
        g.grid.setSelected(4);
        QCOMPARE(g.grid.selected(), 1);
        QCOMPARE(g.grid.selectionModel()->selectedRows().first().row(), 1);
    }

    void detachedHandlersAreNotCalled()
    {
        LoggedGrid g(5);
        // Without a handler to ask, the selection goes ahead and the change is still reported.
        g.grid.onSelectCell = nullptr;
        g.grid.setSelected(2);
        QCOMPARE(g.log, QStringList{"changed 2"});
    }

    void removeRowMovesLaterRowsUp()
    {
        LoggedGrid g(4);
        g.grid.setSelected(1);
        g.log.clear();
        // The rows r0, r1, r2, r3 become r0, r2, r3. The selected index does not change, so no
        // event is raised although the row under it is another one.
        g.grid.removeRow(1);  // the selection stays at 1, now the next row
        QCOMPARE(g.grid.cell(0, 1), QString("r2"));
        QCOMPARE(g.grid.selected(), 1);
        QVERIFY(g.log.isEmpty());
        g.grid.setSelected(2);
        g.log.clear();
        g.grid.removeRow(2);  // the last row: the selection moves to the new last row
        QCOMPARE(g.grid.selected(), 1);
        QCOMPARE(g.log, (QStringList{"select 1 (now 2)", "changed 1"}));
    }

    void aNewSelectionLeavesTheHeaderUnpainted()
    {
        LoggedGrid g(500);
        struct Paints : QObject {
            int count = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                // Adds 1 for a paint event and 0 for others; returning false lets the event go on
                // to the header.
                count += event->type() == QEvent::Paint;
                return false;
            }
        } paints;
        // A header is a scroll area and paints on its viewport, so the filter has to sit there.
        g.grid.horizontalHeader()->viewport()->installEventFilter(&paints);
        // Near, far, last and back to the first of 500 rows, so the grid has to scroll as well.
        // Pending paint events are delivered in each round; otherwise the count would be 0
        // whatever the grid did.
        for (const int row : {3, 250, 499, 0}) {
            g.grid.setSelected(row);
            QCoreApplication::processEvents();
            QCOMPARE(g.grid.selected(), row);
        }
        QCOMPARE(paints.count, 0);
        // This also proves that the filter counts at all, without which the 0 above would mean
        // nothing.
        g.grid.setColumnHeader(0, QStringLiteral("Name"));
        QTRY_VERIFY(paints.count > 0);  // what it shows still reaches the screen
    }

    void hiddenColumnsKeepTheirWidth()
    {
        LoggedGrid g(2);
        g.grid.setColumnWidth(1, 123);
        // Qt gives a hidden column the width 0, so the width is read after the column is shown
        // again.
        g.grid.setColumnVisible(1, false);
        g.grid.setColumnVisible(1, true);
        QCOMPARE(g.grid.columnWidth(1), 123);
    }

    void editingIsAllowedOnlyWhenNotReadOnly()
    {
        LoggedGrid g(3);
        QList<QPair<int, int>> done;
        g.grid.onEditingDone = [&](int c, int r) { done << qMakePair(c, r); };
        // A new grid is read-only: the double click opens no editor and reports no finished edit.
        QTest::mouseDClick(g.grid.viewport(), Qt::LeftButton, {}, g.centreOfRow(1));
        QCOMPARE(g.grid.cell(0, 1), QString("r1"));
        QVERIFY(done.isEmpty());

        g.grid.setReadOnly(false);
        QTest::mouseDClick(g.grid.viewport(), Qt::LeftButton, {}, g.centreOfRow(1));
        // Qt makes a cell's editor a child of the viewport, which is how it can be found here.
        auto* editor = g.grid.viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        // The typed text has to replace "r1", not to be added to it.
        editor->selectAll();
        QTest::keyClicks(editor, "Pear");
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(g.grid.cell(0, 1), QString("Pear"));  // Qt commits on its next turn
        QCOMPARE(done, (QList<QPair<int, int>>{{0, 1}}));
    }
};

QTEST_MAIN(TestStringGrid)
#include "test_string_grid.moc"
