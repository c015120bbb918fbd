// The all-data archive's reader: it refuses whole, with a reason, or gives files of safe and distinct names
// within the limit. What it gives, written again, reads back the same, and is written the same way again.

#include <QByteArray>
#include <QSet>
#include <QStringList>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "backup/archive_bytes.h"
#include "backup/data_archive.h"

namespace {

// Small enough that the fuzzer's inputs meet it.
constexpr qint64 maxBytes = 4096;

// The rules again, written apart from the reader's: a name a restore writes inside the data folder only.
bool isSafe(const QString& path)
{
    const QByteArray utf8 = path.toUtf8();
    if (utf8.isEmpty() || utf8.size() > 255 || utf8.startsWith('/') || utf8.contains("..") ||
        utf8.contains('\\') || QString::fromUtf8(utf8) != path || path == QStringLiteral("tolvari-data.txt"))
        return false;
    for (const QString& part : path.split(u'/'))
        if (part.isEmpty() || part == QStringLiteral("."))
            return false;
    for (const QChar c : path)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            return false;
    return true;
}

QByteArray encoded(const std::vector<backup::ArchiveEntry>& entries)
{
    QByteArray bytes;
    backup::encodeArchive(entries, QDateTime::fromSecsSinceEpoch(1797417000),
                          [&](QByteArrayView piece) { bytes.append(piece); });
    return bytes;
}

bool same(const std::vector<backup::ArchiveEntry>& a, const std::vector<backup::ArchiveEntry>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].path != b[i].path || a[i].bytes != b[i].bytes)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    const backup::ArchiveContents contents = backup::parseArchive(input, maxBytes);
    if (!contents.error.isEmpty()) {
        if (!contents.entries.empty())
            std::abort();
        return 0;
    }
    QSet<QString> files;
    QSet<QString> folders;
    qint64 total = 0;
    for (const backup::ArchiveEntry& entry : contents.entries) {
        if (!isSafe(entry.path) || files.contains(entry.path) || folders.contains(entry.path))
            std::abort();
        files.insert(entry.path);
        total += entry.bytes.size();
        const QStringList parts = entry.path.split(u'/');
        for (qsizetype i = 1; i < parts.size(); ++i)
            folders.insert(parts.first(i).join(u'/'));
    }
    // No file where a folder of another is.
    for (const QString& folder : folders)
        if (files.contains(folder))
            std::abort();
    if (total > maxBytes)
        std::abort();

    if (!backup::entriesFault(contents.entries).isEmpty())
        std::abort();
    const QByteArray written = encoded(contents.entries);
    const backup::ArchiveContents again = backup::parseArchive(written, maxBytes);
    if (!again.error.isEmpty() || !same(again.entries, contents.entries) || encoded(again.entries) != written)
        std::abort();
    return 0;
}
