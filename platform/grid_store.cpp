/*
 * Keeps the grid's texts in one vector, row after row, and each change of size leaves it holding
 * rows_ * columns_ texts.
 */
#include "platform/grid_store.h"

namespace platform {

void TextTable::setRowCount(int rows)
{
    rows_ = rows;
    cells_.resize(std::size_t(rows) * std::size_t(columns_));
}

void TextTable::setColumnCount(int columns)
{
    // A new width changes the index of the cells after the first row, so the texts are moved over
    // one by one: cut from 3 columns to 2, row 1, column 0 goes from index 3 to index 2.
    std::vector<QString> cells(std::size_t(rows_) * std::size_t(columns));
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < std::min(columns, columns_); ++c)
            cells[std::size_t(r) * columns + c] = std::move(cells_[std::size_t(r) * columns_ + c]);
    cells_ = std::move(cells);
    columns_ = columns;
}

QString TextTable::cell(int column, int row) const
{
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return QString();
    return cells_[std::size_t(row) * columns_ + column];
}

void TextTable::setCell(int column, int row, const QString& text)
{
    if (row >= 0 && row < rows_ && column >= 0 && column < columns_)
        cells_[std::size_t(row) * columns_ + column] = text;
}

void TextTable::insertRow(int row)
{
    // A place past the end appends, a negative one inserts at the top.
    row = std::clamp(row, 0, rows_);
    cells_.insert(cells_.begin() + std::ptrdiff_t(row) * columns_, std::size_t(columns_), QString());
    ++rows_;
}

void TextTable::removeRow(int row)
{
    if (row < 0 || row >= rows_)
        return;
    const auto first = cells_.begin() + std::ptrdiff_t(row) * columns_;
    cells_.erase(first, first + columns_);
    --rows_;
}

}  // namespace platform
