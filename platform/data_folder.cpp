#include "platform/data_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "platform/paths.h"

namespace platform {

namespace {

const QString perUserName = QStringLiteral("Tolvari");

}  // namespace

DataFolder DataFolder::besideExecutable(const QString& exePath)
{
    return {QFileInfo(exePath).absolutePath(), changeFileExt(exePath, QString()), false};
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
    if (canCreateFilesIn(beside.folder))
        return {beside, {}, {}};

    // The defaults of an installed program: beside it when it was copied whole, else in ../share/tolvari.
    const QString shared = QDir::cleanPath(beside.folder + QStringLiteral("/../share/tolvari"));
    const auto defaultCatalogue = [&](const QString& suffix) {
        const QString besideIt = beside.fileBase + suffix;
        return QFileInfo(besideIt).isFile() ? besideIt : shared + u'/' + perUserName + suffix;
    };

    DataFolderChoice choice;
    const QString folder = QDir::cleanPath(perUserFolder);
    if (perUserFolder.isEmpty() || !QDir().mkpath(folder) || !canCreateFilesIn(folder)) {
        choice.folderNotMade = perUserFolder.isEmpty() ? QStringLiteral("~/.local/share/Tolvari") : folder;
        const QString firstDefault = defaultCatalogue(catalogueSuffixes.value(0));
        choice.place = firstDefault.startsWith(beside.fileBase)
                           ? DataFolder{beside.folder, beside.fileBase, true}
                           : DataFolder{shared, shared + u'/' + perUserName, true};
        return choice;
    }
    choice.place = {folder, folder + u'/' + perUserName, true};
    for (const QString& suffix : catalogueSuffixes) {
        const QString target = choice.place.fileBase + suffix;
        const QString source = defaultCatalogue(suffix);
        // A catalogue there is the user's own and never replaced; a missing default is reported by the load.
        if (QFileInfo::exists(target) || !QFileInfo(source).isFile())
            continue;
        if (QFile::copy(source, target))
            QFile::setPermissions(target,
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        else
            choice.catalogueNotCopied << source;
    }
    return choice;
}

}  // namespace platform
