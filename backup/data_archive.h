#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <vector>

// The all-data file: the data folder's files in one archive, to take them to another computer.
namespace backup {

// One member of the archive: a path relative to the data folder with '/' between its parts
// ("Tolvari.ini", "journal/2026-12-16.cal"), and its bytes.
struct ArchiveEntry {
    QString path;
    QByteArray bytes;
};

// The version line the first member holds; an archive of a later version is refused. Version 2 may hold
// the recipes, which a program that reads version 1 alone would not know.
inline constexpr int archiveVersion = 2;

// Writes the entries as a POSIX ustar archive whose first member is "tolvari-data.txt" holding
// "Tolvari data 2\n", then the entries in order (regular files, mode 0600, mtime given), ending with
// the two zero blocks. Replaces the file atomically; a new file is 0600. Entries that could not be read
// back (an unsafe or too long name, a name twice, a name both a file and a folder) are refused before the
// file is touched. Throws platform::Error.
void writeArchive(const QString& file, const std::vector<ArchiveEntry>& entries, QDateTime modified);

// Reads an archive written by writeArchive (or by tar of the same members). Whole or nothing: on
// any fault, no entries and a reason. Throws nothing.
struct ArchiveContents {
    std::vector<ArchiveEntry> entries;  // without the version member, in the archive's order
    QString error;                      // empty when whole
    int version = 0;                    // of its data, when whole
};
// The reason is one sentence about the file ("It is incomplete") that does not name it: the caller does.
// maxBytes bounds the file's size and the sum of its members' sizes.
ArchiveContents readArchive(const QString& file, qint64 maxBytes);
ArchiveContents parseArchive(QByteArrayView bytes, qint64 maxBytes);  // the same, from bytes (fuzzing)

}  // namespace backup
