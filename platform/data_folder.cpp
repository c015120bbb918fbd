#include "platform/data_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>

#include "platform/paths.h"

namespace platform {

namespace {

const QString perUserName = QStringLiteral("Tolvari");

}  // namespace

DataFolder DataFolder::besideExecutable(const QString& exePath)
{
    return {QFileInfo(exePath).absolutePath(), changeFileExt(exePath, QString())};
}

bool canCreateFilesIn(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(folder + QStringLiteral("/.tolvari-write-test-XXXXXX"));
    return probe.open();
}

DataFolderChoice chooseDataFolder(const QString& exePath, const QString& perUserFolder,
                                  const QStringList& catalogueSuffixes)
{
    const DataFolder beside = DataFolder::besideExecutable(exePath);
    const QString shared = QDir::cleanPath(beside.folder + QStringLiteral("/../share/tolvari"));
    const auto exists = [](const QString& path) { return QFileInfo(path).isFile(); };
    const bool catalogueBeside =
        std::any_of(catalogueSuffixes.begin(), catalogueSuffixes.end(),
                    [&](const QString& suffix) { return exists(beside.fileBase + suffix); });
    const bool sharedDefaults =
        std::any_of(catalogueSuffixes.begin(), catalogueSuffixes.end(),
                    [&](const QString& s) { return exists(shared + u'/' + perUserName + s); });
    // Installed as the package installs it (its defaults in ../share/tolvari, none beside it), the program
    // keeps each user's files apart even where its folder can be written: by root in /usr/bin, or a copy
    // of that layout in a folder of the user's.
    const bool installed = sharedDefaults && !catalogueBeside;
    if (!installed && canCreateFilesIn(beside.folder))
        return {beside, {}, {}};

    // The defaults of an installed program: beside it when it was copied whole, else in ../share/tolvari.
    const auto defaultCatalogue = [&](const QString& suffix) {
        const QString besideIt = beside.fileBase + suffix;
        return exists(besideIt) ? besideIt : shared + u'/' + perUserName + suffix;
    };

    DataFolderChoice choice;
    const QString folder = QDir::cleanPath(perUserFolder);
    // The user's weight and every meal are kept there: the folder is theirs alone, one made by an
    // earlier version too, which left it open to everyone.
    const bool made = !perUserFolder.isEmpty() && QDir().mkpath(folder);
    if (made)
        QFile::setPermissions(
            folder, QFile::permissions(folder) & ~(QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                   QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
    if (!made || !canCreateFilesIn(folder)) {
        choice.folderNotMade = perUserFolder.isEmpty() ? QStringLiteral("~/.local/share/Tolvari") : folder;
        if (made) {
            // The user's own files are there, only they cannot be changed: show them, not the defaults.
            choice.place = {folder, folder + u'/' + perUserName};
            return choice;
        }
        choice.place = catalogueBeside ? DataFolder{beside.folder, beside.fileBase}
                                       : DataFolder{shared, shared + u'/' + perUserName};
        return choice;
    }
    choice.place = {folder, folder + u'/' + perUserName};
    for (const QString& suffix : catalogueSuffixes) {
        const QString target = choice.place.fileBase + suffix;
        const QString source = defaultCatalogue(suffix);
        // A catalogue there is the user's own and never replaced; a missing default is reported by the load.
        if (QFileInfo::exists(target) || !exists(source))
            continue;
        if (QFile::copy(source, target))
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        else
            choice.catalogueNotCopied << source;
    }
    return choice;
}

}  // namespace platform
