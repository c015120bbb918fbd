#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

#include "backup/data_archive.h"

// Copies of the user's files kept in the data folder, "backups/2026-12-16/": the settings, the three
// catalogues, the journal and the recipes, as they were at the first start of that day, or just before a
// restore or an import replaced them ("backups/2026-12-16 16.23.05/"). The newest 14 are kept.
namespace backup {

// The user's files: their names relative to the data folder, as the backups and the all-data archive
// know them. In the data folder they carry the program's base name ("Tolvari.ini", "Tolvari_en.txt" ...,
// named after the executable beside a portable build); in backups and archives always "Tolvari".
class DataFiles {
public:
    DataFiles(QString folder, QString baseName) : folder_(std::move(folder)), base_(std::move(baseName)) {}
    const QString& folder() const { return folder_; }

    // The settings and catalogues by their names in backups ("Tolvari.ini" ...), and the folders of plain
    // files: the journal and the recipes.
    static QStringList topFiles();
    static const QString journal;  // "journal"
    static const QString recipes;  // "recipes"
    static QStringList folders();
    // One of those names: a top file, or a plain file name in one of the folders.
    static bool isDataFile(const QString& name);
    // Where a file named as in backups lies in the data folder.
    QString pathOf(const QString& name) const;
    // The names of the files that exist now, those of the folders as "journal/2026-12-16.cal".
    QStringList existing() const;

private:
    QString folder_;
    QString base_;
};

class Backups {
public:
    explicit Backups(DataFiles files);
    static constexpr int kept = 14;
    QString folder() const;  // "backups" in the data folder

    // Today's backup, unless there is one. A file unchanged since the newest backup (the same size and
    // time) becomes a hard link to it, so a day costs only what changed. Backups beyond the newest 14 are
    // removed. Throws platform::Error; a backup left half made is removed.
    void makeDaily(QDate today);

    struct Backup {
        QString name;  // the folder's name
        QDateTime made;
        bool beforeReplace = false;  // made just before a restore or an import
    };
    // Newest first.
    std::vector<Backup> list() const;

    // What the data folder holds now, kept as a backup named after the moment. Returns its name.
    QString keepBeforeReplace(const QDateTime& now);

    // The data folder's files replaced by the backup's: the settings and catalogues it holds, and the
    // journal and the recipes whole (a folder the backup does not hold, as one made before there were
    // recipes, stays as it is). Each file is replaced whole, each folder at once. Throws platform::Error.
    void restore(const QString& name) const;
    // The same from the files of an all-data archive, whose names must all be data files. An archive of a
    // version before the recipes leaves them as they are.
    void restoreEntries(const std::vector<ArchiveEntry>& entries, int archiveVersion) const;

private:
    void restoreFrom(const QString& from) const;
    QString make(const QString& name, bool linkUnchanged);
    void prune() const;

    DataFiles files_;
};

}  // namespace backup
