#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "localisation/language.h"
#include "meals/history.h"
#include "meals/journal.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class HistoryChart;

namespace widgets {
class Dialogs;
}

// The History window: the days of a range as a chart and a table, their averages, the meal rows of a day
// chosen in the table (to be added to the meal list), and an export of the range. Not modal; it follows
// the language of the main window.
class HistoryWindow : public QWidget {
    Q_OBJECT
public:
    HistoryWindow(const meals::Journal& journal, widgets::Dialogs& dialogs, QWidget* parent);

    void setLanguage(localisation::Language language);
    // Reads the journal's summary again, up to today.
    void refresh(QDate today);
    // The day of the meal list: its rows are in the list already, so it cannot be added again.
    void setListDay(QDate day) { listDay_ = day; }

    // The chosen day's file, to be loaded into the meal list; or, when some of its rows are selected,
    // those rows, to be added to it.
    std::function<void(const QString& dayFile)> onAddDay;
    std::function<void(const std::vector<meals::Row>& rows)> onAddRows;
    // Today, as the meal list's clock has it.
    std::function<QDate()> clock = [] { return QDate::currentDate(); };
    // A weigh-in typed for a day (kg 0: removed), to be kept in the journal.
    std::function<void(QDate day, double kg)> onWeighIn;
    // The need in use, the formula's, and whether the one in use is measured; and choosing between them.
    struct Need {
        double inUse = 0;
        double formula = 0;
        bool measured = false;
    };
    std::function<Need()> need;
    std::function<void(double need)> useMeasuredNeed;
    std::function<void()> useFormula;
    // The catalogue's protein, fat and carbohydrate of the day's foods.
    meals::NutrientsOfNames nutrients;
    // The menu of the user's data, done by the main window, which owns all of it.
    struct DataActions {
        std::function<void()> restoreBackup;
        std::function<void()> exportAll;
        std::function<void()> importAll;
    };
    void setDataActions(DataActions actions) { dataActions_ = std::move(actions); }

    // For tests and the benchmark.
    HistoryChart* chart() const { return chart_; }
    QTableWidget* table() const { return table_; }
    QTableWidget* dayTable() const { return dayRows_; }
    QComboBox* range() const { return range_; }
    QLabel* averages() const { return averages_; }
    QPushButton* addDayButton() const { return addDay_; }
    QPushButton* dataButton() const { return data_; }
    QPushButton* weighInButton() const { return weighIn_; }
    QLabel* measuredNeed() const { return measured_; }
    QPushButton* useNeedButton() const { return useNeed_; }
    QPushButton* useFormulaButton() const { return useFormula_; }
    QLabel* dayNutrients() const { return dayNutrients_; }
    void exportRange();
    // Today's weigh-in; a day's, corrected or removed, from the table's menu (on its current row).
    void weighInToday();
    void correctWeighIn();
    void removeWeighIn();

private:
    void fill();
    void showDay(int row);
    std::vector<meals::Row> selectedRows() const;
    void showAddable();
    void addToMealList();
    void askWeighIn(QDate day);
    void showMeasuredNeed();
    QDate currentTableDay() const;

    const meals::Journal& journal_;
    widgets::Dialogs& dialogs_;
    localisation::Language language_;
    QDate today_;
    meals::Journal::Summary summary_;
    std::vector<meals::HistoryDay> days_;  // of the range, oldest first
    QComboBox* range_;
    HistoryChart* chart_;
    QTableWidget* table_;
    QLabel* averages_;
    QTableWidget* dayRows_;
    QPushButton* addDay_;
    QPushButton* export_;
    QPushButton* data_;
    QPushButton* weighIn_;
    QLabel* measured_;
    QPushButton* useNeed_;
    QPushButton* useFormula_;
    QLabel* dayNutrients_;
    QMenu* tableMenu_;
    QAction* correctWeighIn_;
    QAction* removeWeighIn_;
    double measuredNeed_ = 0;  // what the range measures, 0 when it cannot
    QAction* restoreBackup_;
    QAction* exportAll_;
    QAction* importAll_;
    DataActions dataActions_;
    QDate shownDay_;
    std::vector<meals::Row> shownRows_;  // the meal rows of the day shown
    QDate listDay_;
    bool damagedShown_ = false;
};
