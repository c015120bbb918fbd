#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Where the settings file and the catalogues are, decided once at start.
struct DataFolder {
    QString folder;
    // The files' path without its ending: the settings are fileBase + ".ini", a catalogue fileBase +
    // "_en.txt".
    QString fileBase;

    // Beside the executable and named after it.
    static DataFolder besideExecutable(const QString& exePath);
};

struct DataFolderChoice {
    DataFolder place;
    QString folderNotMade;           // the per-user folder that could not be made, if any
    QStringList catalogueNotCopied;  // default catalogues that could not be copied into it
};

// Beside the executable when its folder can be written to, so a copy in a folder of the user's keeps its
// files with it. Otherwise, and always for the package's layout (defaults in ../share/tolvari and none
// beside the executable), in perUserFolder, created when missing and named "Tolvari.ini",
// "Tolvari_en.txt" ...; a catalogue it lacks is copied from the defaults, found beside the executable or in
// ../share/tolvari. When that folder cannot be made, the files are read where the defaults are, so the
// program starts with them and every write is refused with its message; when it exists but cannot be
// written, the user's files are read from it all the same.
// catalogueSuffixes are the endings of the catalogue files ("_en.txt" ...).
DataFolderChoice chooseDataFolder(const QString& exePath, const QString& perUserFolder,
                                  const QStringList& catalogueSuffixes);

// Whether a file can be created in the folder; tried, as permissions alone do not tell (a read-only
// mount, or root, who may write anywhere the permissions say otherwise).
bool canCreateFilesIn(const QString& folder);

}  // namespace platform
