#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/data_folder.h"
#include "support/files.h"

namespace {

const QStringList suffixes{"_en.txt", "_ru.txt", "_lt.txt"};

}  // namespace

class TestDataFolder : public QObject {
    Q_OBJECT
private slots:
    void aWritableFolderKeepsTheFilesBesideTheProgram()
    {
        QTemporaryDir dir;
        const platform::DataFolderChoice choice =
            platform::chooseDataFolder(dir.filePath("Tolvari"), dir.filePath("home/Tolvari"), suffixes);
        QCOMPARE(choice.place.folder, dir.path());
        QCOMPARE(choice.place.fileBase, dir.filePath("Tolvari"));
        QVERIFY(!QFileInfo::exists(dir.filePath("home")));
    }

    // A program installed as the package installs it keeps the user's files in the per-user folder, even
    // where its own folder can be written (root in /usr/bin); the folder is made at first start with the
    // installed catalogues, which never replace the user's.
    void anInstalledProgramKeepsTheFilesPerUser()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("usr/share/tolvari") && QDir(dir.path()).mkpath("usr/bin"));
        writeAll(dir.filePath("usr/share/tolvari/Tolvari_en.txt"), "Apple;52;");
        writeAll(dir.filePath("usr/share/tolvari/Tolvari_ru.txt"), "Яблоко;52;");  // no Lithuanian one
        const QString exe = dir.filePath("usr/bin/tolvari");
        const QString home = dir.filePath("home/.local/share/Tolvari");

        platform::DataFolderChoice choice = platform::chooseDataFolder(exe, home, suffixes);
        QCOMPARE(choice.place.folder, home);
        QCOMPARE(choice.place.fileBase, home + "/Tolvari");
        QVERIFY(choice.folderNotMade.isEmpty() && choice.catalogueNotCopied.isEmpty());
        QCOMPARE(readAll(home + "/Tolvari_en.txt"), QByteArray("Apple;52;"));
        QVERIFY(QFileInfo::exists(home + "/Tolvari_ru.txt") && !QFileInfo::exists(home + "/Tolvari_lt.txt"));
        QVERIFY(QFileInfo(home + "/Tolvari_en.txt").isWritable());

        QCOMPARE(modeOf(home), 0700);
        QCOMPARE(modeOf(home + "/Tolvari_en.txt"), 0600);

        // A folder an earlier version left open to all is closed; the files in it keep their modes.
        writeAll(home + "/Tolvari_en.txt", "Mine;1;");
        QVERIFY(QFile::setPermissions(home + "/Tolvari_en.txt",
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        QVERIFY(QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadOther | QFile::ExeOther));
        choice = platform::chooseDataFolder(exe, home, suffixes);
        QCOMPARE(readAll(home + "/Tolvari_en.txt"), QByteArray("Mine;1;"));
        QCOMPARE(modeOf(home), 0700);
        QCOMPARE(modeOf(home + "/Tolvari_en.txt"), 0604);
    }

    // No per-user folder can be made: the program reads the installed defaults and says where it failed.
    void noPerUserFolderFallsBackOnTheDefaults()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("usr/share/tolvari"));
        writeAll(dir.filePath("usr/share/tolvari/Tolvari_en.txt"), "Apple;52;");
        writeAll(dir.filePath("home"), "a file where the folder would be");
        const QString wanted = dir.filePath("home/.local/share/Tolvari");
        const platform::DataFolderChoice choice =
            platform::chooseDataFolder(dir.filePath("usr/bin/tolvari"), wanted, suffixes);
        QCOMPARE(choice.folderNotMade, wanted);
        QCOMPARE(choice.place.fileBase, dir.filePath("usr/share/tolvari/Tolvari"));
        QCOMPARE(
            platform::chooseDataFolder(dir.filePath("usr/bin/tolvari"), QString(), suffixes).folderNotMade,
            QString("~/.local/share/Tolvari"));
    }
};

QTEST_GUILESS_MAIN(TestDataFolder)
#include "test_data_folder.moc"
