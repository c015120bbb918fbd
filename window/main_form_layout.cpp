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
#include "window/layout_builder.h"
#include "window/tolvari_main_unit.h"

using namespace layout;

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

    TotalCaloriesColorBox = b.add<TColorBox>(w, "TotalCaloriesColorBox", {8, 572, 105, 41}, LB, 26);
    AddProductButton = b.add<TButton>(w, "AddProductButton", {272, 380, 121, 24}, LB, 2);
    TotalCaloriesEdit = b.add<TEdit>(w, "TotalCaloriesEdit", {16, 579, 89, 25}, LB, 9);
    TotalCaloriesLabel = b.add<TLabel>(w, "TotalCaloriesLabel", {120, 579, 113, 25}, LB, -1);
    DeleteProductButton = b.add<TButton>(w, "DeleteProductButton", {416, 380, 105, 24}, LB, 11);
    ProductStringGrid = b.add<TStringGrid>(w, "ProductStringGrid", {8, 32, 625, 273},
                                           AnchorLeft | AnchorTop | AnchorRight | AnchorBottom, 12);
    ProductKgEdit = b.add<TEdit>(w, "ProductKgEdit", {16, 379, 47, 25}, LB, 14);
    ProductGEdit = b.add<TEdit>(w, "ProductGEdit", {88, 379, 47, 25}, LB, 1);
    ProductGLabel = b.add<TLabel>(w, "ProductGLabel", {136, 379, 49, 25}, LB, -1);
    ProductKgLabel = b.add<TLabel>(w, "ProductKgLabel", {64, 379, 25, 25}, LB, -1);
    SelectedProductstListStringGrid =
        b.add<TStringGrid>(w, "SelectedProductstListStringGrid", {8, 412, 625, 153},
                           AnchorLeft | AnchorRight | AnchorBottom, 17);
    ClearButton = b.add<TButton>(w, "ClearButton", {528, 380, 97, 24}, LB, 19);
    KgKcalSwitch = b.add<TSwitch>(w, "KgKcalSwitch", {136, 8, 81, 17}, LT, 20);
    FullDetailsLabel = b.add<TLabel>(w, "FullDetailsLabel", {224, 8, 89, 17}, LT, -1);
    HowMuchPerDayLabel = b.add<TLabel>(w, "HowMuchPerDayLabel", {8, 8, 121, 17}, LT, -1);

    AddNewProductPanel = b.add<TPanel>(w, "AddNewProductPanel", {16, 64, 609, 137}, LT, 8);
    QWidget* p = AddNewProductPanel;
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

    TotalCaloriesProgressBar = b.add<TProgressBar>(w, "TotalCaloriesProgressBar", {8, 611, 625, 25}, LB);
    TotalCaloriesPercentLabel = b.add<TLabel>(w, "TotalCaloriesPercentLabel", {248, 611, 185, 26}, LB, -1);
    AboutButton = b.add<TButton>(w, "AboutButton", {528, 8, 97, 17}, AnchorTop | AnchorRight, 28);
    OutputText = b.add<TText>(w, "OutputText", {240, 572, 385, 33}, LB, -1);
    CurrentProductText = b.add<TText>(w, "CurrentProductText", {8, 348, 625, 25}, LB);
    SearchEdit = b.add<TEdit>(w, "SearchEdit", {8, 324, 377, 25}, LB, 0);
    SearchLabel = b.add<TLabel>(w, "SearchLabel", {8, 304, 409, 25}, LB, -1);
    QuantityEdit = b.add<TEdit>(w, "QuantityEdit", {176, 379, 47, 25}, LB, 34);
    QuantityLabel = b.add<TLabel>(w, "QuantityLabel", {224, 384, 49, 17}, LB, -1);
    FindNextButton = b.add<TButton>(w, "FindNextButton", {392, 324, 121, 25}, LB, 36);
    FindPreviousButton = b.add<TButton>(w, "FindPreviousButton", {520, 324, 113, 25}, LB, 37);

    // In front of the catalogue, as its panel opens over it.
    personal_ = new PersonalDataPanel(*this, b);
    personal_->setFocus = [this](QWidget* control) { SetFocus(control); };
    personal_->onNeedChanged = [this] {
        NeedChanged();
        if (dayJournal_.holds(today_()))
            KeepJournal();  // today's summary line carries the new need and weight
    };
    personal_->onClosed = [this] { SetFocus(SearchEdit); };
    languages_ = new LanguageSwitch(*this, b);
    languages_->onChange = [this] { LanguageChosen(); };
    b.applyTabOrder();

    TotalCaloriesEdit->setReadOnly(true);
    AddNewProductPanel->setFrameShape(QFrame::StyledPanel);
    AddNewProductPanel->setAutoFillBackground(true);
    TotalCaloriesColorBox->setColor(meals::green);
    TotalCaloriesProgressBar->setRange(0, 100);
    TotalCaloriesProgressBar->setValue(0);
    TotalCaloriesProgressBar->setTextVisible(false);
    TotalCaloriesPercentLabel->setAlignment(Qt::AlignCenter);
    // The colour box shows as a frame around the total, so the edit must not hide it entirely.
    TotalCaloriesEdit->setAlignment(Qt::AlignCenter);
    // These show food names and sentences built from them: plain text, never markup.
    for (TText* text : {OutputText, CurrentProductText}) {
        text->setTextFormat(Qt::PlainText);
        markAsContent(text);
    }
    markAsContent(TotalCaloriesPercentLabel);

    const auto menuItem = [](TPopupMenu* menu, const char* name) {
        TMenuItem* item = menu->addAction(QString());
        item->setObjectName(QString::fromLatin1(name));
        return item;
    };
    PopupMenuProductStringGrid = new TPopupMenu(this);
    PopupMenuProductStringGrid->setObjectName(QStringLiteral("PopupMenuProductStringGrid"));
    MenuItemEditProduct = menuItem(PopupMenuProductStringGrid, "MenuItemEditProduct");
    MenuItemDeleteSelectedProduct = menuItem(PopupMenuProductStringGrid, "MenuItemDeleteSelectedProduct");
    MenuItemAddNewProduct = menuItem(PopupMenuProductStringGrid, "MenuItemAddNewProduct");
    MenuItemImportFoods = menuItem(PopupMenuProductStringGrid, "MenuItemImportFoods");
    PopupMenuSelectedProductstListStringGrid = new TPopupMenu(this);
    PopupMenuSelectedProductstListStringGrid->setObjectName(
        QStringLiteral("PopupMenuSelectedProductstListStringGrid"));
    MenuItemLoadSelectedProductsList =
        menuItem(PopupMenuSelectedProductstListStringGrid, "MenuItemLoadSelectedProductsList");
    MenuItemSaveSelectedProductsList =
        menuItem(PopupMenuSelectedProductstListStringGrid, "MenuItemSaveSelectedProductsList");
    MenuItemHistory = menuItem(PopupMenuSelectedProductstListStringGrid, "MenuItemHistory");

    for (auto [grid, menu] :
         {std::pair{ProductStringGrid, PopupMenuProductStringGrid},
          std::pair{SelectedProductstListStringGrid, PopupMenuSelectedProductstListStringGrid}}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, menu,
                [grid, menu](const QPoint& at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
    }

    auto catalogue = std::make_unique<catalogue::CatalogueStore>();
    catalogue->setAmountRule([this](const QString& kcal) {
        return catalogue::perDayAmount(kcal, personal_->need(), catalogueLanguage_).value_or(QString());
    });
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
    for (const auto& [name, text] : localisation::accessibleNames)
        findChild<QWidget*>(QLatin1String(name))->setAccessibleName(text.in(language));
    TotalCaloriesColorBox->setAccessibleDescription(ColourInWords(TotalCaloriesColorBox->color(), language));
}

QString TTolvariMainForm::ColourInWords(quint32 colour, localisation::Language language)
{
    switch (colour) {
        case meals::green:
            return localisation::colourGreen.in(language);
        case meals::yellow:
            return localisation::colourYellow.in(language);
        default:
            return localisation::colourRed.in(language);
    }
}
