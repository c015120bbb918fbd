#pragma once

#include <QAbstractTableModel>
#include <QItemSelectionModel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <memory>
#include <vector>

#include "platform/grid_store.h"

namespace widgets {

class StringGrid;

// Qt's view of a grid's store.
class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StringGridModel(StringGrid* grid);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    friend class StringGrid;
    StringGrid* grid_;
    std::unique_ptr<platform::GridStore> store_;
    std::vector<QString> headers_;
};

// A string table shown as a grid with one selected row (-1 for none). Every change of the selected
// row, by mouse, keyboard or code, first asks onSelectCell (which may refuse it) and then reports
// onSelChanged; a callback left empty is detached.
class StringGrid : public QTableView {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);

    // Columns: a new one is 100 wide, visible, with an empty header.
    int addColumn();
    int columnCount() const { return int(model_->headers_.size()); }
    void setColumnHeader(int column, const QString& text);
    QString columnHeader(int column) const;
    void setColumnVisible(int column, bool visible) { setColumnHidden(column, !visible); }
    bool isColumnVisible(int column) const { return !isColumnHidden(column); }

    // Raising the count adds empty rows at the end; lowering it drops the last rows and moves a
    // selection beyond the end to the new last row (asking onSelectCell), or to none when empty.
    int rowCount() const { return model_->store_->rowCount(); }
    void setRowCount(int count);
    // The cells of every later row move up one, then the count drops by one (with the selection rules
    // of a lower count).
    void removeRow(int row);
    // An empty row at that place, every later row moving down by one; the selected row stays the same
    // food.
    void insertRow(int row);

    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);

    // Where the cells are kept; a grid starts with a TextTable. Replace it before adding columns.
    platform::GridStore& store() { return *model_->store_; }
    void setStore(std::unique_ptr<platform::GridStore> store);
    // Repaints every cell after the store was changed directly (its row count must be unchanged).
    void storeChanged();
    // Every row replaced by the store's own means: the count drops first, as setRowCount drops it, then
    // replace() fills the store with count rows, with no empty rows made in between.
    void replaceRows(int count, const std::function<void()>& replace);
    // Characters that an in-place edit may not take, and what the user is told when one is typed.
    void setRejectedCharacters(const QString& characters) { rejected_ = characters; }
    const QString& rejectedCharacters() const { return rejected_; }
    void setRejectedHint(const QString& hint) { rejectedHint_ = hint; }
    const QString& rejectedHint() const { return rejectedHint_; }

    // Whether the in-place edit that ended last changed its cell's text (Escape changes nothing).
    bool lastEditChanged() const { return lastEditChanged_; }
    // The cell's text when its last edit began.
    const QString& editedText() const { return editedText_; }
    // Ends an open in-place edit as leaving the cell would: the typed text is kept.
    void commitEditing();

    int selected() const { return selected_; }
    // Selects like a click: asks onSelectCell, selects, scrolls into view, reports onSelChanged. The row
    // already selected is only scrolled into view.
    void setSelected(int row);
    // Repaints the row selected before the last change of selection and the one selected now: where a
    // cell-drawing hook marks the selected row, no other row looks any different.
    void repaintSelectionChange();

    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);

    // Draws a cell the grid's own way; for onDrawColumnCell to draw over a fill of its own.
    void defaultDrawColumnCell(QPainter* painter, const QStyleOptionViewItem& option, int column, int row);

    std::function<void(int column, int row, bool& canSelect)> onSelectCell;
    std::function<void()> onSelChanged;
    std::function<void(int column, int row)> onEditingDone;
    // The tooltip of a cell; none when empty or detached.
    std::function<QString(int column, int row)> onToolTip;
    // Called after the default drawing of every painted cell.
    std::function<void(QPainter* painter, const QStyleOptionViewItem& option, int column, int row)>
        onDrawColumnCell;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    // Typing in the grid selects nothing: a row is found through the search edit.
    void keyboardSearch(const QString&) override {}
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class GridSelectionModel;
    friend class GridDelegate;

    // The user picks a row: ask, select, report.
    void userSelects(int row);
    void changeSelection(int row, bool ask);
    void afterRowsDropped();
    void syncViewSelection();

    StringGridModel* model_;
    int selected_ = -1;
    int selectedBefore_ = -1;  // before the last change of selection
    bool readOnly_ = true;
    bool internal_ = false;  // our own changes of Qt's selection pass unasked
    QModelIndex editing_;
    QString editedText_;  // the cell's text when its edit began
    bool lastEditChanged_ = false;
    QPointer<QWidget> editor_;
    QString rejected_;
    QString rejectedHint_;
};

}  // namespace widgets
