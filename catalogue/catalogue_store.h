#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/name_index.h"
#include "platform/grid_store.h"
#include "platform/text_file.h"

namespace catalogue {

// The catalogue grid's rows, kept as the UTF-8 lines of the catalogue file: a loaded file's text is the
// store itself, its rows spans into it in sorted order. The fields are read by the file's own rule (each
// ends at the next ";"). The per-day amount is derived from the row's kcal by the amount rule when shown,
// so a new need reaches every row at once; a row whose amount was set as text keeps that text.
class CatalogueStore : public platform::GridStore {
public:
    CatalogueStore() = default;
    CatalogueStore(CatalogueStore&&) = default;
    // Not assigned: the rows would go before the search's work on them had ended.
    CatalogueStore& operator=(CatalogueStore&&) = delete;

    int rowCount() const override { return int(rows_.size()); }
    void setRowCount(int rows) override;
    void setColumnCount(int) override {}
    QString cell(int column, int row) const override;
    void setCell(int column, int row, const QString& text) override;
    void removeRow(int row) override;
    void insertRow(int row) override;

    // The per-day amount of a food of the given kcal per 100 g. The rule reads the need and the language
    // from where they are kept, so the store holds no copy of them.
    using AmountRule = std::function<QString(const QString& kcalText)>;
    void setAmountRule(AmountRule rule) { amountRule_ = std::move(rule); }
    // The row's amount is derived again, from now on.
    void deriveAmount(int row);

    // The stored form of every row, "name;kcal;protein;fat;carbohydrate;", joined by CR LF; whole, or
    // piece by piece.
    QByteArray storedText() const;
    void writeStoredText(const std::function<void(QByteArrayView piece)>& write) const;

    // The names, searched in the rows' own text.
    Names names() const { return Names(names_, nameRows()); }
    // Starts the search's own bookkeeping on a thread of its own, where it would otherwise be the next
    // search's: a search that needs it, or a change, waits for it to end.
    void prepareSearch() { names_.findPairsMeanwhile(nameRows()); }

    using Span = TextSpan;
    // Rows made from a file's text, to replace the present ones.
    class Builder {
    public:
        // Takes the text; its lines become the rows in the given order.
        void adopt(QByteArray text, const std::vector<platform::LineSpan>& lines,
                   const std::vector<std::uint32_t>& order);
        int rowCount() const { return int(rows_.size()); }
        // All before the row's first ";" (nothing without one).
        QByteArrayView name(int row) const;

    private:
        friend class CatalogueStore;
        QByteArray text_;
        std::vector<Span> rows_;
        NameIndex names_;
    };
    // Every row replaced by the builder's.
    void assign(Builder&& rows);

private:
    struct Row {
        std::array<QByteArrayView, storedColumnCount> fields;
        bool hasAmount = false;
        QByteArrayView amount;
    };
    Row rowAt(int row) const;
    void store(int row, const std::array<QByteArray, storedColumnCount>& fields, const QByteArray* amount);
    void compactIfWasteful();
    NameRows nameRows() const { return {text_.constData(), rows_.data(), rows_.size()}; }

    // A row is a span of text_: its stored line, then a NUL and its amount when one was set as text.
    QByteArray text_;
    std::vector<Span> rows_;
    std::size_t live_ = 0;  // bytes of text_ that rows still use
    AmountRule amountRule_;
    NameIndex names_;
};

// The catalogue's amount rule (perDayAmount) over a need and a language kept elsewhere, read whenever a
// cell is shown; both must outlive the store.
CatalogueStore::AmountRule perDayAmountOf(const double* need, const localisation::Language* language);

}  // namespace catalogue
