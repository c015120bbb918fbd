// The catalogue: loading, saving and the per-day amounts; editing.

#include <algorithm>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_file.h"
#include "import/food_import.h"
#include "localisation/import_texts.h"
#include "localisation/texts.h"
#include "platform/numbers.h"
#include "platform/text_file.h"
#include "widgets/wait_cursor.h"
#include "window/tolvari_main_unit.h"

void TTolvariMainForm::LoadProductListTable()
{
    if (Language.isKnown())
        ProductListFileName = CatalogueFileName(Language);
    const bool found = fexists(ProductListFileName);
    if (!found)
        dialogs_.showMessage(QString::fromUtf16(localisation::unableToFindFile) + ProductListFileName);
    const widgets::WaitCursor busy;
    QByteArray text =
        found ? platform::loadUtf8(ProductListFileName, Language.legacyCodePage()) : QByteArray();
    LowerCaseProductNames.clear();
    ShowProductListTable(catalogue::parseText(std::move(text), Language));
}

void TTolvariMainForm::ShowProductListTable(catalogue::Table&& table)
{
    std::vector<std::uint32_t>().swap(table.lineOfRow);  // not needed here: its memory goes first
    // The count first, as a grid does: a selection beyond the new end moves before the rows are replaced.
    ProductStringGrid->replaceRows(table.rows.rowCount(), [&] { Catalogue->assign(std::move(table.rows)); });
    catalogueLanguage_ = Language;
    LowerCaseProductNames = std::move(table.names);
}

void TTolvariMainForm::MenuItemImportFoodsClick(QObject*)
{
    // Words in English where the language is none of the three, as the journal's messages are.
    const localisation::Language words = Language.isKnown() ? Language : localisation::english;
    const std::optional<QString> path = dialogs_.openFileName(localisation::importFilter.in(words));
    if (!path)
        return;
    // The work reads only what is handed to it; the window takes no input until it is done.
    const localisation::Language language = Language;
    QByteArray text = Catalogue->storedText();
    imports::ImportResult result;
    const bool completed = dialogs_.runWithProgress(
        localisation::importProgress.in(words),
        [&](const widgets::Dialogs::Progress& progress, const std::atomic_bool& cancel) {
            imports::NameSet known;
            known.addCatalogueText(text);
            if (!cancel)
                result = imports::importFoods(*path, language, known, progress, cancel);
        });
    if (!completed || result.cancelled) {
        dialogs_.showMessage(localisation::importCancelled.in(words));
        return;
    }
    if (!result.error.isEmpty()) {
        dialogs_.showError(result.error);
        return;
    }
    if (result.counts.added > 0) {
        const widgets::WaitCursor busy;
        // Row r of the grid is line r of the text: the selected food is found again by its line.
        const int selected = ProductStringGrid->selected();
        if (text.isEmpty()) {
            text = std::move(result.lines);  // no second copy of a large import
        } else {
            text += "\r\n";
            text += result.lines;
            result.lines = QByteArray();
        }
        // Sorted in as a load sorts, then kept as any change is: written at close or at a switch.
        catalogue::Table table = catalogue::parseText(std::move(text), language);
        int row = -1;
        if (selected >= 0) {
            const std::vector<std::uint32_t>& lines = table.lineOfRow;
            const auto at = std::find(lines.begin(), lines.end(), std::uint32_t(selected));
            row = at == lines.end() ? -1 : int(at - lines.begin());
        }
        ShowProductListTable(std::move(table));
        ProductListModified = true;
        // The same food stays chosen, at its new place, and its name stays shown.
        BindSelectCell(false);
        ProductStringGrid->setSelected(row);
        BindSelectCell(true);
    }
    dialogs_.showMessage(imports::importSummary(result.counts, words));
}

void TTolvariMainForm::SaveProductListTable()
{
    if (!ProductListModified)
        return;
    const widgets::WaitCursor busy;
    // Every row's five stored cells, each followed by ";", in grid order.
    if (Language.isKnown())
        platform::saveUtf8(CatalogueFileName(Language),
                           [&](const platform::TextSink& write) { Catalogue->writeStoredText(write); });
    ProductListModified = false;
}

void TTolvariMainForm::CalculateProductAmountPerDay(int row)
{
    // Derived from the kcal and the need whenever it is shown, so a new need reaches every row.
    Catalogue->deriveAmount(row);
    ProductStringGrid->storeChanged();
}

void TTolvariMainForm::NeedChanged()
{
    // The amounts are derived from the need when painted.
    ProductStringGrid->viewport()->update();
}

bool TTolvariMainForm::fexists(const QString& path) const
{
    return platform::canOpenForReading(path);
}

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
    AddNewProductGramsEdit->setText(QStringLiteral("100"));
    SetFocus(AddNewProductNameEdit);
}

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
    const double per100g = platform::roundTo(kcal / grams * 100, 0);
    // Energy for no weight at all cannot be scaled to 100 g: such a food is refused whole.
    if (grams == 0 || !std::isfinite(per100g)) {
        dialogs_.showMessage(localisation::zeroGramsOfNewFood.in(Language));
        SetFocus(AddNewProductGramsEdit);
        return;
    }
    BindSelectCell(false);
    const int n = ProductStringGrid->rowCount();
    ProductStringGrid->setRowCount(n + 1);
    ProductStringGrid->setCell(catalogue::Name, n, AddNewProductNameEdit->text());
    LowerCaseProductNames.append(ProductStringGrid->cell(catalogue::Name, n));
    ProductStringGrid->setCell(catalogue::Kcal, n, platform::floatToText(per100g));
    ProductStringGrid->setCell(catalogue::Protein, n, ProteinEdit->text());
    ProductStringGrid->setCell(catalogue::Fat, n, FatEdit->text());
    ProductStringGrid->setCell(catalogue::Carbohydrate, n, CarbohydrateEdit->text());
    CalculateProductAmountPerDay(n);
    ProductStringGrid->setSelected(n);
    AddNewProductNameEdit->setText(QString());
    AddNewProductkcalEdit->setText(QString());
    AddNewProductGramsEdit->setText(QStringLiteral("100"));
    widgets::setShown(AddNewProductPanel, false);
    ProductListModified = true;
    BindSelectCell(true);
}

void TTolvariMainForm::MenuItemEditProductClick(QObject*)
{
    EditingProduct = true;
    ProductStringGrid->setReadOnly(false);
}

void TTolvariMainForm::ProductStringGridEditingDone(QObject*, int Column, int Row)
{
    EditingProduct = false;
    ProductStringGrid->setReadOnly(true);
    // A cancelled edit, or one that typed the same text again, changes nothing.
    if (!ProductStringGrid->lastEditChanged())
        return;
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
    if (!dialogs_.confirm(QString::fromUtf16(localisation::reallyDelete).arg(name),
                          widgets::Dialogs::Preset::Yes))
        return;
    if (ProductStringGrid->rowCount() == 0)
        return;
    if (selected < 0) {
        dialogs_.showMessage(QString::fromUtf16(localisation::selectForDeletion));
        return;
    }
    LowerCaseProductNames.removeAt(selected);
    ProductStringGrid->removeRow(selected);
    SetFocus(ProductStringGrid);
    ProductListModified = true;
}

void TTolvariMainForm::ProductStringGridSelectCell(QObject*, int, int Row, bool&)
{
    if (EditingProduct)
        return;
    CurrentProductText->setText(ProductStringGrid->cell(catalogue::Name, Row));
    meals_->resetWeight();
    meals_->focusWeight();
}

void TTolvariMainForm::ProductStringGridSelChanged(QObject*)
{
    ProductStringGrid->viewport()->update();
}
