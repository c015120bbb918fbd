// The CSV reader of the food import, bytes to records: it ends, reads every byte, keeps its limits, and
// reads the same records whatever the size of the chunks the file comes in. Then the import of the same
// bytes as a file: every line it gives is a whole catalogue line of a new name, one per food added.

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "import/csv_reader.h"
#include "import/food_import.h"

namespace {

struct Settings {
    char separator;
    int expected;
    qsizetype limit;
};

// Each record's fields, and an empty list for a malformed one.
std::vector<std::vector<QByteArray>> read(const QByteArray& bytes, const Settings& settings, qsizetype chunk)
{
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    imports::CsvReader reader(device, settings.separator, settings.limit, chunk);
    reader.expectFields(settings.expected);
    std::vector<std::vector<QByteArray>> records;
    for (imports::CsvReader::Status status; (status = reader.next()) != imports::CsvReader::Status::End;) {
        // Every record takes at least one byte, so more records than bytes is a reader that does not end.
        if (qsizetype(records.size()) > bytes.size())
            std::abort();
        std::vector<QByteArray> fields;
        if (status == imports::CsvReader::Status::Record) {
            if (settings.expected != 0 && int(reader.fields().size()) != settings.expected)
                std::abort();
            qsizetype length = 0;
            for (QByteArrayView field : reader.fields()) {
                fields.emplace_back(field.data(), field.size());
                length += field.size();
            }
            if (length > settings.limit + 2)
                std::abort();
        } else if (!reader.fields().empty()) {
            std::abort();
        }
        records.push_back(std::move(fields));
    }
    if (reader.bytesRead() != bytes.size() || reader.next() != imports::CsvReader::Status::End)
        std::abort();
    return records;
}

void import(const QByteArray& bytes, localisation::Language language)
{
    static const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("foods.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();
    imports::NameSet known;
    known.add(u"Apple");
    const std::atomic_bool cancel = false;
    const imports::ImportResult result = imports::importFoods(path, language, known, nullptr, cancel);
    if (!result.ok()) {
        if (result.cancelled || result.error.isEmpty() || !result.lines.isEmpty())
            std::abort();
        return;
    }
    // A U+FEFF that begins the first name is text, as the loader keeps it: QString::fromUtf8 would drop it.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QStringList lines = result.lines.isEmpty()
                                  ? QStringList()
                                  : QString(utf8.decode(result.lines)).split(QStringLiteral("\r\n"));
    if (lines.size() != result.counts.added)
        std::abort();
    QSet<QString> names{QStringLiteral("apple")};
    for (const QString& line : lines) {
        const QString name = line.section(u';', 0, 0);
        if (line.count(u';') != 5 || !line.endsWith(u';') || line.contains(u'\n') || line.contains(u'\r') ||
            line.contains(QChar(0)) || name.isEmpty() || name != name.trimmed() ||
            names.contains(name.toLower()))
            std::abort();
        names.insert(name.toLower());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const Settings settings{data[0] & 1 ? '\t' : ',', (data[0] >> 1) % 6, 4 + qsizetype(data[1]) * 4};
    const QByteArray bytes(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    const auto whole = read(bytes, settings, qsizetype(1) << 20);
    if (read(bytes, settings, 1) != whole || read(bytes, settings, 1 + (data[0] >> 4)) != whole)
        std::abort();
    import(bytes, localisation::Language(1 + data[1] % 3));
    return 0;
}
