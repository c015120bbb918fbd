/*
 * Copies the user's files into dated folders under "backups" and puts them back from there or from
 * the entries of an archive. Daily backups and those made before a replacement both go through
 * make; restore and restoreEntries both end in restoreFrom. DataFiles turns the fixed names used
 * in backups into paths in the data folder, so both directions agree on what belongs to the user.
 * The list of backups is not held in memory but read from the disk each time. Restoring keeps no
 * copy of what it replaces, so a caller that wants one calls keepBeforeReplace first.
 */
#include "backup/backups.h"

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

#include "catalogue/catalogue.h"
#include "platform/error.h"
#include "platform/text_file.h"

namespace backup {

namespace {

const QString programName = QStringLiteral("Tolvari");
// Year first and zero-padded, so that order by name is order by time, which list relies on. A
// moment's name begins with its day's, so "2026-12-16 16.23.05" counts as newer than "2026-12-16".
const QString dayFormat = QStringLiteral("yyyy-MM-dd");
const QString momentFormat = QStringLiteral("yyyy-MM-dd HH.mm.ss");

[[noreturn]] void fail(const QString& what, const QString& path)
{
    throw platform::Error(what.arg(QDir::toNativeSeparators(path)));
}

// A copy that keeps the file's time, so that the next backup can tell it has not changed since.
void copyKeepingTime(const QString& from, const QString& to)
{
    // QFile::copy does not overwrite: a file already there must go first.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        fail(QStringLiteral("Cannot copy the file %1"), from);
    // ReadWrite opens without truncating. A time that cannot be set is no error: the file only
    // looks changed to the next backup, which copies it again instead of linking.
    QFile copy(to);
    if (copy.open(QIODevice::ReadWrite))
        copy.setFileTime(QFileInfo(from).lastModified(), QFileDevice::FileModificationTime);
}

void makeFolder(const QString& path)
{
    if (!platform::makeOwnerOnlyFolder(path))
        fail(QStringLiteral("Cannot create the folder %1"), path);
}

}  // namespace

const QString DataFiles::journal = QStringLiteral("journal");
const QString DataFiles::recipes = QStringLiteral("recipes");

// Backups, restores and the check of archive names go by this list. A folder added here also needs
// a test of the archive version in restoreEntries, as recipes has: otherwise an older archive
// would replace the user's folder with an empty one.
QStringList DataFiles::folders()
{
    return {journal, recipes};
}

QStringList DataFiles::topFiles()
{
    QStringList names{programName + QStringLiteral(".ini")};
    for (localisation::Language language :
         {localisation::english, localisation::russian, localisation::lithuanian})
        names << programName + catalogue::fileSuffix(language);
    return names;
}

bool DataFiles::isDataFile(const QString& name)
{
    if (topFiles().contains(name))
        return true;
    for (const QString& folder : folders()) {
        const QString file = name.mid(folder.size() + 1);
        // Only a plain name directly inside the folder passes: "journal/2026-12-16.cal" does;
        // "journal/", "journal/.." and "journal/a/b" do not.
        if (name.startsWith(folder + u'/') && !file.isEmpty() && file != QStringLiteral(".") &&
            file != QStringLiteral("..") && !file.contains(u'/') && !file.contains(u'\\'))
            return true;
    }
    return false;
}

QString DataFiles::pathOf(const QString& name) const
{
    for (const QString& folder : folders())
        if (name.startsWith(folder + u'/'))
            return folder_ + u'/' + name;
    // A name outside the folders must begin with programName, which is cut off by its length: with
    // the base name "Diary", "Tolvari_en.txt" becomes "Diary_en.txt".
    return folder_ + u'/' + base_ + name.mid(programName.size());
}

QStringList DataFiles::existing() const
{
    QStringList names;
    for (const QString& name : topFiles())
        if (QFileInfo(pathOf(name)).isFile())
            names << name;
    // Hidden files are listed too: a restore replaces the folder whole, and a file missing from
    // the backup would be lost with the old one.
    for (const QString& folder : folders())
        for (const QString& name :
             QDir(folder_ + u'/' + folder).entryList(QDir::Files | QDir::Hidden, QDir::Name))
            names << folder + u'/' + name;
    return names;
}

Backups::Backups(DataFiles files) : files_(std::move(files)) {}

QString Backups::folder() const
{
    return files_.folder() + QStringLiteral("/backups");
}

std::vector<Backups::Backup> Backups::list() const
{
    static const QRegularExpression backupName(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}\\.\\d{2}\\.\\d{2})?$"));
    std::vector<Backup> backups;
    const QStringList names =
        QDir(folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    for (const QString& name : names) {
        // Other folders, such as a half-made backup, do not match, and so are neither offered nor
        // pruned.
        if (!backupName.match(name).hasMatch())
            continue;
        Backup backup{name, {}, name.size() > dayFormat.size()};
        backup.made = backup.beforeReplace ? QDateTime::fromString(name, momentFormat)
                                           : QDateTime(QDate::fromString(name, dayFormat), QTime(0, 0));
        // The pattern alone would let "2026-13-40" through; it gives no valid date.
        if (backup.made.isValid())
            backups.push_back(backup);
    }
    return backups;
}

void Backups::makeDaily(QDate today)
{
    const QString name = today.toString(dayFormat);
    if (QFileInfo(folder() + u'/' + name).isDir())
        return;
    make(name, true);
    // make throws when it fails, so old backups go only once the new one is in place.
    prune();
}

QString Backups::keepBeforeReplace(const QDateTime& now)
{
    // Not pruned here: the backup about to be restored may be the oldest. The next day's backup prunes.
    const QString name = now.toString(momentFormat);
    // Everything is copied, nothing linked. A second call within the same second throws, as make
    // does not rename over a backup that is there.
    make(name, false);
    return name;
}

QString Backups::make(const QString& name, bool linkUnchanged)
{
    makeFolder(folder());
    const std::vector<Backup> before = list();
    const QString newest = before.empty() ? QString() : folder() + u'/' + before.front().name + u'/';
    // Made under another name and renamed when whole: a backup that is there is never half made.
    const QString partial = folder() + QStringLiteral("/.partial-") + name;
    QDir(partial).removeRecursively();
    try {
        makeFolder(partial);
        // Made even when they stay empty: restoreFrom replaces only folders the backup holds, so
        // an empty one records that there were no files.
        for (const QString& folder : DataFiles::folders())
            makeFolder(partial + u'/' + folder);
        for (const QString& file : files_.existing()) {
            const QString source = files_.pathOf(file);
            const QString target = partial + u'/' + file;
            const QFileInfo now(source);
            // The link is tried last, once size and time match. Where it fails, as on a file
            // system without hard links, the file is copied instead.
            const QFileInfo kept(newest + file);
            // The program replaces its files whole (a new file, renamed), never writing into one: a link
            // to an unchanged file keeps that day's bytes whatever comes later.
            if (linkUnchanged && !newest.isEmpty() && kept.isFile() && kept.size() == now.size() &&
                kept.lastModified() == now.lastModified() &&
                ::link(QFile::encodeName(kept.filePath()).constData(),
                       QFile::encodeName(target).constData()) == 0)
                continue;
            copyKeepingTime(source, target);
        }
        const QString whole = folder() + u'/' + name;
        if (!QDir().rename(partial, whole))
            fail(QStringLiteral("Cannot create the folder %1"), whole);
        return whole;
    } catch (...) {
        QDir(partial).removeRecursively();
        throw;
    }
}

void Backups::prune() const
{
    const std::vector<Backup> backups = list();
    // Both kinds count together: of 16 backups, those at 14 and 15, the two oldest, go. A file
    // hard-linked from a newer backup keeps its bytes there.
    for (std::size_t i = kept; i < backups.size(); ++i)
        QDir(folder() + u'/' + backups[i].name).removeRecursively();
}

void Backups::restore(const QString& name) const
{
    const std::vector<Backup> backups = list();
    // Only a listed name is joined to the path, so an empty name or ".." restores nothing.
    if (std::none_of(backups.begin(), backups.end(), [&](const Backup& b) { return b.name == name; }))
        fail(QStringLiteral("There is no backup %1"), folder() + u'/' + name);
    restoreFrom(folder() + u'/' + name + u'/');
}

void Backups::restoreEntries(const std::vector<ArchiveEntry>& entries, int archiveVersion) const
{
    // Laid out as a backup is, then restored as one.
    const QString staging = folder() + QStringLiteral("/.importing");
    QDir(staging).removeRecursively();
    try {
        makeFolder(folder());
        makeFolder(staging);
        // A folder made here replaces the user's even if the archive has no files for it. Without
        // one for recipes, restoreFrom leaves the user's recipes alone.
        for (const QString& folder : DataFiles::folders())
            if (folder != DataFiles::recipes || archiveVersion >= 2)
                makeFolder(staging + u'/' + folder);
        for (const ArchiveEntry& entry : entries) {
            // Checked before the name becomes part of a path to write to.
            if (!DataFiles::isDataFile(entry.path))
                fail(QStringLiteral("Not a file of the data folder: %1"), entry.path);
            QFile file(staging + u'/' + entry.path);
            // NewOnly makes a name that comes twice an error instead of letting the later entry
            // win; flush brings out a failed write before anything is replaced.
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner) ||
                file.write(entry.bytes) != entry.bytes.size() || !file.flush())
                fail(QStringLiteral("Cannot write the file %1"), file.fileName());
        }
        restoreFrom(staging + u'/');
    } catch (...) {
        QDir(staging).removeRecursively();
        throw;
    }
    QDir(staging).removeRecursively();
}

void Backups::restoreFrom(const QString& from) const
{
    // Everything is copied into place under other names first; only renames follow, so a failure while
    // copying changes nothing.
    QStringList folders;
    for (const QString& folder : DataFiles::folders())
        if (QFileInfo(from + folder).isDir())
            folders << folder;
    const auto target = [&](const QString& folder) { return files_.folder() + u'/' + folder; };
    const auto incoming = [&](const QString& folder) {
        return target(folder) + QStringLiteral(".restoring");
    };
    QStringList staged;
    const auto unstage = [&] {
        for (const QString& folder : folders)
            QDir(incoming(folder)).removeRecursively();
        for (const QString& file : staged)
            QFile::remove(files_.pathOf(file) + QStringLiteral(".restoring"));
    };
    try {
        for (const QString& folder : folders) {
            QDir(incoming(folder)).removeRecursively();
            makeFolder(incoming(folder));
            for (const QString& file : QDir(from + folder).entryList(QDir::Files | QDir::Hidden, QDir::Name))
                copyKeepingTime(from + folder + u'/' + file, incoming(folder) + u'/' + file);
        }
        for (const QString& file : DataFiles::topFiles())
            if (QFileInfo(from + file).isFile()) {
                copyKeepingTime(from + file, files_.pathOf(file) + QStringLiteral(".restoring"));
                staged << file;
            }
    } catch (...) {
        unstage();
        throw;
    }
    // Each old folder is moved aside under a name no earlier one has, and removed only once every new one
    // is in place; a folder that cannot be swapped puts back those that were.
    std::vector<std::pair<QString, QString>> swapped;  // the folder, and where its old files went
    for (const QString& folder : folders) {
        QString outgoing = target(folder) + QStringLiteral(".replaced");
        // Earlier ones are left alone, as they may hold the only copy of old files: with
        // "journal.replaced" there, this one becomes "journal.replaced-2".
        for (int n = 2; QFileInfo::exists(outgoing); ++n)
            outgoing = target(folder) + QStringLiteral(".replaced-%1").arg(n);
        const bool had = QFileInfo::exists(target(folder));
        const bool movedAside = !had || QDir().rename(target(folder), outgoing);
        if (!movedAside || !QDir().rename(incoming(folder), target(folder))) {
            // This folder is not in swapped yet, so its old files are put back here.
            if (movedAside && had)
                QDir().rename(outgoing, target(folder));
            // The new folder returns to its incoming name first, which frees the place for the old
            // one and lets unstage remove it.
            for (auto back = swapped.rbegin(); back != swapped.rend(); ++back) {
                QDir().rename(target(back->first), incoming(back->first));
                QDir().rename(back->second, target(back->first));
            }
            unstage();
            fail(QStringLiteral("Cannot replace the folder %1"), target(folder));
        }
        swapped.emplace_back(folder, had ? outgoing : QString());
    }
    for (const QString& file : staged) {
        const QString path = files_.pathOf(file);
        // The system's rename replaces an existing file in one step; Qt's would refuse.
        if (::rename(QFile::encodeName(path + QStringLiteral(".restoring")).constData(),
                     QFile::encodeName(path).constData()) != 0)
            fail(QStringLiteral("Cannot replace the file %1"), path);
    }
    // Left until the files are in place too: if one of them fails, the old folders remain under
    // their ".replaced" names.
    for (const auto& [folder, outgoing] : swapped)
        if (!outgoing.isEmpty())
            QDir(outgoing).removeRecursively();
}

}  // namespace backup
