// The window's layout: every control with its kind, parent, place, size, anchors, tab order and
// design text, created in stacking order (a later control lies in front of an earlier one).

#include <QHeaderView>
#include <algorithm>
#include <map>
#include <vector>

#include "catalogue/catalogue_store.h"
#include "localisation/texts.h"
#include "meals/meals.h"
#include "widgets/accessibility.h"
#include "window/grids.h"
#include "window/layout_builder.h"
#include "window/tolvari_main_unit.h"

using namespace layout;

// Builds the window: controls and panes, the hooks between them, the grid's menu and its store,
// then the English texts. The meal list, the personal data and the language switch are joined
// through callbacks set here, which capture the form and read its members when they run. The
// object names given here are the keys by which SetControlTexts and SetAccessibleNames later find
// a control for a change of language. SetControlTexts has to run first of the two, as accessible
// names are copied from the labels.
void TTolvariMainForm::CreateControls()
{
    widgets::installAccessibility(staticMetaObject.className());
    setObjectName(QStringLiteral("TolvariMainForm"));
    // Sizes are layout units; a 12-unit default font fits the captions into their designed boxes.
    QFont designFont = font();
    designFont.setPixelSize(12);
    setFont(designFont);
    resize(640, 700);
    setMinimumSize(640, 700);  // smaller, the controls anchored to the bottom would run over the catalogue
    Builder b(this);
    QWidget* w = this;

    // Created first, so it lies behind the controls that follow.
    meals_ = new MealListPane(*this, b, dialogs_, files_.folder + QStringLiteral("/journal"));
    // The grid does not exist yet at this point. The callback looks at the member when it is
    // called, so it can be set early as long as nothing calls it before the grid is made.
    meals_->chosenFood = [this]() -> std::optional<MealListPane::Food> {
        const int food = ProductStringGrid->selected();
        if (food < 0)
            return std::nullopt;
        return MealListPane::Food{ProductStringGrid->cell(catalogue::Name, food),
                                  ProductStringGrid->cell(catalogue::Kcal, food)};
    };
    // These two rely on personal_, which is made further down, so they must not be called before
    // that.
    meals_->need = [this] { return personal_->need(); };
    meals_->weight = [this] { return personal_->weight(); };
    meals_->setFocus = [this](QWidget* control) { SetFocus(control); };
    meals_->toSearch = [this](bool empty) {
        if (empty)
            SearchEdit->setText(QString());
        SetFocus(SearchEdit);
    };
    // Anchored on four sides, the grid takes the extra room: in a window of 740 by 800 it grows
    // from 625 by 273 to 725 by 373.
    ProductStringGrid = b.add<TStringGrid>(w, "ProductStringGrid", {8, 32, 625, 273},
                                           AnchorLeft | AnchorTop | AnchorRight | AnchorBottom, 12);
    KgKcalSwitch = b.add<TSwitch>(w, "KgKcalSwitch", {136, 8, 81, 17}, LT, 20);
    FullDetailsLabel = b.add<TLabel>(w, "FullDetailsLabel", {224, 8, 89, 17}, LT, -1);
    HowMuchPerDayLabel = b.add<TLabel>(w, "HowMuchPerDayLabel", {8, 8, 121, 17}, LT, -1);

    AddNewProductPanel = b.add<TPanel>(w, "AddNewProductPanel", {16, 64, 609, 137}, LT, 8);
    QWidget* p = AddNewProductPanel;
    // Places count from the panel's corner: with the panel at 16, 64 this edit stands at 24, 136
    // in the window. Tab numbers start over here too, with the name first at 0 although it is
    // created later.
    AddNewProductkcalEdit = b.add<TEdit>(p, "AddNewProductkcalEdit", {8, 72, 105, 25}, LT, 1);
    AddNewProductGramsEdit = b.add<TEdit>(p, "AddNewProductGramsEdit", {128, 72, 105, 25}, LT, 2, "100");
    kcalLabel = b.add<TLabel>(p, "kcalLabel", {8, 56, 49, 17}, LT, -1);
    GramsLabel = b.add<TLabel>(p, "GramsLabel", {128, 56, 57, 17}, LT, -1);
    AddNewProductNameEdit = b.add<TEdit>(p, "AddNewProductNameEdit", {8, 24, 593, 25}, LT, 0);
    AddNewProductNameLabel = b.add<TLabel>(p, "AddNewProductNameLabel", {8, 8, 169, 17}, LT, -1);
    AddNewProductButton = b.add<TButton>(p, "AddNewProductButton", {8, 104, 153, 25}, LT, 3);
    ProteinEdit = b.add<TEdit>(p, "ProteinEdit", {264, 72, 73, 25}, LT, 5);
    FatEdit = b.add<TEdit>(p, "FatEdit", {352, 72, 73, 25}, LT, 6);
    CarbohydrateEdit = b.add<TEdit>(p, "CarbohydrateEdit", {440, 72, 73, 25}, LT, 7);
    ProteinLabel = b.add<TLabel>(p, "ProteinLabel", {264, 56, 97, 17}, LT, -1);
    FatLabel = b.add<TLabel>(p, "FatLabel", {352, 56, 57, 17}, LT, -1);
    CarbohydrateLabel = b.add<TLabel>(p, "CarbohydrateLabel", {440, 56, 105, 17}, LT, -1);
    CancelAddProductButton = b.add<TButton>(p, "CancelAddProductButton", {176, 104, 121, 25}, LT, 4);

    AboutButton = b.add<TButton>(w, "AboutButton", {528, 8, 97, 17}, AnchorTop | AnchorRight, 28);
    CurrentProductText = b.add<TText>(w, "CurrentProductText", {8, 348, 625, 25}, LB);
    SearchEdit = b.add<TEdit>(w, "SearchEdit", {8, 324, 377, 25}, LB, 0);
    SearchLabel = b.add<TLabel>(w, "SearchLabel", {8, 304, 409, 25}, LB, -1);
    FindNextButton = b.add<TButton>(w, "FindNextButton", {392, 324, 121, 25}, LB, 36);
    FindPreviousButton = b.add<TButton>(w, "FindPreviousButton", {520, 324, 113, 25}, LB, 37);

    // In front of the catalogue, as its panel opens over it.
    personal_ = new PersonalDataPanel(*this, b);
    personal_->setFocus = [this](QWidget* control) { SetFocus(control); };
    personal_->onNeedChanged = [this] {
        NeedChanged();
        meals_->needChanged();
    };
    personal_->onClosed = [this] { SetFocus(SearchEdit); };
    languages_ = new LanguageSwitch(*this, b);
    languages_->onChange = [this] { LanguageChosen(); };
    // Waits until the controls exist, since they are created in stacking order and the tab numbers
    // follow another.
    b.applyTabOrder();

    AddNewProductPanel->setFrameShape(QFrame::StyledPanel);
    // A Qt child widget leaves its background unfilled by default, and the foods of the grid
    // beneath would show through the panel.
    AddNewProductPanel->setAutoFillBackground(true);
    // It shows food names: plain text, never markup.
    CurrentProductText->setTextFormat(Qt::PlainText);
    markAsContent(CurrentProductText);

    PopupMenuProductStringGrid = new TPopupMenu(this);
    PopupMenuProductStringGrid->setObjectName(QStringLiteral("PopupMenuProductStringGrid"));
    MenuItemEditProduct = grids::addItem(PopupMenuProductStringGrid, "MenuItemEditProduct");
    MenuItemDeleteSelectedProduct =
        grids::addItem(PopupMenuProductStringGrid, "MenuItemDeleteSelectedProduct");
    MenuItemAddNewProduct = grids::addItem(PopupMenuProductStringGrid, "MenuItemAddNewProduct");
    MenuItemImportFoods = grids::addItem(PopupMenuProductStringGrid, "MenuItemImportFoods");
    grids::attachMenu(ProductStringGrid, PopupMenuProductStringGrid);

    auto catalogue = std::make_unique<catalogue::CatalogueStore>();
    // The rule reads the need and the language when it runs, so a change of either needs no new
    // rule. Before :: the name catalogue still means the namespace, not the local pointer.
    catalogue->setAmountRule([this](const QString& kcal) {
        return catalogue::perDayAmount(kcal, personal_->need(), catalogueLanguage_).value_or(QString());
    });
    // Taken before the move, which empties the local pointer. The grid owns the store from then
    // on, so Catalogue is valid no longer than the grid keeps it.
    Catalogue = catalogue.get();
    ProductStringGrid->setStore(std::move(catalogue));
    // A ";" or a line break would split the stored line of a food.
    ProductStringGrid->setRejectedCharacters(QStringLiteral(";\r\n"));
    AddNewProductNameEdit->setRejectedChars(QStringLiteral(";\r\n"));

    // The design texts are the English ones; a language outside the three keeps them.
    SetControlTexts(localisation::english);
    SetAccessibleNames(localisation::english);
}

void TTolvariMainForm::SetControlTexts(localisation::Language language)
{
    // The names in the table have to match the object names; findChild gives null for others.
    for (const auto& [name, text] : localisation::controlTexts)
        widgets::setControlText(findChild<QObject*>(QLatin1String(name)), text.in(language));
    const QString refused = localisation::nameCharacterRefused.in(language);
    AddNewProductNameEdit->setRejectedHint(refused);
    ProductStringGrid->setRejectedHint(refused);
}

void TTolvariMainForm::SetAccessibleNames(localisation::Language language)
{
    // Called after the labels have their texts in the language.
    for (const auto& [control, label] : localisation::labelledInputs)
        findChild<QWidget*>(QLatin1String(control))
            ->setAccessibleName(findChild<QLabel*>(QLatin1String(label))->text());
    // Runs after the label pass, so a control in both tables ends up with the name from this one.
    for (const auto& [name, text] : localisation::accessibleNames)
        findChild<QWidget*>(QLatin1String(name))->setAccessibleName(text.in(language));
    meals_->describeColour(language);
}
