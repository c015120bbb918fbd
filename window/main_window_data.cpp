// The user's data as a whole: restoring a backup, and all of it exported to or imported from one file.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

#include "backup/backups.h"
#include "backup/data_archive.h"
#include "localisation/texts.h"
#include "platform/error.h"
#include "platform/paths.h"
#include "window/main_window.h"

namespace {

QString describe(const backup::Backups::Backup& backup, localisation::Language language)
{
    const QLocale locale(language == localisation::russian      ? QLocale::Russian
                         : language == localisation::lithuanian ? QLocale::Lithuanian
                                                                : QLocale::English);
    const QString date = locale.toString(backup.made.date(), QLocale::LongFormat);
    if (!backup.beforeReplace)
        return date;
    // To the second, as the backups are named: no two read the same.
    return localisation::backupBeforeReplace.in(language).arg(
        date, locale.toString(backup.made.time(), QStringLiteral("HH:mm:ss")));
}

}  // namespace

backup::DataFiles MainWindow::dataFiles() const
{
    return backup::DataFiles(files_.folder, QFileInfo(files_.fileBase).fileName());
}

void MainWindow::restoreBackup()
{
    const localisation::Language words = language_.isKnown() ? language_ : localisation::english;
    backup::Backups backups(dataFiles());
    const std::vector<backup::Backups::Backup> list = backups.list();
    if (list.empty()) {
        dialogs_.showMessage(localisation::noBackups.in(words));
        return;
    }
    QStringList items;
    for (const backup::Backups::Backup& b : list)
        items << describe(b, words);
    const std::optional<int> chosen = dialogs_.chooseItem(localisation::chooseBackup.in(words), items);
    if (!chosen || !dialogs_.confirm(localisation::confirmRestore.in(words).arg(items[*chosen]),
                                     widgets::Dialogs::Preset::No))
        return;
    const QString name = list[std::size_t(*chosen)].name;
    replaceData([&] { backups.restore(name); });
}

void MainWindow::replaceData(const std::function<void()>& replace)
{
    // What the window holds and has not written yet goes into the files first, so that the backup made
    // before the replace has it. Any failure leaves the files and the window as they are.
    catalogue_->commitEditing();
    saveAll();
    backup::Backups(dataFiles()).keepBeforeReplace(QDateTime::currentDateTime());
    replace();
    reopen_ = true;
    // Not from inside the handler of the menu that asked for it.
    QTimer::singleShot(0, this, [this] { close(); });
}

namespace {

// Large enough for a million-food catalogue in each language and decades of days.
constexpr qint64 archiveLimit = qint64(4) << 30;

}  // namespace

void MainWindow::exportAllData()
{
    const localisation::Language words = language_.isKnown() ? language_ : localisation::english;
    const std::optional<QString> chosen = dialogs_.saveFileName(localisation::dataFileFilter.in(words));
    if (!chosen)
        return;
    const QString path = platform::changeFileExt(*chosen, QStringLiteral(".tolvari"));
    if (path != *chosen && QFileInfo::exists(path) &&
        !dialogs_.confirm(localisation::historyExportReplace.in(words).arg(QDir::toNativeSeparators(path)),
                          widgets::Dialogs::Preset::No))
        return;
    // What the window holds goes into the files first, so that the export has it.
    catalogue_->commitEditing();
    saveAll();
    const backup::DataFiles files = dataFiles();
    std::vector<backup::ArchiveEntry> entries;
    for (const QString& name : files.existing()) {
        QFile file(files.pathOf(name));
        if (!file.open(QIODevice::ReadOnly))
            throw platform::Error(QStringLiteral("Cannot read the file %1: %2")
                                      .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
        entries.push_back({name, file.readAll()});
    }
    backup::writeArchive(path, entries, QDateTime::currentDateTime());
    dialogs_.showMessage(localisation::exportAllDone.in(words).arg(QDir::toNativeSeparators(path)));
}

void MainWindow::importAllData()
{
    const localisation::Language words = language_.isKnown() ? language_ : localisation::english;
    const std::optional<QString> path = dialogs_.openFileName(localisation::dataFileFilter.in(words));
    if (!path)
        return;
    const QString shown = QDir::toNativeSeparators(*path);
    backup::ArchiveContents contents = backup::readArchive(*path, archiveLimit);
    if (contents.error.isEmpty())
        for (const backup::ArchiveEntry& entry : contents.entries)
            if (!backup::DataFiles::isDataFile(entry.path)) {
                contents.error = QStringLiteral("It holds a file Tolvari does not keep: %1").arg(entry.path);
                break;
            }
    if (!contents.error.isEmpty()) {
        dialogs_.showMessage(localisation::importAllRefused.in(words).arg(shown, contents.error));
        return;
    }
    if (!dialogs_.confirm(localisation::confirmImportAll.in(words).arg(shown), widgets::Dialogs::Preset::No))
        return;
    replaceData([&] { backup::Backups(dataFiles()).restoreEntries(contents.entries, contents.version); });
}
