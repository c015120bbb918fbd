#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "support/scripted_dialogs.h"
#include "support/test_locale.h"
#include "window/tolvari_main_unit.h"

// The window as a test meets it: its controls found by their object names, as the paint probe and a screen
// reader find them, so that a test does not depend on which part of the window holds a control; and the
// window itself, for what a user does to a window.
class TestWindow {
public:
    explicit TestWindow(TTolvariMainForm& window)
        : form(window),
          TotalCaloriesColorBox(control<TColorBox>("TotalCaloriesColorBox")),
          AddProductButton(control<TButton>("AddProductButton")),
          MaintainYourWeightLabel(control<TLabel>("MaintainYourWeightLabel")),
          Lose05kgPerWeekEdit(control<TEdit>("Lose05kgPerWeekEdit")),
          Lose1kgPerWeekEdit(control<TEdit>("Lose1kgPerWeekEdit")),
          Lose05kgPerWeekLabel(control<TLabel>("Lose05kgPerWeekLabel")),
          Lose1kgPerWeekLabel(control<TLabel>("Lose1kgPerWeekLabel")),
          TotalCaloriesEdit(control<TEdit>("TotalCaloriesEdit")),
          TotalCaloriesLabel(control<TLabel>("TotalCaloriesLabel")),
          DeleteProductButton(control<TButton>("DeleteProductButton")),
          ProductStringGrid(control<TStringGrid>("ProductStringGrid")),
          MaintainYourWeightEdit(control<TEdit>("MaintainYourWeightEdit")),
          ProductKgEdit(control<TEdit>("ProductKgEdit")),
          ProductGEdit(control<TEdit>("ProductGEdit")),
          ProductGLabel(control<TLabel>("ProductGLabel")),
          ProductKgLabel(control<TLabel>("ProductKgLabel")),
          SelectedProductstListStringGrid(control<TStringGrid>("SelectedProductstListStringGrid")),
          ClearButton(control<TButton>("ClearButton")),
          KgKcalSwitch(control<TSwitch>("KgKcalSwitch")),
          FullDetailsLabel(control<TLabel>("FullDetailsLabel")),
          HowMuchPerDayLabel(control<TLabel>("HowMuchPerDayLabel")),
          AddNewProductPanel(control<TPanel>("AddNewProductPanel")),
          AddNewProductkcalEdit(control<TEdit>("AddNewProductkcalEdit")),
          AddNewProductGramsEdit(control<TEdit>("AddNewProductGramsEdit")),
          kcalLabel(control<TLabel>("kcalLabel")),
          GramsLabel(control<TLabel>("GramsLabel")),
          AddNewProductNameEdit(control<TEdit>("AddNewProductNameEdit")),
          AddNewProductNameLabel(control<TLabel>("AddNewProductNameLabel")),
          AddNewProductButton(control<TButton>("AddNewProductButton")),
          ProteinEdit(control<TEdit>("ProteinEdit")),
          FatEdit(control<TEdit>("FatEdit")),
          CarbohydrateEdit(control<TEdit>("CarbohydrateEdit")),
          ProteinLabel(control<TLabel>("ProteinLabel")),
          FatLabel(control<TLabel>("FatLabel")),
          CarbohydrateLabel(control<TLabel>("CarbohydrateLabel")),
          CancelAddProductButton(control<TButton>("CancelAddProductButton")),
          TotalCaloriesProgressBar(control<TProgressBar>("TotalCaloriesProgressBar")),
          TotalCaloriesPercentLabel(control<TLabel>("TotalCaloriesPercentLabel")),
          CaloriesPerDayLabel(control<TLabel>("CaloriesPerDayLabel")),
          AboutButton(control<TButton>("AboutButton")),
          OutputText(control<TText>("OutputText")),
          CurrentProductText(control<TText>("CurrentProductText")),
          CalculateCaloriesButton(control<TButton>("CalculateCaloriesButton")),
          SearchEdit(control<TEdit>("SearchEdit")),
          SearchLabel(control<TLabel>("SearchLabel")),
          QuantityEdit(control<TEdit>("QuantityEdit")),
          QuantityLabel(control<TLabel>("QuantityLabel")),
          FindNextButton(control<TButton>("FindNextButton")),
          FindPreviousButton(control<TButton>("FindPreviousButton")),
          CalculateBMRPanel(control<TPanel>("CalculateBMRPanel")),
          AgeEdit(control<TEdit>("AgeEdit")),
          AgeLabel(control<TLabel>("AgeLabel")),
          HeightEdit(control<TEdit>("HeightEdit")),
          HeightLabel(control<TLabel>("HeightLabel")),
          WeightEdit(control<TEdit>("WeightEdit")),
          WeightLabel(control<TLabel>("WeightLabel")),
          ActivityLabel(control<TLabel>("ActivityLabel")),
          ActivityComboBox(control<TComboBox>("ActivityComboBox")),
          GenderGroupBox(control<TGroupBox>("GenderGroupBox")),
          MaleRadioButton(control<TRadioButton>("MaleRadioButton")),
          FemaleRadioButton(control<TRadioButton>("FemaleRadioButton")),
          CalculateBMRButton(control<TButton>("CalculateBMRButton")),
          CloseBMRButton(control<TButton>("CloseBMRButton")),
          YouNeedCaloriesPerDayText(control<TText>("YouNeedCaloriesPerDayText")),
          LanguageComboBox(control<TComboBox>("LanguageComboBox")),
          PopupMenuProductStringGrid(control<TPopupMenu>("PopupMenuProductStringGrid")),
          MenuItemEditProduct(control<TMenuItem>("MenuItemEditProduct")),
          MenuItemDeleteSelectedProduct(control<TMenuItem>("MenuItemDeleteSelectedProduct")),
          MenuItemAddNewProduct(control<TMenuItem>("MenuItemAddNewProduct")),
          MenuItemImportFoods(control<TMenuItem>("MenuItemImportFoods")),
          PopupMenuSelectedProductstListStringGrid(
              control<TPopupMenu>("PopupMenuSelectedProductstListStringGrid")),
          MenuItemLoadSelectedProductsList(control<TMenuItem>("MenuItemLoadSelectedProductsList")),
          MenuItemSaveSelectedProductsList(control<TMenuItem>("MenuItemSaveSelectedProductsList")),
          MenuItemHistory(control<TMenuItem>("MenuItemHistory"))
    {
    }

    TTolvariMainForm& form;
    TColorBox* TotalCaloriesColorBox;
    TButton* AddProductButton;
    TLabel* MaintainYourWeightLabel;
    TEdit* Lose05kgPerWeekEdit;
    TEdit* Lose1kgPerWeekEdit;
    TLabel* Lose05kgPerWeekLabel;
    TLabel* Lose1kgPerWeekLabel;
    TEdit* TotalCaloriesEdit;
    TLabel* TotalCaloriesLabel;
    TButton* DeleteProductButton;
    TStringGrid* ProductStringGrid;
    TEdit* MaintainYourWeightEdit;
    TEdit* ProductKgEdit;
    TEdit* ProductGEdit;
    TLabel* ProductGLabel;
    TLabel* ProductKgLabel;
    TStringGrid* SelectedProductstListStringGrid;
    TButton* ClearButton;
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
    TProgressBar* TotalCaloriesProgressBar;
    TLabel* TotalCaloriesPercentLabel;
    TLabel* CaloriesPerDayLabel;
    TButton* AboutButton;
    TText* OutputText;
    TText* CurrentProductText;
    TButton* CalculateCaloriesButton;
    TEdit* SearchEdit;
    TLabel* SearchLabel;
    TEdit* QuantityEdit;
    TLabel* QuantityLabel;
    TButton* FindNextButton;
    TButton* FindPreviousButton;
    TPanel* CalculateBMRPanel;
    TEdit* AgeEdit;
    TLabel* AgeLabel;
    TEdit* HeightEdit;
    TLabel* HeightLabel;
    TEdit* WeightEdit;
    TLabel* WeightLabel;
    TLabel* ActivityLabel;
    TComboBox* ActivityComboBox;
    TGroupBox* GenderGroupBox;
    TRadioButton* MaleRadioButton;
    TRadioButton* FemaleRadioButton;
    TButton* CalculateBMRButton;
    TButton* CloseBMRButton;
    TText* YouNeedCaloriesPerDayText;
    TComboBox* LanguageComboBox;
    TPopupMenu* PopupMenuProductStringGrid;
    TMenuItem* MenuItemEditProduct;
    TMenuItem* MenuItemDeleteSelectedProduct;
    TMenuItem* MenuItemAddNewProduct;
    TMenuItem* MenuItemImportFoods;
    TPopupMenu* PopupMenuSelectedProductstListStringGrid;
    TMenuItem* MenuItemLoadSelectedProductsList;
    TMenuItem* MenuItemSaveSelectedProductsList;
    TMenuItem* MenuItemHistory;

private:
    template <class T>
    T* control(const char* name) const
    {
        T* found = form.findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("the window has no control named %s", name);
        return found;
    }
};

// Reads and sets the window's private state for tests.
struct TolvariMainFormProbe {
    static int language(const TestWindow& w) { return w.form.Language.number(); }
    static int gender(const TestWindow& w)
    {
        return w.form.personalData().gender() == energy::Gender::Male ? 1 : 2;
    }
    static int activityType(const TestWindow& w) { return w.form.personalData().activity(); }
    static int firstRun(const TestWindow& w) { return w.form.personalData().isFirstRun() ? 1 : 0; }
    static double age(const TestWindow& w) { return w.form.personalData().age(); }
    static double weight(const TestWindow& w) { return w.form.personalData().weight(); }
    static double need(const TestWindow& w) { return w.form.personalData().need(); }
    static bool modified(const TestWindow& w) { return w.form.ProductListModified; }
    static void setModified(TestWindow& w, bool m) { w.form.ProductListModified = m; }
    static const QString& fileName(const TestWindow& w) { return w.form.ProductListFileName; }
    static QStringList lowerNames(const TestWindow& w) { return w.form.LowerCaseProductNames.toStringList(); }
    static bool editing(const TestWindow& w) { return w.form.EditingProduct; }
    static catalogue::NameIndex& names(TestWindow& w) { return w.form.LowerCaseProductNames; }
};
using Probe = TolvariMainFormProbe;

// Settings with the personal-data panel closed.
inline const QByteArray settledSettings = "first_run_of_program=0\n";
// The same with a need of exactly 2000 kcal: activity 9 keeps the stored need.
inline const QByteArray need2000Settings =
    "first_run_of_program=0\nactivity_type=9\ncalories_per_day_to_maintain_your_weight=2000\n";

// The texts of a grid's column, row after row.
inline QStringList columnOf(const TStringGrid* grid, int column = 0)
{
    QStringList cells;
    for (int r = 0; r < grid->rowCount(); ++r)
        cells << grid->cell(column, r);
    return cells;
}

// A folder with a fake executable "Tolvari" in it, so the window finds its settings and catalogues there.
class FormFixture {
public:
    enum class Show { No, Yes };

    FormFixture() { QVERIFY(dir.isValid()); }

    QString exePath() const { return dir.filePath("Tolvari"); }
    QString iniPath() const { return dir.filePath("Tolvari.ini"); }
    QString cataloguePath(const char* suffix) const
    {
        return dir.filePath(QString("Tolvari_%1.txt").arg(suffix));
    }

    void writeFile(const QString& path, const QByteArray& bytes) const
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readFile(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void writeSettings(const QByteArray& calories) const { writeFile(iniPath(), "[Calories]\n" + calories); }
    void writeCatalogue(const char* suffix, const QString& text) const
    {
        writeFile(cataloguePath(suffix), "\xEF\xBB\xBF" + text.toUtf8());
    }

    TestWindow& open()
    {
        window.reset();
        form = std::make_unique<TTolvariMainForm>(platform::DataFolder::besideExecutable(exePath()), dialogs);
        window = std::make_unique<TestWindow>(*form);
        return *window;
    }
    TestWindow& openShown()
    {
        open().form.show();
        if (!QTest::qWaitForWindowActive(form.get()))
            QTest::qFail("window not active", __FILE__, __LINE__);
        return *window;
    }
    // Writes the English catalogue and the settings, then opens the window: shown and active, or built only.
    TestWindow& open(const QString& englishCatalogue, const QByteArray& settings, Show show = Show::Yes)
    {
        writeCatalogue("en", englishCatalogue);
        writeSettings(settings);
        return show == Show::Yes ? openShown() : open();
    }

    // Closes as the user would; true when the window agreed to close.
    bool close() { return form->close(); }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<TTolvariMainForm> form;
    std::unique_ptr<TestWindow> window;  // before the form goes
};
