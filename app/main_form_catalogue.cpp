// The catalogue: loading, saving and the per-day amounts; editing; the quick search.

#include "app/tolvari_main_unit.h"
#include "catalogue/catalogue.h"
#include "localisation/texts.h"
#include "platform/numbers.h"
#include "platform/text_file.h"
#include "widgets/wait_cursor.h"

void TTolvariMainForm::LoadProductListTable()
{
    // With a language that is not known, the file name stays as it was.
    if (localisation::isLanguage(Language))
        ProductListFileName = CatalogueFileName(Language);
    // A missing file is reported but does not end the load: an empty text then takes the same
    // path, so the previous catalogue's rows are still replaced.
    const bool found = fexists(ProductListFileName);
    if (!found)
        dialogs_.showMessage(QString::fromUtf16(localisation::unableToFindFile) + ProductListFileName);
    const widgets::WaitCursor busy;
    QByteArray text =
        found ? platform::loadUtf8(ProductListFileName, catalogue::legacyCodePage(Language)) : QByteArray();
    // The names are emptied before the rows change and filled only after them, so a search never
    // gets row numbers that belong to the previous catalogue.
    LowerCaseProductNames.clear();
    catalogue::Table table = catalogue::parseText(std::move(text), Language);
    // The count first, as a grid does: a selection beyond the new end moves before the rows are replaced.
    ProductStringGrid->setRowCount(table.rows.rowCount());
    Catalogue->assign(std::move(table.rows));
    Catalogue->setAmountBasis(CaloriesPerDayToMaintainWeight, Language);
    ProductStringGrid->storeChanged();
    LowerCaseProductNames = std::move(table.names);
}

// Writes to the file of the current Language, so a switch of language must save before it changes
// Language, as LanguageComboBoxChange does.
void TTolvariMainForm::SaveProductListTable()
{
    if (!ProductListModified)
        return;
    const widgets::WaitCursor busy;
    // Every row's five stored cells, each followed by ";", in grid order.
    if (localisation::isLanguage(Language))
        platform::saveUtf8(CatalogueFileName(Language), Catalogue->storedText());
    // Reached only when the save has returned: an exception from it leaves the flag set, and the
    // next call writes again.
    ProductListModified = false;
}

void TTolvariMainForm::CalculateProductAmountPerDay(int row)
{
    // Derived from the kcal and the need whenever it is shown, so a new need reaches every row.
    Catalogue->deriveAmount(row);
    ProductStringGrid->storeChanged();
}

// No stored cell changes with the need, so a new basis and a repaint are enough, without a pass
// over the rows.
void TTolvariMainForm::NeedChanged()
{
    Catalogue->setAmountBasis(CaloriesPerDayToMaintainWeight, Language);
    ProductStringGrid->viewport()->update();
}

bool TTolvariMainForm::fexists(const QString& path) const
{
    return platform::canOpenForReading(path);
}

// Unbound while the code itself moves the selection: ProductStringGridSelectCell would otherwise
// move the focus to ProductGEdit, for instance in the middle of typing a search. Whoever unbinds
// it must see that it is bound again.
void TTolvariMainForm::BindSelectCell(bool bound)
{
    if (bound)
        ProductStringGrid->onSelectCell = [this](int c, int r, bool& can) {
            ProductStringGridSelectCell(ProductStringGrid, c, r, can);
        };
    else
        ProductStringGrid->onSelectCell = nullptr;
}

// Editing.

void TTolvariMainForm::MenuItemAddNewProductClick(QObject*)
{
    widgets::setShown(AddNewProductPanel, true);
    // With 100 g preset, the kcal typed in are taken as they are, being already per 100 g.
    AddNewProductGramsEdit->setText(QStringLiteral("100"));
    SetFocus(AddNewProductNameEdit);
}

// Enter leads through the panel: from the name to the kcal, then to the grams, and there it adds
// the food.
void TTolvariMainForm::AddNewProductNameEditKeyDown(QObject*, int& Key, QChar&, Qt::KeyboardModifiers)
{
    if (Key == widgets::keyEnter) {
        AddNewProductkcalEdit->setText(QStringLiteral("0"));
        SetFocus(AddNewProductkcalEdit);
    }
}

void TTolvariMainForm::AddNewProductkcalEditKeyDown(QObject*, int& Key, QChar&, Qt::KeyboardModifiers)
{
    if (Key == widgets::keyEnter)
        SetFocus(AddNewProductGramsEdit);
}

void TTolvariMainForm::AddNewProductGramsEditKeyDown(QObject* Sender, int& Key, QChar&, Qt::KeyboardModifiers)
{
    if (Key == widgets::keyEnter)
        AddNewProductButtonClick(Sender);
}

void TTolvariMainForm::CancelAddProductButtonClick(QObject*)
{
    widgets::setShown(AddNewProductPanel, false);
}

void TTolvariMainForm::AddNewProductButtonClick(QObject*)
{
    const double kcal = platform::textToFloat(AddNewProductkcalEdit->text(), 0);
    const double grams = platform::textToFloat(AddNewProductGramsEdit->text(), 1);
    // Scales to 100 g: 45 kcal in 30 g gives 45 / 30 * 100 = 150. Zero grams gives an infinity or
    // a NaN here, not a trap, and the test below catches it.
    const double per100g = platform::roundTo(kcal / grams * 100, 0);
    // Energy for no weight at all cannot be scaled to 100 g: such a food is refused whole.
    if (grams == 0 || !std::isfinite(per100g)) {
        dialogs_.showMessage(localisation::tr(localisation::zeroGramsOfNewFood, Language));
        // Nothing in the grid has changed yet and the panel stays open, so the user can correct
        // the weight and add again.
        SetFocus(AddNewProductGramsEdit);
        return;
    }
    BindSelectCell(false);
    // The old count is also the index of the new last row: with 20 rows, n is 20 and the rows
    // become 0 to 20.
    const int n = ProductStringGrid->rowCount();
    ProductStringGrid->setRowCount(n + 1);
    ProductStringGrid->setCell(catalogue::Name, n, AddNewProductNameEdit->text());
    // Appended at the same index as the row, because the search uses positions in this list as
    // grid rows.
    LowerCaseProductNames.append(ProductStringGrid->cell(catalogue::Name, n));
    ProductStringGrid->setCell(catalogue::Kcal, n, platform::floatToText(per100g));
    ProductStringGrid->setCell(catalogue::Protein, n, ProteinEdit->text());
    ProductStringGrid->setCell(catalogue::Fat, n, FatEdit->text());
    ProductStringGrid->setCell(catalogue::Carbohydrate, n, CarbohydrateEdit->text());
    // Must follow the kcal cell, from which the amount is derived.
    CalculateProductAmountPerDay(n);
    ProductStringGrid->setSelected(n);
    AddNewProductNameEdit->setText(QString());
    AddNewProductkcalEdit->setText(QString());
    AddNewProductGramsEdit->setText(QStringLiteral("100"));
    widgets::setShown(AddNewProductPanel, false);
    // Without this flag SaveProductListTable would return without writing the new food.
    ProductListModified = true;
    BindSelectCell(true);
}

void TTolvariMainForm::MenuItemEditProductClick(QObject*)
{
    // While this is set, selecting a cell neither changes the current product nor takes the focus
    // out of the grid.
    EditingProduct = true;
    ProductStringGrid->setReadOnly(false);
}

void TTolvariMainForm::ProductStringGridEditingDone(QObject*, int Column, int Row)
{
    // Each choice of the menu item allows one edit: the grid is read-only again as soon as that
    // edit is done.
    EditingProduct = false;
    ProductStringGrid->setReadOnly(true);
    ProductListModified = true;
    // Keep what the user sees true: the search finds the new name, the amount follows the new kcal.
    if (Column == catalogue::Name && Row >= 0 && Row < LowerCaseProductNames.size())
        LowerCaseProductNames.replace(Row, ProductStringGrid->cell(catalogue::Name, Row));
    if (Column == catalogue::Kcal)
        CalculateProductAmountPerDay(Row);
}

void TTolvariMainForm::MenuItemDeleteSelectedProductClick(QObject*)
{
    const int selected = ProductStringGrid->selected();
    const QString name = selected >= 0 ? ProductStringGrid->cell(catalogue::Name, selected) : QString();
    if (!dialogs_.confirm(QString::fromUtf16(localisation::reallyDelete).arg(name)))
        return;
    if (ProductStringGrid->rowCount() == 0)
        return;
    if (selected < 0) {
        dialogs_.showMessage(QString::fromUtf16(localisation::selectForDeletion));
        return;
    }
    // The name and the row go together, at the same index. After row 3 is deleted, the old row 4
    // is row 3 in both; removing just one would make every later search result below it point to
    // the wrong food.
    LowerCaseProductNames.removeAt(selected);
    ProductStringGrid->removeRow(selected);
    SetFocus(ProductStringGrid);
    ProductListModified = true;
}

void TTolvariMainForm::ProductStringGridSelectCell(QObject*, int, int Row, bool&)
{
    if (EditingProduct)
        return;
    // Uses the row handed to the handler rather than asking the grid for its selection.
    CurrentProductText->setText(ProductStringGrid->cell(catalogue::Name, Row));
    ResetEntryEdits();
    SetFocus(ProductGEdit);
}

void TTolvariMainForm::ProductStringGridSelChanged(QObject*)
{
    // The whole viewport is repainted because the yellow covers a full row: the row left behind
    // must lose it and the new one gain it.
    ProductStringGrid->viewport()->update();
}

// Quick search.

void TTolvariMainForm::ResetEntryEdits()
{
    ProductKgEdit->setText(QStringLiteral("0"));
    ProductGEdit->setText(QStringLiteral("0"));
    QuantityEdit->setText(QStringLiteral("1"));
}

// Does by hand what the select handler does, for a selection made while that handler was unbound.
// Needs a selected row; both callers check for one first.
void TTolvariMainForm::ShowCurrentFood()
{
    BindSelectCell(true);
    CurrentProductText->setText(ProductStringGrid->cell(catalogue::Name, ProductStringGrid->selected()));
    ResetEntryEdits();
    SetFocus(ProductGEdit);
}

void TTolvariMainForm::SearchEditChangeTracking(QObject*)
{
    CurrentProductText->setText(QString());
    // Stays unbound while the user types; Enter, leaving the field or a find button binds it
    // again.
    BindSelectCell(false);
    const int rows = ProductStringGrid->rowCount();
    if (rows == 0)
        return;
    // Each change searches from the top again, so a longer text may stay on the same row. Without
    // a match the selection stays where it was.
    const int match = LowerCaseProductNames.findFirst(SearchEdit->text(), 0, rows);
    if (match >= 0)
        ProductStringGrid->setSelected(match);
}

void TTolvariMainForm::SearchEditKeyDown(QObject*, int& Key, QChar&, Qt::KeyboardModifiers)
{
    if (Key == widgets::keyEnter && ProductStringGrid->selected() >= 0)
        ShowCurrentFood();
}

// Unlike ShowCurrentFood, this sets no focus, since the user is already on the way to another
// control.
void TTolvariMainForm::SearchEditExit(QObject*)
{
    BindSelectCell(true);
    if (ProductStringGrid->selected() >= 0)
        CurrentProductText->setText(ProductStringGrid->cell(catalogue::Name, ProductStringGrid->selected()));
    ResetEntryEdits();
}

void TTolvariMainForm::FindNextButtonClick(QObject*)
{
    FindFromSelection(true);
}

void TTolvariMainForm::FindPreviousButtonClick(QObject*)
{
    FindFromSelection(false);
}

// With 10 rows and row 4 selected, forward looks at rows 5 to 9, then 0 to 4; backward at 3 down
// to 0, then 9 down to 4. The selected row comes last either way, so a sole match finds itself.
void TTolvariMainForm::FindFromSelection(bool forward)
{
    const int s = ProductStringGrid->selected();
    if (s < 0)
        return;
    CurrentProductText->setText(QString());
    BindSelectCell(false);
    const int n = ProductStringGrid->rowCount();
    const QString text = SearchEdit->text();
    // Each row once, beginning after (or before) the selected row and wrapping round once.
    int match = forward ? LowerCaseProductNames.findFirst(text, s + 1, n)
                        : LowerCaseProductNames.findLast(text, 0, s);
    if (match < 0)
        match = forward ? LowerCaseProductNames.findFirst(text, 0, s + 1)
                        : LowerCaseProductNames.findLast(text, s, n);
    if (match >= 0)
        ProductStringGrid->setSelected(match);
    // Runs without a match too: the name cleared above must come back and the select handler must
    // be bound again.
    ShowCurrentFood();
}
