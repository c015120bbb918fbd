/*
 * Opens the main window for a test in a folder of its own and gives access to its controls and
 * state. FormFixture writes settings and catalogues into a temporary folder, builds a MainWindow
 * on it with scripted dialogs, and wraps it in a TestWindow, which looks up the controls once by
 * object name. Probe reads the state that the controls do not show, through the window's parts.
 * Files must be written before open(), and calling open() again on the same fixture replaces the
 * window but keeps the folder, so a test can check what survives a restart.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "support/scripted_dialogs.h"
#include "support/test_locale.h"
#include "window/main_window.h"

// The window as a test meets it: its controls found by their object names, as the paint probe and a screen
// reader find them, so that a test does not depend on which part of the window holds a control; and the
// window itself, for what a user does to a window.
class TestWindow {
public:
    // Looks up all the controls at once, so a renamed or missing one stops the program here, by
    // name, and not later in some test through a null pointer. A new control needs both a member
    // and a line here, in the same order, since members are initialised in the order they are
    // declared.
    explicit TestWindow(MainWindow& window)
        : form(window),
          TotalCaloriesColorBox(control<widgets::ColorBox>("TotalCaloriesColorBox")),
          AddProductButton(control<QPushButton>("AddProductButton")),
          MaintainYourWeightLabel(control<QLabel>("MaintainYourWeightLabel")),
          Lose05kgPerWeekEdit(control<widgets::Edit>("Lose05kgPerWeekEdit")),
          Lose1kgPerWeekEdit(control<widgets::Edit>("Lose1kgPerWeekEdit")),
          Lose05kgPerWeekLabel(control<QLabel>("Lose05kgPerWeekLabel")),
          Lose1kgPerWeekLabel(control<QLabel>("Lose1kgPerWeekLabel")),
          TotalCaloriesEdit(control<widgets::Edit>("TotalCaloriesEdit")),
          TotalCaloriesLabel(control<QLabel>("TotalCaloriesLabel")),
          DeleteProductButton(control<QPushButton>("DeleteProductButton")),
          ProductStringGrid(control<widgets::StringGrid>("ProductStringGrid")),
          MaintainYourWeightEdit(control<widgets::Edit>("MaintainYourWeightEdit")),
          ProductKgEdit(control<widgets::Edit>("ProductKgEdit")),
          ProductGEdit(control<widgets::Edit>("ProductGEdit")),
          ProductGLabel(control<QLabel>("ProductGLabel")),
          ProductKgLabel(control<QLabel>("ProductKgLabel")),
          SelectedProductsListStringGrid(control<widgets::StringGrid>("SelectedProductsListStringGrid")),
          ClearButton(control<QPushButton>("ClearButton")),
          KgKcalSwitch(control<widgets::Switch>("KgKcalSwitch")),
          FullDetailsLabel(control<QLabel>("FullDetailsLabel")),
          HowMuchPerDayLabel(control<QLabel>("HowMuchPerDayLabel")),
          AddNewProductPanel(control<QFrame>("AddNewProductPanel")),
          AddNewProductkcalEdit(control<widgets::Edit>("AddNewProductkcalEdit")),
          AddNewProductGramsEdit(control<widgets::Edit>("AddNewProductGramsEdit")),
          kcalLabel(control<QLabel>("kcalLabel")),
          GramsLabel(control<QLabel>("GramsLabel")),
          AddNewProductNameEdit(control<widgets::Edit>("AddNewProductNameEdit")),
          AddNewProductNameLabel(control<QLabel>("AddNewProductNameLabel")),
          AddNewProductButton(control<QPushButton>("AddNewProductButton")),
          ProteinEdit(control<widgets::Edit>("ProteinEdit")),
          FatEdit(control<widgets::Edit>("FatEdit")),
          CarbohydrateEdit(control<widgets::Edit>("CarbohydrateEdit")),
          ProteinLabel(control<QLabel>("ProteinLabel")),
          FatLabel(control<QLabel>("FatLabel")),
          CarbohydrateLabel(control<QLabel>("CarbohydrateLabel")),
          CancelAddProductButton(control<QPushButton>("CancelAddProductButton")),
          TotalCaloriesProgressBar(control<widgets::ProgressBar>("TotalCaloriesProgressBar")),
          TotalCaloriesPercentLabel(control<QLabel>("TotalCaloriesPercentLabel")),
          CaloriesPerDayLabel(control<QLabel>("CaloriesPerDayLabel")),
          AboutButton(control<QPushButton>("AboutButton")),
          OutputText(control<QLabel>("OutputText")),
          CurrentProductText(control<QLabel>("CurrentProductText")),
          CalculateCaloriesButton(control<QPushButton>("CalculateCaloriesButton")),
          SearchEdit(control<widgets::Edit>("SearchEdit")),
          SearchLabel(control<QLabel>("SearchLabel")),
          QuantityEdit(control<widgets::Edit>("QuantityEdit")),
          QuantityLabel(control<QLabel>("QuantityLabel")),
          FindNextButton(control<QPushButton>("FindNextButton")),
          FindPreviousButton(control<QPushButton>("FindPreviousButton")),
          CalculateBMRPanel(control<QFrame>("CalculateBMRPanel")),
          AgeEdit(control<widgets::Edit>("AgeEdit")),
          AgeLabel(control<QLabel>("AgeLabel")),
          HeightEdit(control<widgets::Edit>("HeightEdit")),
          HeightLabel(control<QLabel>("HeightLabel")),
          WeightEdit(control<widgets::Edit>("WeightEdit")),
          WeightLabel(control<QLabel>("WeightLabel")),
          ActivityLabel(control<QLabel>("ActivityLabel")),
          ActivityComboBox(control<widgets::ComboBox>("ActivityComboBox")),
          GenderGroupBox(control<QGroupBox>("GenderGroupBox")),
          MaleRadioButton(control<widgets::RadioButton>("MaleRadioButton")),
          FemaleRadioButton(control<widgets::RadioButton>("FemaleRadioButton")),
          CalculateBMRButton(control<QPushButton>("CalculateBMRButton")),
          CloseBMRButton(control<QPushButton>("CloseBMRButton")),
          YouNeedCaloriesPerDayText(control<QLabel>("YouNeedCaloriesPerDayText")),
          LanguageComboBox(control<widgets::ComboBox>("LanguageComboBox")),
          PopupMenuProductStringGrid(control<QMenu>("PopupMenuProductStringGrid")),
          MenuItemEditProduct(control<QAction>("MenuItemEditProduct")),
          MenuItemDeleteSelectedProduct(control<QAction>("MenuItemDeleteSelectedProduct")),
          MenuItemAddNewProduct(control<QAction>("MenuItemAddNewProduct")),
          MenuItemImportFoods(control<QAction>("MenuItemImportFoods")),
          PopupMenuSelectedProductsListStringGrid(control<QMenu>("PopupMenuSelectedProductsListStringGrid")),
          MenuItemLoadSelectedProductsList(control<QAction>("MenuItemLoadSelectedProductsList")),
          MenuItemSaveSelectedProductsList(control<QAction>("MenuItemSaveSelectedProductsList")),
          MenuItemHistory(control<QAction>("MenuItemHistory"))
    {
    }

    // Must stay the first member: control() searches through it while the pointers below are being
    // initialised.
    MainWindow& form;
    // These pointers own nothing. The controls belong to the window, so they are valid only as
    // long as the MainWindow is.
    widgets::ColorBox* TotalCaloriesColorBox;
    QPushButton* AddProductButton;
    QLabel* MaintainYourWeightLabel;
    widgets::Edit* Lose05kgPerWeekEdit;
    widgets::Edit* Lose1kgPerWeekEdit;
    QLabel* Lose05kgPerWeekLabel;
    QLabel* Lose1kgPerWeekLabel;
    widgets::Edit* TotalCaloriesEdit;
    QLabel* TotalCaloriesLabel;
    QPushButton* DeleteProductButton;
    widgets::StringGrid* ProductStringGrid;
    widgets::Edit* MaintainYourWeightEdit;
    widgets::Edit* ProductKgEdit;
    widgets::Edit* ProductGEdit;
    QLabel* ProductGLabel;
    QLabel* ProductKgLabel;
    widgets::StringGrid* SelectedProductsListStringGrid;
    QPushButton* ClearButton;
    widgets::Switch* KgKcalSwitch;
    QLabel* FullDetailsLabel;
    QLabel* HowMuchPerDayLabel;
    QFrame* AddNewProductPanel;
    widgets::Edit* AddNewProductkcalEdit;
    widgets::Edit* AddNewProductGramsEdit;
    QLabel* kcalLabel;
    QLabel* GramsLabel;
    widgets::Edit* AddNewProductNameEdit;
    QLabel* AddNewProductNameLabel;
    QPushButton* AddNewProductButton;
    widgets::Edit* ProteinEdit;
    widgets::Edit* FatEdit;
    widgets::Edit* CarbohydrateEdit;
    QLabel* ProteinLabel;
    QLabel* FatLabel;
    QLabel* CarbohydrateLabel;
    QPushButton* CancelAddProductButton;
    widgets::ProgressBar* TotalCaloriesProgressBar;
    QLabel* TotalCaloriesPercentLabel;
    QLabel* CaloriesPerDayLabel;
    QPushButton* AboutButton;
    QLabel* OutputText;
    QLabel* CurrentProductText;
    QPushButton* CalculateCaloriesButton;
    widgets::Edit* SearchEdit;
    QLabel* SearchLabel;
    widgets::Edit* QuantityEdit;
    QLabel* QuantityLabel;
    QPushButton* FindNextButton;
    QPushButton* FindPreviousButton;
    QFrame* CalculateBMRPanel;
    widgets::Edit* AgeEdit;
    QLabel* AgeLabel;
    widgets::Edit* HeightEdit;
    QLabel* HeightLabel;
    widgets::Edit* WeightEdit;
    QLabel* WeightLabel;
    QLabel* ActivityLabel;
    widgets::ComboBox* ActivityComboBox;
    QGroupBox* GenderGroupBox;
    widgets::RadioButton* MaleRadioButton;
    widgets::RadioButton* FemaleRadioButton;
    QPushButton* CalculateBMRButton;
    QPushButton* CloseBMRButton;
    QLabel* YouNeedCaloriesPerDayText;
    widgets::ComboBox* LanguageComboBox;
    // Menus and actions are QObjects too, so the same search finds them as long as they descend
    // from the window.
    QMenu* PopupMenuProductStringGrid;
    QAction* MenuItemEditProduct;
    QAction* MenuItemDeleteSelectedProduct;
    QAction* MenuItemAddNewProduct;
    QAction* MenuItemImportFoods;
    QMenu* PopupMenuSelectedProductsListStringGrid;
    QAction* MenuItemLoadSelectedProductsList;
    QAction* MenuItemSaveSelectedProductsList;
    QAction* MenuItemHistory;

private:
    template <class T>
    T* control(const char* name) const
    {
        // Searches children at any depth. An object with the right name but another type is not
        // found either, so a control that changed its class is reported as missing.
        T* found = form.findChild<T*>(QString::fromLatin1(name));
        // qFatal ends the whole test program, so the constructor never stores a null pointer.
        if (!found)
            qFatal("the window has no control named %s", name);
        return found;
    }
};

// What the window's parts say of their state, through their own interfaces.
namespace Probe {
inline int language(const TestWindow& w)
{
    return w.form.language().number();
}
inline int gender(const TestWindow& w)
{
    // Turned into a number so that tests can compare plain ints: 1 for Male, 2 for anything else.
    return w.form.personalData().gender() == energy::Gender::Male ? 1 : 2;
}
inline int activityType(const TestWindow& w)
{
    return w.form.personalData().activity();
}
inline int firstRun(const TestWindow& w)
{
    return w.form.personalData().isFirstRun() ? 1 : 0;
}
inline double age(const TestWindow& w)
{
    return w.form.personalData().age();
}
inline double weight(const TestWindow& w)
{
    return w.form.personalData().weight();
}
inline double need(const TestWindow& w)
{
    return w.form.personalData().need();
}
inline bool modified(const TestWindow& w)
{
    return w.form.cataloguePane().isModified();
}
// A test that changed the grid's cells itself says so, as the pane's own handlers would.
inline void markChanged(const TestWindow& w)
{
    // The const of the TestWindow does not reach the window, which is held by reference, so this
    // can change the pane's state.
    w.form.cataloguePane().markChanged();
}
// A reference and not a copy: a test that opens the window again and wants to compare the old name
// must copy it first.
inline const QString& fileName(const TestWindow& w)
{
    return w.form.cataloguePane().fileName();
}
inline QStringList lowerNames(const TestWindow& w)
{
    return w.form.cataloguePane().names().toStringList();
}
inline bool editing(const TestWindow& w)
{
    return w.form.cataloguePane().isEditing();
}
}  // namespace Probe

// Settings with the personal-data panel closed.
inline const QByteArray settledSettings = "first_run_of_program=0\n";
// The same with a need of exactly 2000 kcal: activity 9 keeps the stored need.
inline const QByteArray need2000Settings =
    "first_run_of_program=0\nactivity_type=9\ncalories_per_day_to_maintain_your_weight=2000\n";

// The texts of a grid's column, row after row.
inline QStringList columnOf(const widgets::StringGrid* grid, int column = 0)
{
    QStringList cells;
    // Starts at row 0, so a heading row, if the grid has one, is in the list too. The cell is
    // addressed column first, then row.
    for (int r = 0; r < grid->rowCount(); ++r)
        cells << grid->cell(column, r);
    return cells;
}

// A folder with a fake executable "Tolvari" in it, so the window finds its settings and catalogues there.
class FormFixture {
public:
    // Says whether open() also shows the window; an enum reads better at the call than a bare true
    // or false.
    enum class Show { No, Yes };

    // A failed QVERIFY marks the test as failed but the fixture still exists, so the test's own
    // code goes on.
    FormFixture() { QVERIFY(dir.isValid()); }

    // Only a path: the fixture itself puts no file there. The window is given it to find its
    // folder.
    QString exePath() const { return dir.filePath("Tolvari"); }
    QString iniPath() const { return dir.filePath("Tolvari.ini"); }
    // The suffix is the language part of the name: "en" gives Tolvari_en.txt.
    QString cataloguePath(const char* suffix) const
    {
        return dir.filePath(QString("Tolvari_%1.txt").arg(suffix));
    }

    // Opening with WriteOnly empties an existing file, so a second call replaces the content.
    void writeFile(const QString& path, const QByteArray& bytes) const
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readFile(const QString& path) const
    {
        QFile f(path);
        // The marker keeps a file that is absent, or cannot be opened, apart from one that is
        // empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Adds the section heading, so callers pass only key=value lines, each with its newline, as
    // settledSettings does.
    void writeSettings(const QByteArray& calories) const { writeFile(iniPath(), "[Calories]\n" + calories); }
    void writeCatalogue(const char* suffix, const QString& text) const
    {
        // The UTF-8 mark in front makes the encoding plain, so names in any alphabet can be used
        // whatever the code page.
        writeFile(cataloguePath(suffix), "\xEF\xBB\xBF" + text.toUtf8());
    }

    TestWindow& open()
    {
        // The wrapper goes first because it holds a reference and pointers into the old window. A
        // TestWindow& from an earlier open() is invalid from here on.
        window.reset();
        // The new window is built before the assignment destroys the old one, so for a moment both
        // exist. They share the folder and the same dialogs object, and what was set in it stays.
        form = std::make_unique<MainWindow>(platform::DataFolder::besideExecutable(exePath()), dialogs);
        window = std::make_unique<TestWindow>(*form);
        return *window;
    }
    TestWindow& openShown()
    {
        open().form.show();
        // Focus and key events need an active window, so this waits for it. QFAIL cannot be used,
        // as it returns without a value and this function must return a reference. The failure is
        // recorded and the test goes on.
        if (!QTest::qWaitForWindowActive(form.get()))
            QTest::qFail("window not active", __FILE__, __LINE__);
        return *window;
    }
    // Writes the English catalogue and the settings, then opens the window: shown and active, or built only.
    TestWindow& open(const QString& englishCatalogue, const QByteArray& settings, Show show = Show::Yes)
    {
        // Both files are written before the window is built, so it starts from them. They replace
        // what an earlier window left under these names.
        writeCatalogue("en", englishCatalogue);
        writeSettings(settings);
        return show == Show::Yes ? openShown() : open();
    }

    // Closes as the user would; true when the window agreed to close.
    bool close() { return form->close(); }

    // Members are destroyed from the last to the first, so the folder goes last, after the window
    // that works in it.
    QTemporaryDir dir;
    // Passed to the window in open(), so it must outlive the window and is declared before it.
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> form;
    std::unique_ptr<TestWindow> window;  // before the form goes
};
