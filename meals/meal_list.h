#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "localisation/language.h"
#include "meals/meal_list_file.h"
#include "meals/meals.h"
#include "platform/grid_store.h"

namespace meals {

// A food as the catalogue lists it: its name and its kcal per 100 g, as written there.
struct Food {
    QString name;
    QString kcalPer100g;
};

// The day's meal list: its rows, each as the list file keeps it, so a loaded row is saved back as it
// was. The meal list grid shows them through the store interface; the totals, the files and the journal
// read them here, never from the grid's cells.
class MealList : public platform::GridStore {
public:
    // A food eaten, and the weight eaten.
    static Row entry(const Food& food, Weight weight, localisation::Language language);

    const std::vector<Row>& rows() const { return rows_; }
    bool isEmpty() const { return rows_.empty(); }
    // The day's totals against the need (a text that is no number adds nothing).
    DayTotals totals(double need, localisation::Language language) const;

    int rowCount() const override { return int(rows_.size()); }
    void setRowCount(int rows) override { rows_.resize(std::size_t(std::max(rows, 0))); }
    void setColumnCount(int) override {}
    QString cell(int column, int row) const override;
    void setCell(int column, int row, const QString& text) override;
    void removeRow(int row) override;
    void insertRow(int row) override { rows_.insert(rows_.begin() + std::clamp(row, 0, rowCount()), Row{}); }

private:
    std::vector<Row> rows_;
};

}  // namespace meals
