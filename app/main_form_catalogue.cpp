// The catalogue: loading, saving and the per-day amounts; editing and quick search.

#include "app/tolvari_main_unit.h"
#include "catalogue/catalogue.h"
#include "localisation/texts.h"
#include "platform/text_file.h"

void TTolvariMainForm::LoadProductListTable()
{
    if (localisation::isLanguage(Language))
        ProductListFileName = CatalogueFileName(Language);
    QStringList lines;
    if (!fexists(ProductListFileName))
        dialogs_.showMessage(QString::fromUtf16(localisation::unableToFindFile) + ProductListFileName);
    else
        lines = platform::loadLines(ProductListFileName, catalogue::legacyCodePage(Language));
    LowerCaseProductNames.clear();
    catalogue::Table table =
        catalogue::parseLines(std::move(lines), Language, CaloriesPerDayToMaintainWeight);
    ProductStringGrid->setRowCount(table.rows);
    ProductStringGrid->replaceCells(std::move(table.cells));
    LowerCaseProductNames = std::move(table.lowerCaseNames);
}

void TTolvariMainForm::SaveProductListTable()
{
    if (!ProductListModified)
        return;
    QStringList lines;
    const int rows = ProductStringGrid->rowCount();
    lines.reserve(rows);
    QString fields[catalogue::storedColumnCount];
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < catalogue::storedColumnCount; ++c)
            fields[c] = ProductStringGrid->cell(c, r);
        lines.append(catalogue::joinLine(fields));
    }
    if (localisation::isLanguage(Language))
        platform::saveLines(CatalogueFileName(Language), lines);
    ProductListModified = false;
}

void TTolvariMainForm::CalculateProductAmountPerDay(int row)
{
    if (auto amount = catalogue::perDayAmount(ProductStringGrid->cell(catalogue::Kcal, row),
                                              CaloriesPerDayToMaintainWeight, Language))
        ProductStringGrid->setCell(catalogue::PerDay, row, *amount);
}

bool TTolvariMainForm::fexists(const QString& path) const
{
    return platform::canOpenForReading(path);
}

void TTolvariMainForm::AddNewProductButtonClick(QObject*) {}
void TTolvariMainForm::ProductStringGridSelectCell(QObject*, int, int, bool&) {}
void TTolvariMainForm::ProductStringGridSelChanged(QObject*)
{
    ProductStringGrid->viewport()->update();
}
void TTolvariMainForm::ProductStringGridEditingDone(QObject*, int, int) {}
void TTolvariMainForm::MenuItemEditProductClick(QObject*) {}
void TTolvariMainForm::MenuItemDeleteSelectedProductClick(QObject*) {}
void TTolvariMainForm::MenuItemAddNewProductClick(QObject*) {}
void TTolvariMainForm::AddNewProductNameEditKeyDown(QObject*, int&, QChar&, Qt::KeyboardModifiers) {}
void TTolvariMainForm::AddNewProductkcalEditKeyDown(QObject*, int&, QChar&, Qt::KeyboardModifiers) {}
void TTolvariMainForm::AddNewProductGramsEditKeyDown(QObject*, int&, QChar&, Qt::KeyboardModifiers) {}
void TTolvariMainForm::CancelAddProductButtonClick(QObject*) {}

void TTolvariMainForm::SearchEditChangeTracking(QObject*) {}
void TTolvariMainForm::SearchEditKeyDown(QObject*, int&, QChar&, Qt::KeyboardModifiers) {}
void TTolvariMainForm::SearchEditExit(QObject*) {}
void TTolvariMainForm::FindNextButtonClick(QObject*) {}
void TTolvariMainForm::FindPreviousButtonClick(QObject*) {}
