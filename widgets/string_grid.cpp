/*
 * Keeps a table view, its model and Qt's selection model in step around one selected row number,
 * selected_, which is the truth that Qt's own selection is rewritten from. A user's move reaches
 * the selection model, which hands the row to the grid; the grid asks the callback, stores the row
 * and writes it back to Qt with internal_ set, so that the write is not taken for another user's
 * move. Edited text travels from the editor through the model's setData to setCell, which fills
 * the store and announces the change. Row changes are announced to Qt around the store's change,
 * and the selection is put right afterwards.
 */
#include "widgets/string_grid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>
#include <QValidator>

#include "platform/event_scope.h"
#include "widgets/cell_text.h"
#include "widgets/controls.h"

namespace widgets {

// Routes the user's moves through the grid, so that a refused row never becomes current, and drops
// Qt's own range selections (a drag calls select first): the grid selects whole rows itself.
class GridSelectionModel : public QItemSelectionModel {
public:
    GridSelectionModel(StringGrid* grid, QAbstractItemModel* model) : QItemSelectionModel(model), grid_(grid)
    {
    }

    // The internal_ test ends the loop: userSelects calls syncViewSelection, which comes back
    // here, and without the flag that call would go to userSelects again without end.
    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override
    {
        // Without a select flag Qt only moves its cursor (a press before its selection, a focus-in).
        if (grid_->internal_ || !(command & (Select | ClearAndSelect)))
            QItemSelectionModel::setCurrentIndex(index, grid_->internal_ ? command : NoUpdate);
        else
            grid_->userSelects(index.row());
    }
    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override
    {
        // A user command without Select, such as a bare Deselect, is dropped, so Qt cannot unmark
        // a row that selected_ still names.
        if (grid_->internal_)
            QItemSelectionModel::select(index, command);
        else if (command & Select)
            grid_->userSelects(index.row());
    }
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override
    {
        if (grid_->internal_) {
            QItemSelectionModel::select(selection, command);
            return;
        }
        if (!(command & Select) || selection.isEmpty())
            return;
        // A range is reduced to one row: the cursor's row if the range holds it, otherwise the
        // first. For rows 3 to 5 with the cursor on 4 that is row 4; with the cursor on 8 it is
        // row 3.
        const QModelIndex current = currentIndex();
        grid_->userSelects(current.isValid() && selection.contains(current)
                               ? current.row()
                               : selection.indexes().first().row());
    }

private:
    StringGrid* grid_;
};

// Refuses any text that holds one of the given characters, typed or pasted, and says why.
class RejectingValidator : public QValidator {
public:
    // The line edit is also the parent, so the validator goes with the editor and line_ does not
    // outlive its target.
    RejectingValidator(const QString& rejected, const QString& hint, QLineEdit* line)
        : QValidator(line), rejected_(rejected), hint_(hint), line_(line)
    {
    }
    State validate(QString& input, int&) const override
    {
        // The input is the whole text as it would become, so a paste with one rejected character
        // is refused entirely: on Invalid the line edit keeps its former text.
        for (QChar c : input)
            if (rejected_.contains(c)) {
                showRefusal(line_, hint_);
                return Invalid;
            }
        return Acceptable;
    }

private:
    QString rejected_;
    QString hint_;
    QLineEdit* line_;
};

// Default drawing without Qt's selection colour (the window marks the selected row its own way),
// followed by the grid's drawing hook.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(StringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The hook receives this copy too, so it cannot tell the selected row from the option's
        // state and has to compare the row with selected().
        QStyleOptionViewItem plain(option);
        plain.state &= ~QStyle::State_Selected;
        drawDefault(painter, plain, index);
        if (grid_->onDrawColumnCell) {
            // Saved and restored so that a pen, brush or clip set by the hook does not leak into
            // the next cell.
            painter->save();
            grid_->onDrawColumnCell(painter, plain, index.column(), index.row());
            painter->restore();
        }
    }

    // Shared by paint and defaultDrawColumnCell. It does not call the drawing hook, so a hook may
    // use it without recursion. The fallback gets the untouched option because Qt's paint fills in
    // its own copy from the index.
    void drawDefault(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        if (!paintOneLineCell(painter, item))
            QStyledItemDelegate::paint(painter, option, index);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && !grid_->rejectedCharacters().isEmpty())
            line->setValidator(
                new RejectingValidator(grid_->rejectedCharacters(), grid_->rejectedHint(), line));
        // Remembered for commitEditing; the QPointer turns null by itself once Qt deletes the
        // editor.
        grid_->editor_ = editor;
        return editor;
    }

private:
    StringGrid* grid_;
};

StringGridModel::StringGridModel(StringGrid* grid)
    : QAbstractTableModel(grid), grid_(grid), store_(std::make_unique<platform::TextTable>())
{
}

int StringGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : store_->rowCount();
}

int StringGridModel::columnCount(const QModelIndex& parent) const
{
    // The headers decide the column count, not the store, so addColumn and setStore must pass the
    // same number on to the store.
    return parent.isValid() ? 0 : int(headers_.size());
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const
{
    if (index.isValid() && role == Qt::ToolTipRole && grid_->onToolTip) {
        const QString tip = grid_->onToolTip(index.column(), index.row());
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return store_->cell(index.column(), index.row());
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // Goes through setCell so that an edit by the user and a change by code store the text and
    // emit dataChanged in the same way.
    grid_->setCell(index.column(), index.row(), value.toString());
    return true;
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        std::size_t(section) < headers_.size())
        return headers_[std::size_t(section)];
    return QVariant();
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!grid_->isReadOnly())
        f |= Qt::ItemIsEditable;
    return f;
}

StringGrid::StringGrid(QWidget* parent) : QTableView(parent), model_(new StringGridModel(this))
{
    setModel(model_);
    // setModel has just made a selection model of its own, and setSelectionModel does not delete
    // the one it replaces, so it is fetched first and deleted after the swap.
    QItemSelectionModel* old = selectionModel();
    setSelectionModel(new GridSelectionModel(this, model_));
    delete old;
    // The header highlights no section, so it shows nothing of the selection; with a selection of its own,
    // Qt does not repaint it at every change of the selected row, as each key of a search makes.
    horizontalHeader()->setSelectionModel(new QItemSelectionModel(model_, this));
    setItemDelegate(new GridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Matches readOnly_, which starts as true; setReadOnly changes both.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(21);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

int StringGrid::addColumn()
{
    const int column = columnCount();
    model_->beginInsertColumns(QModelIndex(), column, column);
    model_->headers_.emplace_back();
    model_->store_->setColumnCount(column + 1);
    model_->endInsertColumns();
    setColumnWidth(column, 100);
    return column;
}

void StringGrid::setStore(std::unique_ptr<platform::GridStore> store)
{
    // The reset makes Qt forget its selection and cursor, so selected_ becomes -1 to agree,
    // without asking onSelectCell or reporting onSelChanged. The store must not be null, as it is
    // used at once.
    model_->beginResetModel();
    model_->store_ = std::move(store);
    model_->store_->setColumnCount(columnCount());
    model_->endResetModel();
    selected_ = -1;
}

void StringGrid::storeChanged()
{
    // An empty grid has no corner cells to name in the signal.
    if (rowCount() > 0 && columnCount() > 0)
        emit model_->dataChanged(model_->index(0, 0), model_->index(rowCount() - 1, columnCount() - 1));
}

void StringGrid::setColumnHeader(int column, const QString& text)
{
    model_->headers_.at(std::size_t(column)) = text;
    emit model_->headerDataChanged(Qt::Horizontal, column, column);
}

QString StringGrid::columnHeader(int column) const
{
    return model_->headers_.at(std::size_t(column));
}

void StringGrid::setRowCount(int count)
{
    count = std::max(count, 0);
    const int old = rowCount();
    if (count == old)
        return;
    {
        // Qt moves its cursor by itself when the current row is removed; under the flag that is
        // not taken for a user's choice. The flag is back to its former value before
        // afterRowsDropped may run callbacks.
        const QScopedValueRollback<bool> quiet(internal_, true);
        if (count > old) {
            model_->beginInsertRows(QModelIndex(), old, count - 1);
            model_->store_->setRowCount(count);
            model_->endInsertRows();
        } else {
            // From 10 rows to 7, rows 7 to 9 are announced as removed; growing from 7 to 10
            // announces the same range as inserted.
            model_->beginRemoveRows(QModelIndex(), count, old - 1);
            model_->store_->setRowCount(count);
            model_->endRemoveRows();
        }
    }
    afterRowsDropped();
}

// Going from 10 rows to 4 with row 8 selected, setRowCount first moves the selection to row 3, and
// its callbacks still see the old cells; replace() then runs with equal counts. Going from 4 to
// 10, rows 4 to 9 are announced as inserted around replace(). It must leave exactly count rows, or
// Qt's idea of the table no longer fits the store. A selection inside the new range keeps its
// number and reports nothing, though its text may differ.
void StringGrid::replaceRows(int count, const std::function<void()>& replace)
{
    count = std::max(count, 0);
    if (count < rowCount())
        setRowCount(count);  // a selection beyond the new end moves before the rows are replaced
    {
        const QScopedValueRollback<bool> quiet(internal_, true);
        const int old = rowCount();
        if (count > old) {
            model_->beginInsertRows(QModelIndex(), old, count - 1);
            replace();
            model_->endInsertRows();
        } else {
            replace();
        }
    }
    storeChanged();
}

void StringGrid::removeRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    {
        const QScopedValueRollback<bool> quiet(internal_, true);
        model_->beginRemoveRows(QModelIndex(), row, row);
        model_->store_->removeRow(row);
        model_->endRemoveRows();
    }
    // The selection keeps its number, not its content: with row 5 of 10 selected, removing row 2
    // leaves 5 selected, now holding the former row 6, with no callback.
    afterRowsDropped();
}

void StringGrid::insertRow(int row)
{
    row = std::clamp(row, 0, rowCount());
    {
        const QScopedValueRollback<bool> quiet(internal_, true);
        model_->beginInsertRows(QModelIndex(), row, row);
        model_->store_->insertRow(row);
        model_->endInsertRows();
    }
    // With row 4 selected, an insertion at 4 or above makes it 5: the same content under a new
    // number, so no callback runs. With no selection, -1 is below any row and stays.
    if (selected_ >= row)
        ++selected_;
    syncViewSelection();
}

void StringGrid::afterRowsDropped()
{
    const int count = rowCount();
    // When no rows are left the selection becomes -1 unasked, as there is no row to ask about.
    if (selected_ >= count)
        changeSelection(count - 1, count > 0);
    else
        syncViewSelection();
}

QString StringGrid::cell(int column, int row) const
{
    // An invalid index has column -1 and so reads as empty text, which lets edit ask before Qt has
    // checked the index.
    if (column < 0 || column >= columnCount())
        return QString();
    return model_->store_->cell(column, row);
}

void StringGrid::setCell(int column, int row, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    model_->store_->setCell(column, row, text);
    const QModelIndex index = model_->index(row, column);
    emit model_->dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
}

void StringGrid::setSelected(int row)
{
    // Any row outside the grid means no selection, and clearing is not asked about, so
    // onSelectCell cannot refuse it.
    if (row < -1 || row >= rowCount())
        row = -1;
    if (row != selected_)
        changeSelection(row, row >= 0);
    else if (row >= 0)
        scrollTo(model_->index(row, std::max(currentIndex().column(), 0)));
}

// The path for changes by code. A refusal returns before anything is touched; otherwise selected_
// and Qt's selection are both updated before onSelChanged, so the callback can read the new row.
void StringGrid::changeSelection(int row, bool ask)
{
    if (ask && onSelectCell) {
        bool canSelect = true;
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        onSelectCell(column, row, canSelect);
        if (!canSelect)
            return;
    }
    selectedBefore_ = selected_;
    selected_ = row;
    syncViewSelection();
    if (row >= 0)
        scrollTo(model_->index(row, std::max(currentIndex().column(), 0)));
    if (onSelChanged)
        onSelChanged();
}

void StringGrid::repaintSelectionChange()
{
    // Either number may be -1 or lie beyond the end after rows were dropped, so both are checked.
    // The strip spans the viewport's width because the mark covers the whole row.
    for (const int row : {selectedBefore_, selected_})
        if (row >= 0 && row < rowCount())
            viewport()->update(QRect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row)));
}

void StringGrid::userSelects(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // A click on the row already selected asks and reports nothing; it just puts Qt's cursor back.
    // Unlike changeSelection, this path does not scroll.
    if (row != selected_) {
        bool canSelect = true;
        if (onSelectCell)
            platform::events::invoke(
                [&] { onSelectCell(std::max(currentIndex().column(), 0), row, canSelect); });
        if (canSelect) {
            selectedBefore_ = selected_;
            selected_ = row;
            syncViewSelection();
            platform::events::invoke(onSelChanged);
            return;
        }
    }
    syncViewSelection();  // a refused row does not keep Qt's cursor either
}

void StringGrid::syncViewSelection()
{
    // The rollback restores the former value rather than false, so a call made while the flag is
    // already set does not clear it early.
    const QScopedValueRollback<bool> quiet(internal_, true);
    if (selected_ < 0) {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    // The cursor keeps its column when the row changes; an invalid index has column -1, which
    // becomes 0.
    const int column = std::max(currentIndex().column(), 0);
    selectionModel()->setCurrentIndex(model_->index(selected_, column),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void StringGrid::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
}

void StringGrid::defaultDrawColumnCell(QPainter* painter, const QStyleOptionViewItem& option, int column,
                                       int row)
{
    // The cast relies on the delegate set in the constructor; a delegate of another type must not
    // be installed in its place.
    static_cast<GridDelegate*>(itemDelegate())->drawDefault(painter, option, model_->index(row, column));
}

bool StringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Read before the editor opens, so closeEditor has the original text to compare with.
    const QString before = cell(index.column(), index.row());
    const bool started = QTableView::edit(index, trigger, event);
    if (started) {
        editing_ = index;
        editedText_ = before;
    }
    return started;
}

void StringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    const QModelIndex index = editing_;
    // Cleared before onEditingDone runs, so a callback that starts another edit does not have its
    // new index wiped.
    editing_ = QModelIndex();
    // Qt commits the text before it closes the editor, so the store already holds the result: "12"
    // edited to "15" gives true, while Escape commits nothing and gives false. Set before the
    // callback, which may read it.
    lastEditChanged_ = index.isValid() && cell(index.column(), index.row()) != editedText_;
    if (index.isValid() && onEditingDone)
        platform::events::invoke([&] { onEditingDone(index.column(), index.row()); });
}

void StringGrid::commitEditing()
{
    if (state() != EditingState || !editor_)
        return;
    QWidget* editor = editor_;
    platform::events::change([&] {
        // The commit must come first, as closeEditor compares the stored text with the text from
        // the start of the edit.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
    });
}

}  // namespace widgets
