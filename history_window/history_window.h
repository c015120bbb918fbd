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
    void exportRange();

private:
    void fill();
    void showDay(int row);
    std::vector<meals::Row> selectedRows() const;
    void showAddable();
    void addToMealList();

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
    QAction* restoreBackup_;
    QAction* exportAll_;
    QAction* importAll_;
    DataActions dataActions_;
    QDate shownDay_;
    std::vector<meals::Row> shownRows_;  // the meal rows of the day shown
    QDate listDay_;
    bool damagedShown_ = false;
};
