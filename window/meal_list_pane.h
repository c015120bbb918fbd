#pragma once

#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QObject>
#include <QPushButton>
#include <functional>
#include <map>
#include <optional>

#include "history_window/history_window.h"
#include "localisation/language.h"
#include "meals/day_journal.h"
#include "meals/list_history.h"
#include "meals/meal_list.h"
#include "meals/usual_foods.h"
#include "widgets/controls.h"
#include "widgets/dialogs.h"
#include "widgets/string_grid.h"

namespace layout {
class Builder;
}

// The day's meal list: the weight edits and the buttons above it, the list with its menu, the totals, the
// traffic light and the weekly sentence below it, and the journal of days that keeps the list (with the
// History window opened from it). It owns these controls and the list's model; what it needs of the rest
// of the window comes through the functions below, which the window sets.
class MealListPane : public QObject {
    Q_OBJECT
public:
    MealListPane(QWidget& window, layout::Builder& layout, widgets::Dialogs& dialogs, QString journalFolder);

    // The catalogue's chosen food, if any.
    std::function<std::optional<meals::Food>()> chosenFood;
    // The need the totals are measured against, and the weight the journal notes beside it.
    std::function<double()> need;
    std::function<double()> weight;
    std::function<void(QWidget*)> setFocus;
    // Back to the quick search for the next food; emptied first after a change of the list.
    std::function<void(bool empty)> toSearch;
    // "Save as recipe…": a food of the catalogue made of these rows.
    std::function<void(const std::vector<meals::Row>& rows)> makeRecipe;
    // The History window's menu of the user's data.
    HistoryWindow::DataActions dataActions;
    // A weigh-in of today, or of the newest day weighed: the personal data's weight.
    std::function<void(double kg)> onWeighed;
    // The need in use and the choice of the measured one, shown in the History window.
    std::function<HistoryWindow::Need()> needInUse;
    std::function<void(double need)> useMeasuredNeed;
    std::function<void()> useFormula;
    // The catalogue's protein, fat and carbohydrate of foods, by their names.
    meals::NutrientsOfNames nutrients;

    // The texts that speak the language: the list's headers and the History window.
    void setLanguage(localisation::Language language);
    // The traffic light's colour in words, for screen readers.
    void describeColour(localisation::Language language);

    // The weight of the next entry starts again at 0 g of 1 portion, ready for typing.
    void resetWeight();
    void focusWeight();
    // A food's usual weight in the weight edits, of 1 portion.
    void setUsualWeight(int grams);
    // The foods of the days looked at (the list's own day as the list shows it), the most eaten first.
    std::vector<meals::UsualFood> usualFoods();

    // Today's list, as the journal kept it (at start).
    void restoreJournal();
    // The day's summary carries a new need and weight.
    void needChanged();
    // At close: a write of the day that failed (a Clear all that could not empty the file) is tried once
    // more, so that the file holds what the list shows. Throws platform::Error.
    void keepJournalAtClose();
    // A meal list file added to the list, as Load adds a chosen one.
    void loadFrom(const QString& fileName);
    // Undo and redo of the list's changes, the journal following.
    void undo();
    void redo();
    // The day a journal entry belongs to; tests set the clock.
    void setClock(std::function<QDate()> today) { today_ = std::move(today); }

private:
    void bindEvents();
    void add();
    void deleteSelected();
    void clear();
    void showTotals();
    void setColour(quint32 colour);
    void save();
    void load();
    void showHistory();
    void repeatYesterday();
    void addRows(const std::vector<meals::Row>& rows);
    void appendRows(const std::vector<meals::Row>& rows);
    void showEmptyTotals();
    // Undo and redo: the list before a change is remembered, and going back to a list takes the journal
    // with it.
    meals::ListState listState() const;
    void remember();
    void goTo(const meals::ListState& state, bool redoing);
    void showUndoItems();
    void takeDay();
    void reportDamagedDay(const meals::DayJournal::Opened& day);
    void clearDay(meals::DayJournal::CopyAside copy);
    void keepJournal();
    void reportJournalFailure(const QString& reason);
    void refreshHistory(QDate listDay);
    void weighIn(QDate day, double kg);

    QWidget& window_;
    widgets::Dialogs& dialogs_;
    localisation::Language language_;
    meals::MealList* list_ = nullptr;  // the grid's model, owned by the grid
    meals::DayJournal dayJournal_;
    std::function<QDate()> today_ = [] { return QDate::currentDate(); };
    bool journalFailureShown_ = false;
    HistoryWindow* history_ = nullptr;
    meals::ListHistory undoHistory_;
    // The rows of the days looked at for the foods eaten often, read once: a day written since is read
    // again, and the list's own day is taken from the list.
    std::map<QDate, std::vector<meals::Row>> usualDays_;

    widgets::ColorBox* colourBox_;
    QPushButton* addButton_;
    widgets::Edit* totalEdit_;
    QPushButton* deleteButton_;
    widgets::Edit* kgEdit_;
    widgets::Edit* gEdit_;
    widgets::StringGrid* grid_;
    QPushButton* clearButton_;
    widgets::ProgressBar* bar_;
    QLabel* percentLabel_;
    QLabel* sentence_;
    widgets::Edit* quantityEdit_;
    QMenu* menu_;
    QAction* loadItem_;
    QAction* saveItem_;
    QAction* historyItem_;
    QAction* repeatItem_;
    QAction* recipeItem_;
    QAction* undoItem_;
    QAction* redoItem_;
};
