#pragma once

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QObject>
#include <QPushButton>
#include <functional>
#include <optional>

#include "catalogue/catalogue_store.h"
#include "localisation/language.h"
#include "meals/meal_list.h"
#include "meals/recipes.h"
#include "meals/usual_foods.h"
#include "platform/data_folder.h"
#include "widgets/choice_popup.h"
#include "widgets/controls.h"
#include "widgets/dialogs.h"
#include "widgets/string_grid.h"

namespace catalogue {
struct Table;
}
namespace layout {
class Builder;
}
namespace platform {
class IniFile;
}

// The catalogue of the language shown: its grid with the per-day amounts and the detail switch, the quick
// search with find next and previous, the panel for a new food, and the grid's menu (edit, delete, new,
// import). It owns these controls, the catalogue's rows and their lower-cased names, and keeps the file
// of each language.
class CataloguePane : public QObject {
    Q_OBJECT
public:
    CataloguePane(QWidget& window, layout::Builder& layout, widgets::Dialogs& dialogs,
                  const platform::DataFolder& files);

    std::function<void(QWidget*)> setFocus;
    // The need the per-day amounts are measured against.
    std::function<double()> need;
    // A grid's headers fitted to their columns, as the window fits every text.
    std::function<void(widgets::StringGrid*)> fitHeaders;
    // A food became the current one: the weight starts again, ready for typing.
    std::function<void()> onFoodShown;
    // The search was left: the weight starts again.
    std::function<void()> onSearchLeft;
    // The foods eaten often, which the Down arrow lists under the quick search; the usual weight of one
    // chosen there, for the weight edits.
    std::function<std::vector<meals::UsualFood>()> usualFoods;
    std::function<void(int grams)> onUsualWeight;

    void loadSettings(const platform::IniFile& settings);
    void saveSettings(platform::IniFile& settings);
    // The grid's columns, as a start shows them.
    void showColumns();
    // The catalogue of the language, replacing the rows; a file that is missing is said.
    void load(localisation::Language language);
    // The catalogue, when it was changed, into the file of the language it was loaded in.
    void save();
    // The headers in the language.
    void showTexts(localisation::Language language);
    // What the user is told when a name takes a character a stored line cannot hold.
    void showRefusalHint(const QString& hint);
    // The per-day amounts follow a new need.
    void needChanged();
    // What was typed into a cell is kept, as leaving it would.
    void commitEditing() { grid_->commitEditing(); }

    std::optional<meals::Food> chosenFood() const;
    // Taking back the last edit, new food, delete or import, one after another, back to the catalogue's
    // load or save (catalogue_pane_undo.cpp). A recipe's food is its recipe's: saving one starts afresh.
    bool canUndo() const { return !undo_.empty(); }
    void undo();
    // The focus is on the catalogue's grid or its new-food panel: its undo is the one the key means.
    bool hasFocus() const;
    // "Save as recipe…" of the meal list: a food made of these rows, after the recipe dialog.
    // The protein, fat and carbohydrate per 100 g of the foods of these names, in any letter case;
    // nothing for a name the catalogue does not have. One pass over the names for them all.
    std::vector<std::optional<meals::Nutrients>> nutrientsOf(const QStringList& names) const;
    void newRecipe(const std::vector<meals::Row>& ingredients);
    // Back to the quick search, emptied first when asked.
    void toSearch(bool empty);
    void focusSearch() { setFocus(searchEdit_); }
    // The next or the previous food whose name holds the searched text, from the chosen one.
    void findNext() { findFromSelection(true); }
    void findPrevious() { findFromSelection(false); }

    // The rows were changed (also through the grid's own cells): the catalogue is saved at close or at a
    // switch of language.
    void markChanged() { modified_ = true; }
    bool isModified() const { return modified_; }
    bool isEditing() const { return editing_; }
    const QString& fileName() const { return fileName_; }
    catalogue::Names names() const { return rows_->names(); }

private:
    enum class Details { Amount, Full };

    void bindEvents();
    void bindSelectCell(bool bound);
    void showDetails(Details details);
    void show(catalogue::Table&& table);  // replaces every row, as a load does
    void deriveAmount(int row);
    QString fileOf(localisation::Language language) const;

    void selectCell(int row);
    void editingDone(int column, int row);
    void startEditing();
    void deleteSelected();
    void openNewFood();
    void closeNewFood() { widgets::setShown(newFoodPanel_, false); }
    void addNewFood();
    void importFoods();

    // Recipes (catalogue_pane_recipes.cpp).
    void editRecipe();
    void askRecipe(meals::Recipe recipe, const QString& formerName);
    void putFood(int row, const QString& name, const std::array<QString, 4>& values);
    meals::Nutrients nutrientsIn(int row) const;
    // The recipe deleted, if the user chose to.
    std::optional<meals::Recipe> offerRecipeDeletion(const QString& name);
    // A recipe's food renamed: its recipe follows.
    void renameRecipe(const QString& from, const QString& to);
    QString recipeTip(int row) const;
    localisation::Language words() const;
    // The row of the food of that name, in any letter case; -1 for none.
    int rowNamed(const QString& name) const;

    struct Step {
        enum class Kind { Edit, Add, Delete, Import } kind;
        int row = -1;
        int column = -1;
        QString text = {};                         // an edit: the cell's text before it
        std::array<QString, 5> cells = {};         // a delete: the food's stored cells
        QByteArray before = {};                    // an import: the rows before it, as stored
        std::optional<meals::Recipe> recipe = {};  // a delete: the food's recipe, deleted with it
    };
    void remember(Step step);
    void forgetSteps();
    void showUndoItem();

    void searchChanged();
    void searchKeyDown(int& key);
    void openUsualFoods();
    void chooseUsualFood(const meals::UsualFood& food);
    void searchLeft();
    void showCurrentFood();
    void findFromSelection(bool forward);

    widgets::Dialogs& dialogs_;
    platform::DataFolder files_;
    localisation::Language language_;  // the one the rows were loaded in, and are saved in
    // The language the amounts speak: the last one loaded, also when a switch to another language failed
    // to load its catalogue.
    localisation::Language amountLanguage_;
    catalogue::CatalogueStore* rows_ = nullptr;  // the grid's store, owned by the grid
    meals::RecipeBook recipes_;
    std::vector<Step> undo_;
    bool modifiedBeforeSteps_ = false;  // as the catalogue was when its oldest step was taken
    bool modified_ = false;
    bool editing_ = false;
    QString fileName_;
    int nameColumnWidth_ = 0;

    widgets::StringGrid* grid_;
    widgets::Switch* detailsSwitch_;
    QFrame* newFoodPanel_;
    widgets::Edit* newKcalEdit_;
    widgets::Edit* newGramsEdit_;
    widgets::Edit* newNameEdit_;
    QPushButton* newAddButton_;
    widgets::Edit* proteinEdit_;
    widgets::Edit* fatEdit_;
    widgets::Edit* carbohydrateEdit_;
    QPushButton* newCancelButton_;
    QLabel* currentFood_;
    widgets::Edit* searchEdit_;
    widgets::ChoicePopup* usualPopup_;
    std::vector<meals::UsualFood> offered_;  // what the popup lists, in its order
    QPushButton* findNextButton_;
    QPushButton* findPreviousButton_;
    QMenu* menu_;
    QAction* editItem_;
    QAction* editRecipeItem_;
    QAction* undoItem_;
    QAction* deleteItem_;
    QAction* newItem_;
    QAction* importItem_;
};
