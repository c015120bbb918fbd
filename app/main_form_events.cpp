// The bindings of controls to handlers, the presentation handlers, and handlers still to come.

#include <QPainter>

#include "app/tolvari_main_unit.h"
#include "localisation/texts.h"
#include "platform/event_scope.h"

void TTolvariMainForm::BindEvents()
{
    using platform::events::invoke;
    const auto click = [this](QPushButton* button, void (TTolvariMainForm::*handler)(QObject*)) {
        connect(button, &QPushButton::clicked, this,
                [this, button, handler] { invoke([&] { (this->*handler)(button); }); });
    };
    const auto menu = [this](QAction* item, void (TTolvariMainForm::*handler)(QObject*)) {
        connect(item, &QAction::triggered, this,
                [this, item, handler] { invoke([&] { (this->*handler)(item); }); });
    };
    using KeyHandler = void (TTolvariMainForm::*)(QObject*, int&, QChar&, Qt::KeyboardModifiers);
    const auto keyDown = [this](TEdit* edit, KeyHandler handler) {
        edit->onKeyDown = [this, edit, handler](int& key, QChar& keyChar, Qt::KeyboardModifiers shift) {
            (this->*handler)(edit, key, keyChar, shift);
        };
    };

    click(AddProductButton, &TTolvariMainForm::AddProductButtonClick);
    click(DeleteProductButton, &TTolvariMainForm::DeleteProductButtonClick);
    click(ClearButton, &TTolvariMainForm::ClearButtonClick);
    click(AddNewProductButton, &TTolvariMainForm::AddNewProductButtonClick);
    click(CancelAddProductButton, &TTolvariMainForm::CancelAddProductButtonClick);
    click(AboutButton, &TTolvariMainForm::AboutButtonClick);
    click(CalculateCaloriesButton, &TTolvariMainForm::CalculateCaloriesButtonClick);
    click(FindNextButton, &TTolvariMainForm::FindNextButtonClick);
    click(FindPreviousButton, &TTolvariMainForm::FindPreviousButtonClick);
    click(CalculateBMRButton, &TTolvariMainForm::CalculateBMRButtonClick);
    click(CloseBMRButton, &TTolvariMainForm::CloseBMRButtonClick);
    menu(MenuItemEditProduct, &TTolvariMainForm::MenuItemEditProductClick);
    menu(MenuItemDeleteSelectedProduct, &TTolvariMainForm::MenuItemDeleteSelectedProductClick);
    menu(MenuItemAddNewProduct, &TTolvariMainForm::MenuItemAddNewProductClick);
    menu(MenuItemLoadSelectedProductsList, &TTolvariMainForm::MenuItemLoadSelectedProductsListClick);
    menu(MenuItemSaveSelectedProductsList, &TTolvariMainForm::MenuItemSaveSelectedProductsListClick);

    ProductStringGrid->onEditingDone = [this](int c, int r) {
        ProductStringGridEditingDone(ProductStringGrid, c, r);
    };
    ProductStringGrid->onDrawColumnCell = [this](QPainter* p, const QStyleOptionViewItem& o, int c, int r) {
        ProductStringGridDrawColumnCell(p, o, c, r);
    };
    ProductStringGrid->onSelChanged = [this] { ProductStringGridSelChanged(ProductStringGrid); };
    BindSelectCell(true);
    SelectedProductstListStringGrid->onDrawColumnCell = [this](QPainter* p, const QStyleOptionViewItem& o,
                                                               int c, int r) {
        SelectedProductstListStringGridDrawColumnCell(p, o, c, r);
    };
    SelectedProductstListStringGrid->onSelChanged = [this] {
        SelectedProductstListStringGridSelChanged(SelectedProductstListStringGrid);
    };
    KgKcalSwitch->onSwitch = [this] { KgKcalSwitchSwitch(KgKcalSwitch); };

    keyDown(ProductKgEdit, &TTolvariMainForm::ProductKgEditKeyDown);
    keyDown(ProductGEdit, &TTolvariMainForm::ProductGEditKeyDown);
    keyDown(AddNewProductkcalEdit, &TTolvariMainForm::AddNewProductkcalEditKeyDown);
    keyDown(AddNewProductGramsEdit, &TTolvariMainForm::AddNewProductGramsEditKeyDown);
    keyDown(AddNewProductNameEdit, &TTolvariMainForm::AddNewProductNameEditKeyDown);
    keyDown(SearchEdit, &TTolvariMainForm::SearchEditKeyDown);
    keyDown(AgeEdit, &TTolvariMainForm::AgeEditKeyDown);
    keyDown(HeightEdit, &TTolvariMainForm::HeightEditKeyDown);
    keyDown(WeightEdit, &TTolvariMainForm::WeightEditKeyDown);
    SearchEdit->onChangeTracking = [this] { SearchEditChangeTracking(SearchEdit); };
    SearchEdit->onExit = [this] { SearchEditExit(SearchEdit); };

    ActivityComboBox->onChange = [this] { ActivityComboBoxChange(ActivityComboBox); };
    MaleRadioButton->onChange = [this] { MaleRadioButtonChange(MaleRadioButton); };
    FemaleRadioButton->onChange = [this] { FemaleRadioButtonChange(FemaleRadioButton); };
    LanguageComboBox->onChange = [this] { LanguageComboBoxChange(LanguageComboBox); };
}

void TTolvariMainForm::ShowDetailsOfProducts(int mode)
{
    if (mode != 0 && mode != 1)
        return;
    TStringGrid* grid = ProductStringGrid;
    grid->setColumnWidth(0, ProductNameColumnWidth);
    for (int c = 1; c <= 4; ++c) {
        if (mode == 1) {
            grid->setColumnWidth(c, 100);
            grid->setColumnVisible(c, true);
        } else {
            grid->setColumnVisible(c, false);
        }
    }
    grid->setColumnWidth(5, 200);
}

void TTolvariMainForm::KgKcalSwitchSwitch(QObject*)
{
    ShowDetailsOfProducts(KgKcalSwitch->isOn() ? 1 : 0);
}

void TTolvariMainForm::AboutButtonClick(QObject*)
{
    if (localisation::isLanguage(Language))
        dialogs_.showMessage(
            localisation::tr(localisation::aboutText, Language).arg(QStringLiteral(TOLVARI_VERSION)));
}

namespace {

// The selected row is drawn on yellow: the cell's own drawing, a plain yellow rectangle, the drawing again.
void highlightSelectedRow(TStringGrid* grid, QPainter* canvas, const QStyleOptionViewItem& option, int column,
                          int row)
{
    if (row != grid->selected())
        return;
    canvas->fillRect(option.rect, QColor::fromRgba(0xFFFFFF00));
    grid->defaultDrawColumnCell(canvas, option, column, row);
}

}  // namespace

void TTolvariMainForm::ProductStringGridDrawColumnCell(QPainter* Canvas, const QStyleOptionViewItem& Option,
                                                       int Column, int Row)
{
    highlightSelectedRow(ProductStringGrid, Canvas, Option, Column, Row);
}

void TTolvariMainForm::SelectedProductstListStringGridDrawColumnCell(QPainter* Canvas,
                                                                     const QStyleOptionViewItem& Option,
                                                                     int Column, int Row)
{
    highlightSelectedRow(SelectedProductstListStringGrid, Canvas, Option, Column, Row);
}

void TTolvariMainForm::MenuItemSaveSelectedProductsListClick(QObject*)
{
    SaveSelectedProductListTable();
}
void TTolvariMainForm::MenuItemLoadSelectedProductsListClick(QObject*)
{
    LoadSelectedProductListTable();
}
