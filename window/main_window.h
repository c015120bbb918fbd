#pragma once

#include <QDate>
#include <QFont>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <map>

#include "backup/backups.h"
#include "localisation/language.h"
#include "platform/data_folder.h"
#include "widgets/dialogs.h"
#include "widgets/string_grid.h"
#include "window/catalogue_pane.h"
#include "window/language_switch.h"
#include "window/meal_list_pane.h"
#include "window/personal_data_panel.h"

// The program's window. It is made of parts that own their controls and state: the catalogue, the meal
// list, the personal data and the language list. The window lays them out, wires them to each other, and
// owns what belongs to the whole: the start-up and close sequence, the settings file, every text in the
// language shown and its fit, and the keys that work anywhere in it.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // files says where the settings and catalogue files are.
    MainWindow(const platform::DataFolder& files, widgets::Dialogs& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

    // A meal list file named on the command line, added to the list as the Load menu adds a chosen one.
    void loadMealList(const QString& fileName) { meals_->loadFrom(fileName); }
    // The close of a session that ends (a termination signal): the same saves, but no question and no box,
    // since no one may be there to answer; what could not be saved is written to stderr.
    void closeForEnd();
    // The user's data was replaced by a restore or an import: the window closed without saving, to be
    // opened again on the new files.
    bool reopenRequested() const { return reopen_; }
    bool endRequested() const { return ending_; }  // a termination signal came
    // The day a journal entry belongs to; tests set the clock.
    void setClock(std::function<QDate()> today) { meals_->setClock(std::move(today)); }

    // The parts, as tests and the benchmarks read them.
    const PersonalDataPanel& personalData() const { return *personal_; }
    CataloguePane& cataloguePane() { return *catalogue_; }
    localisation::Language language() const { return language_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void construct();       // the constructor's own steps, in their order
    void detachHandlers();  // before the controls go
    void createParts();     // the parts and the window's own controls, laid out and wired
    void bindKeys();        // the keys a desktop program is expected to have, beside the described ones
    void saveAll();         // the settings, the catalogue and an owed write of the day saved
    // The History window's menu of the user's data.
    void restoreBackup();
    void exportAllData();
    void importAllData();
    // Saves what the window holds, keeps it as a backup, replaces the files, and reopens the window.
    void replaceData(const std::function<void()>& replace);
    backup::DataFiles dataFiles() const;
    void showAbout();
    void languageChosen();
    void showLanguage();
    void setControlTexts(localisation::Language language);
    void setAccessibleNames(localisation::Language language);
    void fitTexts();                             // every caption whole in the language shown
    void fitHeaders(widgets::StringGrid* grid);  // a grid's column headers likewise
    void focusOn(QWidget* control);              // now, or at the first show
    QString settingsFileName() const;

    widgets::Dialogs& dialogs_;
    platform::DataFolder files_;
    localisation::Language language_;
    // The parts, owned by the window as their controls are.
    CataloguePane* catalogue_ = nullptr;
    MealListPane* meals_ = nullptr;
    PersonalDataPanel* personal_ = nullptr;
    LanguageSwitch* languages_ = nullptr;
    QPushButton* aboutButton_ = nullptr;

    QWidget* focusOnShow_ = nullptr;
    bool closing_ = false;
    bool ending_ = false;  // closeForEnd
    bool reopen_ = false;  // reopenRequested: the close saves nothing
    bool shownBefore_ = false;
    struct TextDesign {
        int width;
        QFont font;
    };
    std::map<QWidget*, TextDesign> textDesigns_;            // as laid out, before any fit
    std::map<QWidget*, std::map<int, int>> headerDesigns_;  // column widths before a header took room
};
