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
#include "widgets/anchors.h"
#include "window/tolvari_main_unit.h"

namespace {

using widgets::AnchorBottom;
using widgets::AnchorLeft;
using widgets::AnchorRight;
using widgets::AnchorTop;

constexpr int LB = AnchorLeft | AnchorBottom;
constexpr int LT = AnchorLeft | AnchorTop;

class LayoutBuilder {
public:
    explicit LayoutBuilder(QWidget* window) : window_(window) {}

    template <class T>
    T* add(QWidget* parent, const char* name, QRect geometry, int anchors, int tab = -1,
           const QString& text = QString())
    {
        auto* control = new T(parent);
        control->setObjectName(QString::fromLatin1(name));
        widgets::placeAnchored(control, geometry, anchors, designSize(parent));
        if constexpr (std::is_base_of_v<QGroupBox, T>)
            control->setTitle(text);
        else if constexpr (requires { control->setText(text); })
            control->setText(text);
        if (tab >= 0)
            tabs_[parent].push_back({tab, control});
        else
            control->setFocusPolicy(Qt::NoFocus);
        sizes_[control] = geometry.size();
        return control;
    }

    // The tab order within each parent, a container's children following the container.
    void applyTabOrder()
    {
        std::vector<QWidget*> chain;
        collect(window_, chain);
        for (std::size_t i = 1; i < chain.size(); ++i)
            QWidget::setTabOrder(chain[i - 1], chain[i]);
    }

private:
    QSize designSize(QWidget* parent) const
    {
        const auto it = sizes_.find(parent);
        return it != sizes_.end() ? it->second : parent->size();
    }

    void collect(QWidget* parent, std::vector<QWidget*>& chain)
    {
        auto& list = tabs_[parent];
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [tab, control] : list) {
            if (control->focusPolicy() & Qt::TabFocus)
                chain.push_back(control);
            collect(control, chain);
        }
    }

    QWidget* window_;
    std::map<QWidget*, std::vector<std::pair<int, QWidget*>>> tabs_;
    std::map<QWidget*, QSize> sizes_;
};

}  // namespace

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
    LayoutBuilder b(this);
    QWidget* w = this;

    TotalCaloriesColorBox = b.add<TColorBox>(w, "TotalCaloriesColorBox", {8, 572, 105, 41}, LB, 26);
    AddProductButton = b.add<TButton>(w, "AddProductButton", {272, 380, 121, 24}, LB, 2);
    MaintainYourWeightLabel = b.add<TLabel>(w, "MaintainYourWeightLabel", {496, 667, 144, 20}, LB, -1);
    Lose05kgPerWeekEdit = b.add<TEdit>(w, "Lose05kgPerWeekEdit", {320, 643, 128, 25}, LB, 4);
    Lose1kgPerWeekEdit = b.add<TEdit>(w, "Lose1kgPerWeekEdit", {136, 643, 128, 25}, LB, 5);
    Lose05kgPerWeekLabel = b.add<TLabel>(w, "Lose05kgPerWeekLabel", {320, 667, 169, 20}, LB, -1);
    Lose1kgPerWeekLabel = b.add<TLabel>(w, "Lose1kgPerWeekLabel", {136, 667, 153, 20}, LB, -1);
    TotalCaloriesEdit = b.add<TEdit>(w, "TotalCaloriesEdit", {16, 579, 89, 25}, LB, 9);
    TotalCaloriesLabel = b.add<TLabel>(w, "TotalCaloriesLabel", {120, 579, 113, 25}, LB, -1);
    DeleteProductButton = b.add<TButton>(w, "DeleteProductButton", {416, 380, 105, 24}, LB, 11);
    ProductStringGrid = b.add<TStringGrid>(w, "ProductStringGrid", {8, 32, 625, 273},
                                           AnchorLeft | AnchorTop | AnchorRight | AnchorBottom, 12);
    MaintainYourWeightEdit = b.add<TEdit>(w, "MaintainYourWeightEdit", {496, 643, 128, 25}, LB, 13);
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
    CaloriesPerDayLabel = b.add<TLabel>(w, "CaloriesPerDayLabel", {8, 643, 129, 20}, LB, -1);
    AboutButton = b.add<TButton>(w, "AboutButton", {528, 8, 97, 17}, AnchorTop | AnchorRight, 28);
    OutputText = b.add<TText>(w, "OutputText", {240, 572, 385, 33}, LB, -1);
    CurrentProductText = b.add<TText>(w, "CurrentProductText", {8, 348, 625, 25}, LB);
    CalculateCaloriesButton = b.add<TButton>(w, "CalculateCaloriesButton", {320, 8, 201, 17}, LT, 32);
    SearchEdit = b.add<TEdit>(w, "SearchEdit", {8, 324, 377, 25}, LB, 0);
    SearchLabel = b.add<TLabel>(w, "SearchLabel", {8, 304, 409, 25}, LB, -1);
    QuantityEdit = b.add<TEdit>(w, "QuantityEdit", {176, 379, 47, 25}, LB, 34);
    QuantityLabel = b.add<TLabel>(w, "QuantityLabel", {224, 384, 49, 17}, LB, -1);
    FindNextButton = b.add<TButton>(w, "FindNextButton", {392, 324, 121, 25}, LB, 36);
    FindPreviousButton = b.add<TButton>(w, "FindPreviousButton", {520, 324, 113, 25}, LB, 37);

    CalculateBMRPanel = b.add<TPanel>(w, "CalculateBMRPanel", {16, 64, 609, 177}, LT, 31);
    p = CalculateBMRPanel;
    AgeEdit = b.add<TEdit>(p, "AgeEdit", {8, 32, 70, 25}, LT, 0);
    AgeLabel = b.add<TLabel>(p, "AgeLabel", {8, 8, 89, 25}, LT, -1);
    HeightEdit = b.add<TEdit>(p, "HeightEdit", {96, 32, 70, 25}, LT, 2);
    HeightLabel = b.add<TLabel>(p, "HeightLabel", {96, 8, 89, 25}, LT, -1);
    WeightEdit = b.add<TEdit>(p, "WeightEdit", {184, 32, 70, 25}, LT, 4);
    WeightLabel = b.add<TLabel>(p, "WeightLabel", {184, 8, 89, 25}, LT, -1);
    ActivityLabel = b.add<TLabel>(p, "ActivityLabel", {8, 64, 89, 25}, LT, -1);
    ActivityComboBox = b.add<TComboBox>(p, "ActivityComboBox", {8, 88, 497, 25}, LT, 7);
    GenderGroupBox = b.add<TGroupBox>(p, "GenderGroupBox", {264, 16, 193, 49}, LT, 8);
    QWidget* g = GenderGroupBox;
    MaleRadioButton = b.add<TRadioButton>(g, "MaleRadioButton", {8, 16, 73, 20}, LT, 0);
    FemaleRadioButton = b.add<TRadioButton>(g, "FemaleRadioButton", {88, 16, 97, 20}, LT, 1);
    CalculateBMRButton = b.add<TButton>(p, "CalculateBMRButton", {512, 24, 89, 33}, LT, 9);
    CloseBMRButton = b.add<TButton>(p, "CloseBMRButton", {512, 80, 89, 33}, LT, 10);
    YouNeedCaloriesPerDayText = b.add<TText>(p, "YouNeedCaloriesPerDayText", {8, 120, 593, 49}, LT, -1);
    LanguageComboBox = b.add<TComboBox>(w, "LanguageComboBox", {8, 672, 113, 17}, LB, 38);
    b.applyTabOrder();

    for (TEdit* e : {Lose05kgPerWeekEdit, Lose1kgPerWeekEdit, TotalCaloriesEdit, MaintainYourWeightEdit})
        e->setReadOnly(true);
    for (TPanel* panel : {AddNewProductPanel, CalculateBMRPanel}) {
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setAutoFillBackground(true);
    }
    TotalCaloriesColorBox->setColor(meals::green);
    TotalCaloriesProgressBar->setRange(0, 100);
    TotalCaloriesProgressBar->setValue(0);
    TotalCaloriesProgressBar->setTextVisible(false);
    TotalCaloriesPercentLabel->setAlignment(Qt::AlignCenter);
    // The colour box shows as a frame around the total, so the edit must not hide it entirely.
    TotalCaloriesEdit->setAlignment(Qt::AlignCenter);
    YouNeedCaloriesPerDayText->setWordWrap(true);
    // These show food names and sentences built from them: plain text, never markup.
    for (TText* text : {OutputText, CurrentProductText, YouNeedCaloriesPerDayText})
        text->setTextFormat(Qt::PlainText);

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
    catalogue->setAmountRule(catalogue::perDayAmountOf(&CaloriesPerDayToMaintainWeight, &catalogueLanguage_));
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
