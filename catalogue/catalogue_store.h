#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/grid_store.h"

namespace catalogue {

// The catalogue grid's rows, kept compactly: each row's five stored fields in one UTF-8 buffer. The
// per-day amount is derived from the row's kcal, the need and the language when shown, so a new need
// reaches every row at once; a row whose amount was set as text keeps that text.
class CatalogueStore : public platform::GridStore {
public:
    int rowCount() const override { return int(rows_.size()); }
    void setRowCount(int rows) override;
    void setColumnCount(int) override {}
    QString cell(int column, int row) const override;
    void setCell(int column, int row, const QString& text) override;
    void removeRow(int row) override;

    // The need and language that derived amounts are computed from.
    void setAmountBasis(double need, int language);
    // The row's amount is derived again, from now on.
    void deriveAmount(int row);

    // Rows built elsewhere (a file being loaded) replace the present ones; the count must be the same.
    class Builder {
    public:
        void reserve(std::size_t rows, std::size_t bytes);
        // The five stored fields of one row; its amount is derived.
        void addRow(const QString* fields);
        int rowCount() const { return int(rows_.size()); }

    private:
        friend class CatalogueStore;
        std::string text_;
        std::vector<std::uint64_t> rows_;
    };
    void assign(Builder&& rows);

private:
    struct Fields;
    Fields fieldsOf(int row) const;
    void store(int row, const QString* fields, const QString* amount);
    void compactIfWasteful();

    // Each row is a span of text_: the fields separated by NUL, and a sixth field when the amount is set.
    std::string text_;
    std::vector<std::uint64_t> rows_;  // begin << 24 | length
    std::size_t live_ = 0;             // bytes of text_ that rows still use
    double need_ = 0;
    int language_ = 0;
};

}  // namespace catalogue
