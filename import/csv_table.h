#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>
#include <atomic>
#include <cstddef>
#include <optional>
#include <vector>

#include "import/csv_reader.h"
#include "import/food_sink.h"
#include "import/outcome.h"

// A table of a database read by CsvReader: the header that names its columns, then its records.
namespace imports::detail {

// The header's columns by name.
class Header {
public:
    explicit Header(const std::vector<QByteArrayView>& fields);
    int operator[](QByteArrayView name) const;
    int size() const { return int(names_.size()); }

private:
    std::vector<QByteArray> names_;
};

// The header of a table read, and where each of the named columns stands in it; nothing when there is no
// header or a column is missing. Records must then have as many fields as the header.
template <std::size_t N>
std::optional<std::array<int, N>> requiredColumns(CsvReader& reader, const std::array<const char*, N>& names)
{
    if (reader.next() != CsvReader::Status::Record)
        return std::nullopt;
    const Header header(reader.fields());
    std::array<int, N> columns{};
    for (std::size_t i = 0; i < N; ++i)
        if ((columns[i] = header[names[i]]) < 0)
            return std::nullopt;
    reader.expectFields(header.size());
    return columns;
}

// "a, b, c": the columns a file lacks, as the user is told of them.
template <std::size_t N>
QString joined(const std::array<const char*, N>& names)
{
    QStringList list;
    for (const char* name : names)
        list << QString::fromLatin1(name);
    return list.join(QStringLiteral(", "));
}

// Each record of a table to onRecord(fields), a malformed one counted as such, the progress told after
// each (what was read before this table, and what it read); false when cancelled.
template <class OnRecord>
bool eachRecord(CsvReader& reader, FoodSink& sink, Progress& progress, qint64 doneBefore,
                const std::atomic_bool& cancel, const OnRecord& onRecord)
{
    for (;;) {
        const CsvReader::Status status = reader.next();
        if (cancel.load(std::memory_order_relaxed))
            return false;
        progress.at(doneBefore + reader.bytesRead());
        if (status == CsvReader::Status::End)
            return true;
        if (status == CsvReader::Status::Malformed)
            sink.malformed();
        else
            onRecord(reader.fields());
    }
}

}  // namespace imports::detail
