#pragma once

#include <QString>
#include <vector>

namespace platform {

// What a string grid shows: rows of text cells. A store decides how the texts are kept, so that a
// catalogue of a million foods can be kept compactly and a column can be derived from the others.
class GridStore {
public:
    virtual ~GridStore() = default;
    virtual int rowCount() const = 0;
    // Adds empty rows at the end or drops the last ones.
    virtual void setRowCount(int rows) = 0;
    virtual void setColumnCount(int columns) = 0;
    virtual QString cell(int column, int row) const = 0;
    virtual void setCell(int column, int row, const QString& text) = 0;
    // Every later row moves up by one.
    virtual void removeRow(int row) = 0;
    // An empty row at that place (or at the end), every later row moving down by one.
    virtual void insertRow(int row) = 0;
};

// The plain store: every cell its own text.
class TextTable : public GridStore {
public:
    int rowCount() const override { return rows_; }
    void setRowCount(int rows) override;
    void setColumnCount(int columns) override;
    QString cell(int column, int row) const override;
    void setCell(int column, int row, const QString& text) override;
    void removeRow(int row) override;
    void insertRow(int row) override;

private:
    int rows_ = 0;
    int columns_ = 0;
    std::vector<QString> cells_;  // row after row
};

}  // namespace platform
