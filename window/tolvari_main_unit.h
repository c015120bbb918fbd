#pragma once

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QTranslator>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "catalogue/catalogue_store.h"
#include "catalogue/name_index.h"
#include "localisation/language.h"
#include "platform/data_folder.h"
#include "widgets/controls.h"
#include "widgets/dialogs.h"
#include "widgets/string_grid.h"
#include "window/language_switch.h"
#include "window/meal_list_pane.h"
#include "window/personal_data_panel.h"

namespace catalogue {
struct Table;
}

namespace platform {
class IniFile;
}

using TEdit = widgets::Edit;
using TButton = QPushButton;
using TLabel = QLabel;
using TText = QLabel;
using TPanel = QFrame;
using TStringGrid = widgets::StringGrid;
using TComboBox = widgets::ComboBox;
using TRadioButton = widgets::RadioButton;
using TSwitch = widgets::Switch;
using TColorBox = widgets::ColorBox;
using TProgressBar = widgets::ProgressBar;
using TGroupBox = QGroupBox;
using TPopupMenu = QMenu;
using TMenuItem = QAction;

// The one window of the program; it holds all state. Controls are public and named after their role,
// handlers are named after the control and the event, state is private.
class TTolvariMainForm : public QWidget {
    Q_OBJECT
public:
    // files says where the settings and catalogue files are.
    TTolvariMainForm(const platform::DataFolder& files, widgets::Dialogs& dialogs, QWidget* parent = nullptr);
    ~TTolvariMainForm() override;

    // Controls, in stacking order.
    TStringGrid* ProductStringGrid;
    TSwitch* KgKcalSwitch;
    TLabel* FullDetailsLabel;
    TLabel* HowMuchPerDayLabel;
    TPanel* AddNewProductPanel;
    TEdit* AddNewProductkcalEdit;
    TEdit* AddNewProductGramsEdit;
    TLabel* kcalLabel;
    TLabel* GramsLabel;
    TEdit* AddNewProductNameEdit;
    TLabel* AddNewProductNameLabel;
    TButton* AddNewProductButton;
    TEdit* ProteinEdit;
    TEdit* FatEdit;
    TEdit* CarbohydrateEdit;
    TLabel* ProteinLabel;
    TLabel* FatLabel;
    TLabel* CarbohydrateLabel;
    TButton* CancelAddProductButton;
    TButton* AboutButton;
    TText* CurrentProductText;
    TEdit* SearchEdit;
    TLabel* SearchLabel;
    TButton* FindNextButton;
    TButton* FindPreviousButton;

    TPopupMenu* PopupMenuProductStringGrid;
    TMenuItem* MenuItemEditProduct;
    TMenuItem* MenuItemDeleteSelectedProduct;
    TMenuItem* MenuItemAddNewProduct;
    TMenuItem* MenuItemImportFoods;

    // Start-up, shutdown (tolvari_main_unit.cpp).
    void FormClose(QObject* Sender);

    // Presentation (main_form_presentation.cpp).
    void ShowDetailsOfProducts(int mode);
    void KgKcalSwitchSwitch(QObject* Sender);
    void AboutButtonClick(QObject* Sender);
    void ProductStringGridDrawColumnCell(QPainter* Canvas, const QStyleOptionViewItem& Option, int Column,
                                         int Row);

    // Catalogue (main_form_catalogue.cpp).
    void LoadProductListTable();
    void ShowProductListTable(catalogue::Table&& table);  // replaces every row, as a load does
    void SaveProductListTable();
    void CalculateProductAmountPerDay(int row);
    bool fexists(const QString& path) const;
    void AddNewProductButtonClick(QObject* Sender);
    void ProductStringGridSelectCell(QObject* Sender, int Column, int Row, bool& CanSelect);
    void ProductStringGridSelChanged(QObject* Sender);
    void ProductStringGridEditingDone(QObject* Sender, int Column, int Row);
    void MenuItemEditProductClick(QObject* Sender);
    void MenuItemDeleteSelectedProductClick(QObject* Sender);
    void MenuItemAddNewProductClick(QObject* Sender);
    void MenuItemImportFoodsClick(QObject* Sender);  // foods from another database, sorted in
    void AddNewProductNameEditKeyDown(QObject* Sender, int& Key, QChar& KeyChar, Qt::KeyboardModifiers Shift);
    void AddNewProductkcalEditKeyDown(QObject* Sender, int& Key, QChar& KeyChar, Qt::KeyboardModifiers Shift);
    void AddNewProductGramsEditKeyDown(QObject* Sender, int& Key, QChar& KeyChar,
                                       Qt::KeyboardModifiers Shift);
    void CancelAddProductButtonClick(QObject* Sender);

    // Quick search (main_form_search.cpp).
    void SearchEditChangeTracking(QObject* Sender);
    void SearchEditKeyDown(QObject* Sender, int& Key, QChar& KeyChar, Qt::KeyboardModifiers Shift);
    void SearchEditExit(QObject* Sender);
    void FindNextButtonClick(QObject* Sender);
    void FindPreviousButtonClick(QObject* Sender);

    // The meal list.
    // A meal list file named on the command line, added to the list as the Load menu adds a chosen one.
    void LoadSelectedProductListFrom(const QString& fileName) { meals_->loadFrom(fileName); }
    // The day a journal entry belongs to; tests set the clock.
    void SetClock(std::function<QDate()> today) { meals_->setClock(std::move(today)); }

    // The personal data, the need and the targets.
    const PersonalDataPanel& personalData() const { return *personal_; }

    // Languages (main_form_language.cpp).
    void LanguageChosen();
    void ChangeLanguage();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend struct TolvariMainFormProbe;  // tests read the state

    void Construct();       // the constructor's own steps, in their order
    void DetachHandlers();  // before the controls go
    void CreateControls();  // the layout: every control with its place, kind and binding
    void SetControlTexts(localisation::Language language);
    void SetAccessibleNames(localisation::Language language);
    void FitTexts();                     // every caption whole in the language shown
    void FitHeaders(TStringGrid* grid);  // a grid's column headers likewise
    void BindSelectCell(bool bound);
    void ShowCurrentFood();
    void FindFromSelection(bool forward);
    void NeedChanged();  // after the personal data computed the need
    void BindEvents();
    void BindKeys();  // the keys a desktop program is expected to have, beside the described ones
    void SetFocus(QWidget* control);
    QString SettingsFileName() const;
    QString CatalogueFileName(localisation::Language language) const;

    widgets::Dialogs& dialogs_;
    platform::DataFolder files_;
    // The language the catalogue rows were loaded in: their per-day amounts speak it, also when a switch
    // to another language failed to load its catalogue.
    localisation::Language catalogueLanguage_;
    LanguageSwitch* languages_ = nullptr;
    QWidget* focusOnShow_ = nullptr;
    bool closing_ = false;
    struct TextDesign {
        int width;
        QFont font;
    };
    std::map<QWidget*, TextDesign> textDesigns_;            // as laid out, before any fit
    std::map<QWidget*, std::map<int, int>> headerDesigns_;  // column widths before a header took room
    bool shownBefore_ = false;

    catalogue::NameIndex LowerCaseProductNames;
    catalogue::CatalogueStore* Catalogue = nullptr;  // the catalogue grid's rows, owned by the grid
    // The parts, owned by the window as their controls are.
    PersonalDataPanel* personal_ = nullptr;
    MealListPane* meals_ = nullptr;
    bool ProductListModified = false;
    bool EditingProduct = false;
    QString ProductListFileName;
    localisation::Language Language;
    int ProductNameColumnWidth = 0;
};

// Filled before the constructor's own steps, so that code they call may use it.
extern TTolvariMainForm* TolvariMainForm;
