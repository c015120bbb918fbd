#include "catalogue/catalogue_store.h"

#include <QStringView>
#include <array>

#include "catalogue/catalogue.h"
#include "platform/error.h"

namespace catalogue {

namespace {

constexpr int lengthBits = 24;
constexpr std::uint64_t lengthMask = (std::uint64_t(1) << lengthBits) - 1;

std::uint64_t span(std::size_t begin, std::size_t length)
{
    if (length > lengthMask)
        throw platform::Error(QStringLiteral("A food of the catalogue is too long to be kept (over 16 MB)."));
    return std::uint64_t(begin) << lengthBits | length;
}

// A NUL separates the fields, so one in a text cannot be kept; it is dropped like the loader drops it.
void appendField(std::string& text, const QString& field)
{
    const QByteArray utf8 = field.toUtf8();
    for (char c : utf8)
        if (c != '\0')
            text += c;
}

void appendRow(std::string& text, const QString* fields, const QString* amount)
{
    for (int c = 0; c < storedColumnCount; ++c) {
        if (c > 0)
            text += '\0';
        appendField(text, fields[c]);
    }
    if (amount) {
        text += '\0';
        appendField(text, *amount);
    }
}

}  // namespace

struct CatalogueStore::Fields {
    std::array<QString, storedColumnCount> stored;
    bool hasAmount = false;
    QString amount;
};

CatalogueStore::Fields CatalogueStore::fieldsOf(int row) const
{
    Fields f;
    const std::uint64_t s = rows_.at(std::size_t(row));
    const std::string_view text(text_.data() + (s >> lengthBits), std::size_t(s & lengthMask));
    std::size_t at = 0;
    for (int c = 0; c <= storedColumnCount; ++c) {
        const std::size_t next = text.find('\0', at);
        const std::string_view field =
            text.substr(at, next == std::string_view::npos ? text.npos : next - at);
        const QString value = QString::fromUtf8(field.data(), qsizetype(field.size()));
        if (c < storedColumnCount) {
            f.stored[std::size_t(c)] = value;
        } else {
            f.hasAmount = true;
            f.amount = value;
        }
        if (next == std::string_view::npos)
            break;
        at = next + 1;
    }
    return f;
}

QString CatalogueStore::cell(int column, int row) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount)
        return QString();
    Fields f = fieldsOf(row);
    if (column < storedColumnCount)
        return f.stored[std::size_t(column)];
    if (f.hasAmount)
        return f.amount;
    return perDayAmount(f.stored[Kcal], need_, language_).value_or(QString());
}

void CatalogueStore::store(int row, const QString* fields, const QString* amount)
{
    live_ -= std::size_t(rows_[std::size_t(row)] & lengthMask);
    const std::size_t begin = text_.size();
    appendRow(text_, fields, amount);
    rows_[std::size_t(row)] = span(begin, text_.size() - begin);
    live_ += text_.size() - begin;
    compactIfWasteful();
}

void CatalogueStore::setCell(int column, int row, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount)
        return;
    Fields f = fieldsOf(row);
    if (column < storedColumnCount) {
        f.stored[std::size_t(column)] = text;
    } else {
        f.hasAmount = true;
        f.amount = text;
    }
    store(row, f.stored.data(), f.hasAmount ? &f.amount : nullptr);
}

void CatalogueStore::deriveAmount(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    Fields f = fieldsOf(row);
    store(row, f.stored.data(), nullptr);
}

void CatalogueStore::setRowCount(int rows)
{
    // New rows are empty in every column, their amount too.
    static const QString empty[storedColumnCount];
    static const QString noAmount;
    while (rowCount() > rows) {
        live_ -= std::size_t(rows_.back() & lengthMask);
        rows_.pop_back();
    }
    while (rowCount() < rows) {
        rows_.push_back(0);
        store(rowCount() - 1, empty, &noAmount);
    }
    compactIfWasteful();
}

void CatalogueStore::removeRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    live_ -= std::size_t(rows_[std::size_t(row)] & lengthMask);
    rows_.erase(rows_.begin() + row);
    compactIfWasteful();
}

void CatalogueStore::setAmountBasis(double need, int language)
{
    need_ = need;
    language_ = language;
}

void CatalogueStore::compactIfWasteful()
{
    if (text_.size() < 4096 || text_.size() < 2 * live_)
        return;
    std::string compact;
    compact.reserve(live_);
    for (std::uint64_t& s : rows_) {
        const std::size_t length = std::size_t(s & lengthMask);
        const std::size_t begin = compact.size();
        compact.append(text_, std::size_t(s >> lengthBits), length);
        s = span(begin, length);
    }
    text_ = std::move(compact);
}

void CatalogueStore::Builder::reserve(std::size_t rows, std::size_t bytes)
{
    rows_.reserve(rows);
    text_.reserve(bytes);
}

void CatalogueStore::Builder::addRow(const QString* fields)
{
    const std::size_t begin = text_.size();
    appendRow(text_, fields, nullptr);
    rows_.push_back(span(begin, text_.size() - begin));
}

void CatalogueStore::assign(Builder&& rows)
{
    text_ = std::move(rows.text_);
    rows_ = std::move(rows.rows_);
    live_ = text_.size();
}

}  // namespace catalogue
