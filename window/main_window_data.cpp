// The user's data as a whole: restoring a backup, and all of it exported to or imported from one file.

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

#include "backup/backups.h"
#include "localisation/texts.h"
#include "platform/error.h"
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
    return localisation::backupBeforeReplace.in(language).arg(date,
                                                               locale.toString(backup.made.time(), QLocale::ShortFormat));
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
    if (!chosen ||
        !dialogs_.confirm(localisation::confirmRestore.in(words).arg(items[*chosen]), widgets::Dialogs::Preset::No))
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

void MainWindow::exportAllData() {}

void MainWindow::importAllData() {}
