#include "catalogue/catalogue_store.h"

#include <algorithm>
#include <cstring>

#include "catalogue/catalogue.h"
#include "platform/error.h"

namespace catalogue {

namespace {

using Span = CatalogueStore::Span;

Span span(qsizetype begin, qsizetype length)
{
    if (std::uint64_t(length) > UINT32_MAX)
        throw platform::Error(QStringLiteral("A food of the catalogue is too long to be kept (over 4 GB)."));
    return {std::uint64_t(begin), std::uint32_t(length)};
}

qsizetype beginOf(const Span& s)
{
    return qsizetype(s.begin);
}
qsizetype lengthOf(const Span& s)
{
    return qsizetype(s.length);
}

// A NUL ends the stored line of a row, so one in a text cannot be kept; it is dropped as the loader does.
QByteArray utf8WithoutNul(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    utf8.replace('\0', QByteArray());
    return utf8;
}

// Whether a row's text is its five stored fields alone: five ";", the last at its end, no NUL (which
// would begin a typed amount). Eight bytes a step, as a million rows are looked at for a save.
bool isJustTheStoredFields(const char* line, qsizetype length)
{
    if (length == 0 || line[length - 1] != ';')
        return false;
    constexpr std::uint64_t lows = 0x7F7F7F7F7F7F7F7Full;
    // The high bit of each byte of x that is 0, exactly (no borrow from one byte into the next).
    const auto zeros = [](std::uint64_t x) { return ~(((x & lows) + lows) | x | lows); };
    int semicolons = 0;
    qsizetype i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, line + i, 8);
        if (zeros(word))
            return false;
        // The marks summed by a multiply: no popcount instruction is taken for granted.
        semicolons += int(((zeros(word ^ 0x3B3B3B3B3B3B3B3Bull) >> 7) * 0x0101010101010101ull) >> 56);
    }
    for (; i < length; ++i) {
        if (line[i] == '\0')
            return false;
        semicolons += line[i] == ';';
    }
    return semicolons == storedColumnCount;
}

}  // namespace

CatalogueStore::Row CatalogueStore::rowAt(int row) const
{
    const Span s = rows_.at(std::size_t(row));
    QByteArrayView line(text_.constData() + beginOf(s), lengthOf(s));
    Row r;
    if (const qsizetype nul = line.indexOf('\0'); nul >= 0) {
        r.hasAmount = true;
        r.amount = line.sliced(nul + 1);
        line = line.first(nul);
    }
    r.fields = storedFields(line);
    return r;
}

QString CatalogueStore::cell(int column, int row) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount)
        return QString();
    const Row r = rowAt(row);
    if (column < storedColumnCount)
        return QString::fromUtf8(r.fields[std::size_t(column)]);
    if (r.hasAmount)
        return QString::fromUtf8(r.amount);
    return amountRule_ ? amountRule_(QString::fromUtf8(r.fields[Kcal])) : QString();
}

void CatalogueStore::store(int row, const std::array<QByteArray, storedColumnCount>& fields,
                           const QByteArray* amount)
{
    names_.settle();
    live_ -= std::size_t(lengthOf(rows_[std::size_t(row)]));
    const qsizetype begin = text_.size();
    for (const QByteArray& field : fields) {
        text_ += field;
        text_ += ';';
    }
    if (amount) {
        text_ += '\0';
        text_ += *amount;
    }
    rows_[std::size_t(row)] = span(begin, text_.size() - begin);
    live_ += std::size_t(text_.size() - begin);
    names_.changed(nameRows(), row);
    compactIfWasteful();
}

void CatalogueStore::setCell(int column, int row, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount)
        return;
    const Row r = rowAt(row);
    std::array<QByteArray, storedColumnCount> fields;
    for (std::size_t c = 0; c < fields.size(); ++c)
        fields[c] = r.fields[c].toByteArray();
    QByteArray amount = r.amount.toByteArray();
    if (column < storedColumnCount)
        fields[std::size_t(column)] = utf8WithoutNul(text);
    else
        amount = utf8WithoutNul(text);
    store(row, fields, r.hasAmount || column == PerDay ? &amount : nullptr);
}

void CatalogueStore::deriveAmount(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    const Row r = rowAt(row);
    std::array<QByteArray, storedColumnCount> fields;
    for (std::size_t c = 0; c < fields.size(); ++c)
        fields[c] = r.fields[c].toByteArray();
    store(row, fields, nullptr);
}

void CatalogueStore::setRowCount(int rows)
{
    names_.settle();
    while (rowCount() > rows) {
        live_ -= std::size_t(lengthOf(rows_.back()));
        rows_.pop_back();
    }
    if (rowCount() < rows) {
        // New rows are empty in every column, their amount too; they share one such line until set, so
        // growing to a million rows before a load replaces them costs no text.
        static const std::array<QByteArray, storedColumnCount> empty;
        static const QByteArray noAmount;
        const int first = rowCount();
        rows_.push_back({0, 0});
        store(first, empty, &noAmount);
        rows_.resize(std::size_t(rows), rows_.back());
        // Counted once per row, as each is given text of its own when set or compacted.
        live_ += std::size_t(lengthOf(rows_.back())) * std::size_t(rows - first - 1);
    }
    names_.resized(rows_.size());
    compactIfWasteful();
}

void CatalogueStore::removeRow(int row)
{
    names_.settle();
    if (row < 0 || row >= rowCount())
        return;
    live_ -= std::size_t(lengthOf(rows_[std::size_t(row)]));
    rows_.erase(rows_.begin() + row);
    names_.removed(row);
    compactIfWasteful();
}

void CatalogueStore::insertRow(int row)
{
    names_.settle();
    row = std::clamp(row, 0, rowCount());
    // Its own empty line; its amount derived.
    rows_.insert(rows_.begin() + row, Span{0, 0});
    names_.inserted(row);
    store(row, {}, nullptr);
}

QByteArray CatalogueStore::storedText() const
{
    QByteArray out;
    out.reserve(qsizetype(live_) + qsizetype(rows_.size()) * 8);
    writeStoredText([&](QByteArrayView piece) { out += piece; });
    return out;
}

void CatalogueStore::writeStoredText(const std::function<void(QByteArrayView piece)>& write) const
{
    // Rows that follow each other in the text, CR LF between them, each just its five fields, go out as
    // one piece of the text: a catalogue loaded in order and edited here and there is written in a few
    // large pieces.
    const char* const text = text_.constData();
    const auto whole = [&](const Span& s) { return isJustTheStoredFields(text + beginOf(s), lengthOf(s)); };
    qsizetype runBegin = -1;
    qsizetype runEnd = -1;
    const auto flush = [&] {
        if (runBegin >= 0)
            write(QByteArrayView(text + runBegin, runEnd - runBegin));
        runBegin = -1;
    };
    for (int row = 0; row < rowCount(); ++row) {
        const Span s = rows_[std::size_t(row)];
        if (whole(s)) {
            // Runs of a megabyte at most: the file is written while the rows are still being looked at.
            const bool follows = runBegin >= 0 && beginOf(s) == runEnd + 2 && text[runEnd] == '\r' &&
                                 text[runEnd + 1] == '\n' && runEnd - runBegin < (qsizetype(1) << 20);
            if (!follows) {
                flush();
                if (row > 0)
                    write("\r\n");
                runBegin = beginOf(s);
            }
            runEnd = beginOf(s) + lengthOf(s);
            continue;
        }
        flush();
        if (row > 0)
            write("\r\n");
        const Row r = rowAt(row);
        for (const QByteArrayView& field : r.fields) {
            write(field);
            write(";");
        }
    }
    flush();
}

void CatalogueStore::compactIfWasteful()
{
    if (text_.size() < 4096 || std::size_t(text_.size()) < 2 * live_)
        return;
    QByteArray compact;
    compact.reserve(qsizetype(live_));
    for (Span& s : rows_) {
        const qsizetype begin = compact.size();
        compact.append(text_.constData() + beginOf(s), lengthOf(s));
        s = span(begin, lengthOf(s));
    }
    text_ = std::move(compact);
    names_.moved();
}

CatalogueStore::AmountRule perDayAmountOf(const double* need, const localisation::Language* language)
{
    return [need, language](const QString& kcalText) {
        return perDayAmount(kcalText, *need, *language).value_or(QString());
    };
}

void CatalogueStore::Builder::adopt(QByteArray text, const std::vector<platform::LineSpan>& lines,
                                    const std::vector<std::uint32_t>& order)
{
    rows_.clear();
    // Room for the foods a session adds beside the file's: an added one copies no million rows. Room never
    // used is never touched, so it costs no memory.
    rows_.reserve(order.size() + order.size() / 64 + 16);
    for (std::uint32_t i : order)
        rows_.push_back(span(lines[i].begin, lines[i].length));
    text_ = std::move(text);
    names_.reset({text_.constData(), rows_.data(), rows_.size()});
}

QByteArrayView CatalogueStore::Builder::name(int row) const
{
    const Span s = rows_[std::size_t(row)];
    return storedName(QByteArrayView(text_.constData() + beginOf(s), lengthOf(s)));
}

void CatalogueStore::assign(Builder&& rows)
{
    names_.settle();
    text_ = std::move(rows.text_);
    rows_ = std::move(rows.rows_);
    names_ = std::move(rows.names_);
    live_ = std::size_t(text_.size());  // what lies between the lines counts as used until compacted
}

}  // namespace catalogue
