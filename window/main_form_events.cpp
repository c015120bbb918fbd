// Which handler each control calls.

#include <QShortcut>
#include <algorithm>
#include <functional>

#include "platform/event_scope.h"
#include "window/tolvari_main_unit.h"

// Ties the controls, menu items and shortcut keys to the form's methods. Qt signals run their
// handler inside platform::events::invoke and pass the control as Sender, while the widgets' own
// callbacks are members assigned here, where a later assignment replaces an earlier one. The
// lambdas copy the control pointers, so the controls have to exist before BindEvents runs; it
// finishes with BindKeys, which adds the keys.
void TTolvariMainForm::BindEvents()
{
    using platform::events::invoke;
    const auto click = [this](QPushButton* button, void (TTolvariMainForm::*handler)(QObject*)) {
        // With the form as context object, Qt ends the connection when the form is destroyed.
        connect(button, &QPushButton::clicked, this,
                [this, button, handler] { invoke([&] { (this->*handler)(button); }); });
    };
    const auto menu = [this](QAction* item, void (TTolvariMainForm::*handler)(QObject*)) {
        connect(item, &QAction::triggered, this,
                [this, item, handler] { invoke([&] { (this->*handler)(item); }); });
    };
    using KeyHandler = void (TTolvariMainForm::*)(QObject*, int&, QChar&, Qt::KeyboardModifiers);
    const auto keyDown = [this](TEdit* edit, KeyHandler handler) {
        // Key and character go by reference, so a handler that clears the character changes it for
        // the edit as well.
        edit->onKeyDown = [this, edit, handler](int& key, QChar& keyChar, Qt::KeyboardModifiers shift) {
            (this->*handler)(edit, key, keyChar, shift);
        };
    };

    click(AddNewProductButton, &TTolvariMainForm::AddNewProductButtonClick);
    click(CancelAddProductButton, &TTolvariMainForm::CancelAddProductButtonClick);
    click(AboutButton, &TTolvariMainForm::AboutButtonClick);
    click(FindNextButton, &TTolvariMainForm::FindNextButtonClick);
    click(FindPreviousButton, &TTolvariMainForm::FindPreviousButtonClick);
    menu(MenuItemEditProduct, &TTolvariMainForm::MenuItemEditProductClick);
    menu(MenuItemDeleteSelectedProduct, &TTolvariMainForm::MenuItemDeleteSelectedProductClick);
    menu(MenuItemAddNewProduct, &TTolvariMainForm::MenuItemAddNewProductClick);
    menu(MenuItemImportFoods, &TTolvariMainForm::MenuItemImportFoodsClick);

    ProductStringGrid->onEditingDone = [this](int c, int r) {
        ProductStringGridEditingDone(ProductStringGrid, c, r);
    };
    ProductStringGrid->onDrawColumnCell = [this](QPainter* p, const QStyleOptionViewItem& o, int c, int r) {
        ProductStringGridDrawColumnCell(p, o, c, r);
    };
    ProductStringGrid->onSelChanged = [this] { ProductStringGridSelChanged(ProductStringGrid); };
    // The grid starts with this reaction on; the quick search turns it off while it moves the
    // selection itself, then on again.
    BindSelectCell(true);
    KgKcalSwitch->onSwitch = [this] { KgKcalSwitchSwitch(KgKcalSwitch); };

    keyDown(AddNewProductkcalEdit, &TTolvariMainForm::AddNewProductkcalEditKeyDown);
    keyDown(AddNewProductGramsEdit, &TTolvariMainForm::AddNewProductGramsEditKeyDown);
    keyDown(AddNewProductNameEdit, &TTolvariMainForm::AddNewProductNameEditKeyDown);
    keyDown(SearchEdit, &TTolvariMainForm::SearchEditKeyDown);
    SearchEdit->onChangeTracking = [this] { SearchEditChangeTracking(SearchEdit); };
    SearchEdit->onExit = [this] { SearchEditExit(SearchEdit); };

    BindKeys();
}

void TTolvariMainForm::BindKeys()
{
    using platform::events::invoke;
    // A key for an existing handler, within the given widget (or the whole window).
    const auto key = [this](const QKeySequence& keys, QWidget* scope, Qt::ShortcutContext context,
                            const std::function<void(QObject*)>& handler) {
        auto* shortcut = new QShortcut(keys, scope);
        // Escape needs its narrower context set here, since a QShortcut covers the whole window by
        // default.
        shortcut->setContext(context);
        connect(shortcut, &QShortcut::activated, this,
                [shortcut, handler] { invoke([&] { handler(shortcut); }); });
    };
    // Binds a method to this form, because key takes a callable with the sender as its one
    // argument.
    const auto handler = [this](void (TTolvariMainForm::*method)(QObject*)) {
        return [this, method](QObject* sender) { (this->*method)(sender); };
    };
    const auto window = Qt::WindowShortcut;
    key(QKeySequence::Find, this, window, [this](QObject*) { SetFocus(SearchEdit); });
    // A standard key takes the platform's first binding, so the actual combination can differ
    // between systems.
    key(QKeySequence::FindNext, this, window, handler(&TTolvariMainForm::FindNextButtonClick));
    key(QKeySequence::FindPrevious, this, window, handler(&TTolvariMainForm::FindPreviousButtonClick));
    key(QKeySequence::HelpContents, this, window, handler(&TTolvariMainForm::AboutButtonClick));
    // Cancels while the focus is in the panel or a child of it; elsewhere in the window Escape
    // stays free.
    key(Qt::Key_Escape, AddNewProductPanel, Qt::WidgetWithChildrenShortcut,
        handler(&TTolvariMainForm::CancelAddProductButtonClick));
}
