/*
 * Keeps the day's rows as text and serves them by column and row. entry builds a row from a food
 * and a weight, and totals passes the stored energies to dayTotals. Positions outside the list
 * read as a null string and are ignored on writing or removing.
 */
#include "meals/meal_list.h"

namespace meals {

Row MealList::entry(const Food& food, Weight weight, localisation::Language language)
{
    Row row;
    row[Name] = food.name;
    row[Kcal] = food.kcalPer100g;
    row[WeightText] = weightText(weight, language);
    row[Grams] = QString::number(weight.totalGrams());
    // Worked out from two cells filled above, so Kcal and Grams must come first: "250" and "150"
    // give 375.
    row[Energy] = entryEnergy(row[Kcal], row[Grams]);
    return row;
}

DayTotals MealList::totals(double need, localisation::Language language) const
{
    QStringList energies;
    energies.reserve(qsizetype(rows_.size()));
    for (const Row& row : rows_)
        energies.append(row[Energy]);
    return dayTotals(energies, need, language);
}

QString MealList::cell(int column, int row) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount)
        return QString();
    return rows_[std::size_t(row)][std::size_t(column)];
}

void MealList::setCell(int column, int row, const QString& text)
{
    if (row >= 0 && row < rowCount() && column >= 0 && column < columnCount)
        rows_[std::size_t(row)][std::size_t(column)] = text;
}

void MealList::removeRow(int row)
{
    if (row >= 0 && row < rowCount())
        rows_.erase(rows_.begin() + row);
}

}  // namespace meals
