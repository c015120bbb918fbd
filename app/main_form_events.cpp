// Which handler each control calls.

#include "app/tolvari_main_unit.h"
#include "platform/event_scope.h"

// Meant to run once, when the controls exist: a second run would connect each button and menu item
// again, and one click would then call its handler twice. The callbacks held in the controls' own
// members would merely be replaced.
void TTolvariMainForm::BindEvents()
{
    using platform::events::invoke;
    // The button is captured by value and handed to the handler as its sender. With this as the
    // context object, Qt drops the connection when the form is destroyed.
    const auto click = [this](QPushButton* button, void (TTolvariMainForm::*handler)(QObject*)) {
        connect(button, &QPushButton::clicked, this,
                [this, button, handler] { invoke([&] { (this->*handler)(button); }); });
    };
    const auto menu = [this](QAction* item, void (TTolvariMainForm::*handler)(QObject*)) {
        connect(item, &QAction::triggered, this,
                [this, item, handler] { invoke([&] { (this->*handler)(item); }); });
    };
    using KeyHandler = void (TTolvariMainForm::*)(QObject*, int&, QChar&, Qt::KeyboardModifiers);
    // The key and its character go on by reference, so a change made by the handler reaches the
    // edit. Assigning the member gives each edit a single key handler.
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

    // The grid reports only the column and row; the sender that the handlers expect is added here.
    ProductStringGrid->onEditingDone = [this](int c, int r) {
        ProductStringGridEditingDone(ProductStringGrid, c, r);
    };
    ProductStringGrid->onDrawColumnCell = [this](QPainter* p, const QStyleOptionViewItem& o, int c, int r) {
        ProductStringGridDrawColumnCell(p, o, c, r);
    };
    ProductStringGrid->onSelChanged = [this] { ProductStringGridSelChanged(ProductStringGrid); };
    // Goes through BindSelectCell rather than an assignment here, because adding a food and
    // searching unbind and rebind the same handler.
    BindSelectCell(true);
    SelectedProductstListStringGrid->onDrawColumnCell = [this](QPainter* p, const QStyleOptionViewItem& o,
                                                               int c, int r) {
        SelectedProductstListStringGridDrawColumnCell(p, o, c, r);
    };
    // The meal grid needs its own pair of drawing and selection handlers, as each grid highlights
    // its own selected row.
    SelectedProductstListStringGrid->onSelChanged = [this] {
        SelectedProductstListStringGridSelChanged(SelectedProductstListStringGrid);
    };
    KgKcalSwitch->onSwitch = [this] { KgKcalSwitchSwitch(KgKcalSwitch); };

    // Key handlers are set per edit, so Enter can mean something different in each: the next field
    // in one, adding the food or showing the found one in another.
    keyDown(ProductKgEdit, &TTolvariMainForm::ProductKgEditKeyDown);
    keyDown(ProductGEdit, &TTolvariMainForm::ProductGEditKeyDown);
    keyDown(AddNewProductkcalEdit, &TTolvariMainForm::AddNewProductkcalEditKeyDown);
    keyDown(AddNewProductGramsEdit, &TTolvariMainForm::AddNewProductGramsEditKeyDown);
    keyDown(AddNewProductNameEdit, &TTolvariMainForm::AddNewProductNameEditKeyDown);
    keyDown(SearchEdit, &TTolvariMainForm::SearchEditKeyDown);
    keyDown(AgeEdit, &TTolvariMainForm::AgeEditKeyDown);
    keyDown(HeightEdit, &TTolvariMainForm::HeightEditKeyDown);
    keyDown(WeightEdit, &TTolvariMainForm::WeightEditKeyDown);
    // These two belong together: a change in the search text unbinds the grid's select handler,
    // and leaving the field binds it again. Without the second, clicking a food after a search
    // would not make it the current product.
    SearchEdit->onChangeTracking = [this] { SearchEditChangeTracking(SearchEdit); };
    SearchEdit->onExit = [this] { SearchEditExit(SearchEdit); };

    ActivityComboBox->onChange = [this] { ActivityComboBoxChange(ActivityComboBox); };
    MaleRadioButton->onChange = [this] { MaleRadioButtonChange(MaleRadioButton); };
    FemaleRadioButton->onChange = [this] { FemaleRadioButtonChange(FemaleRadioButton); };
    // The handler saves the catalogue before it takes over the new language, then reloads the grid
    // and the window's texts.
    LanguageComboBox->onChange = [this] { LanguageComboBoxChange(LanguageComboBox); };
}
