#include <sys/stat.h>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "backup/backups.h"
#include "platform/error.h"
#include "platform/text_file.h"
#include "support/files.h"

namespace {

const QDate day(2026, 12, 16);

ino_t inodeOf(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// A data folder as a portable copy named "Calories" has it.
struct Data {
    QTemporaryDir dir;
    backup::DataFiles files{dir.path(), "Calories"};
    backup::Backups backups{files};
    QString path(const QString& name) const { return dir.filePath(name); }
    QString kept(const QString& backup, const QString& name) const
    {
        return dir.filePath("backups/" + backup + "/" + name);
    }
    // As the program writes: a new file renamed over the old one.
    void write(const QString& name, const QByteArray& text) const
    {
        QVERIFY(QDir().mkpath(QFileInfo(path(name)).path()));
        platform::saveUtf8(path(name), text);
    }
};

}  // namespace

class TestBackups : public QObject {
    Q_OBJECT
private slots:
    // The first start of a day keeps the settings, the catalogues and the journal; a file unchanged since
    // is a link to the day before, a changed one a copy; the earlier day keeps what it had.
    void aBackupADay()
    {
        Data d;
        d.write("Calories.ini", "[Calories]\nweight=70\n");
        d.write("Calories_en.txt", "Apple;52;");
        d.write("Calories_lt.txt", "Obuolys;52;");
        d.write("journal/2026-12-16.cal", "Apple;100 g;52;100;52;");
        d.write("journal/days.txt", "2026-12-16;2000;70;52;1;");
        d.write("unrelated.txt", "not the user's data");
        d.backups.makeDaily(day);
        QCOMPARE(QDir(d.dir.filePath("backups/2026-12-16")).entryList(QDir::Files),
                 (QStringList{"Tolvari.ini", "Tolvari_en.txt", "Tolvari_lt.txt"}));
        QVERIFY(readAll(d.kept("2026-12-16", "journal/days.txt")).endsWith("2026-12-16;2000;70;52;1;"));
        QCOMPARE(modeOf(d.backups.folder()), 0700);

        d.write("Calories.ini", "[Calories]\nweight=69\n");
        d.backups.makeDaily(day);  // the day has its backup: nothing changes
        QVERIFY(readAll(d.kept("2026-12-16", "Tolvari.ini")).endsWith("weight=70\n"));

        d.backups.makeDaily(day.addDays(1));
        QCOMPARE(inodeOf(d.kept("2026-12-17", "Tolvari_en.txt")),
                 inodeOf(d.kept("2026-12-16", "Tolvari_en.txt")));
        QVERIFY(inodeOf(d.kept("2026-12-17", "Tolvari.ini")) != inodeOf(d.kept("2026-12-16", "Tolvari.ini")));
        QVERIFY(readAll(d.kept("2026-12-17", "Tolvari.ini")).endsWith("weight=69\n"));
        d.write("Calories_en.txt", "Pear;57;");
        QVERIFY(readAll(d.kept("2026-12-17", "Tolvari_en.txt")).endsWith("Apple;52;"));

        const std::vector<backup::Backups::Backup> list = d.backups.list();
        QCOMPARE(list.size(), std::size_t(2));
        QCOMPARE(list[0].name, QString("2026-12-17"));
        QVERIFY(!list[0].beforeReplace);
    }

    void theNewest14AreKept()
    {
        Data d;
        d.write("Calories.ini", "[Calories]\n");
        for (int i = 0; i < 16; ++i)
            d.backups.makeDaily(day.addDays(i));
        QDir(d.backups.folder()).mkdir("not a backup");
        const std::vector<backup::Backups::Backup> list = d.backups.list();
        QCOMPARE(list.size(), std::size_t(14));
        QCOMPARE(list.back().name, QString("2026-12-18"));
        QVERIFY(QFileInfo(d.backups.folder() + "/not a backup").isDir());
        // The backup kept before a restore does not push out the oldest, which may be the one restored.
        d.backups.keepBeforeReplace(QDateTime(day.addDays(16), QTime(9, 0)));
        d.backups.restore("2026-12-18");
        QCOMPARE(d.backups.list().size(), std::size_t(15));
    }

    // A restore keeps what it replaces as a backup first, then brings back the backup's files and its whole
    // journal: a day file made since is gone from the journal, kept in the backup made before.
    void aRestoreKeepsWhatItReplaces()
    {
        Data d;
        d.write("Calories.ini", "[Calories]\nweight=70\n");
        d.write("Calories_en.txt", "Apple;52;");
        d.write("journal/2026-12-16.cal", "Apple;100 g;52;100;52;");
        d.backups.makeDaily(day);
        d.write("Calories.ini", "[Calories]\nweight=69\n");
        d.write("Calories_en.txt", "Apple;52;\r\nPear;57;");
        d.write("journal/2026-12-17.cal", "Pear;100 g;57;100;57;");

        const QString before = d.backups.keepBeforeReplace(QDateTime(day.addDays(1), QTime(16, 23, 5)));
        QCOMPARE(before, QString("2026-12-17 16.23.05"));
        d.backups.restore("2026-12-16");
        QVERIFY(readAll(d.path("Calories.ini")).endsWith("weight=70\n"));
        QVERIFY(readAll(d.path("Calories_en.txt")).endsWith("Apple;52;"));
        QCOMPARE(QDir(d.path("journal")).entryList(QDir::Files), QStringList{"2026-12-16.cal"});
        QVERIFY(readAll(d.kept(before, "journal/2026-12-17.cal")).endsWith("Pear;100 g;57;100;57;"));
        QVERIFY(readAll(d.kept(before, "Tolvari.ini")).endsWith("weight=69\n"));

        const std::vector<backup::Backups::Backup> list = d.backups.list();
        QCOMPARE(list.size(), std::size_t(2));
        QVERIFY(list[0].beforeReplace);
        QCOMPARE(list[0].made, QDateTime(day.addDays(1), QTime(16, 23, 5)));
        QVERIFY_THROWS_EXCEPTION(platform::Error, d.backups.restore("../journal"));
    }

    // The recipes are kept and restored as the journal is, whole; a backup made before there were recipes
    // leaves them as they are.
    void theRecipes()
    {
        Data d;
        d.write("Calories.ini", "[Calories]\n");
        QVERIFY(QDir().mkpath(d.kept("2026-12-15", "journal")));  // as a backup of an earlier version
        platform::saveUtf8(d.kept("2026-12-15", "Tolvari.ini"), "[Calories]\nweight=68\n");
        d.write("recipes/recipes.txt", "Stew;1;900;Stew.cal;");
        d.write("recipes/Stew.cal", "Beef;500 g;250;500;1250;");
        d.backups.makeDaily(day);
        QVERIFY(readAll(d.kept("2026-12-16", "recipes/Stew.cal")).endsWith("Beef;500 g;250;500;1250;"));

        d.write("recipes/Soup.cal", "Beet;300 g;43;300;129;");
        d.backups.restore("2026-12-16");
        QCOMPARE(QDir(d.path("recipes")).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase),
                 (QStringList{"recipes.txt", "Stew.cal"}));
        QVERIFY(!QFileInfo::exists(d.path("recipes.replaced")));
        d.backups.restore("2026-12-15");
        QVERIFY(readAll(d.path("Calories.ini")).endsWith("weight=68\n"));
        QCOMPARE(QDir(d.path("recipes")).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase),
                 (QStringList{"recipes.txt", "Stew.cal"}));
        // An all-data file of the first version has no recipes: they stay; one of the second replaces them.
        d.backups.restoreEntries({{"Tolvari.ini", "[Calories]\n"}}, 1);
        QCOMPARE(QDir(d.path("recipes")).entryList(QDir::Files).size(), 2);
        d.backups.restoreEntries({{"Tolvari.ini", "[Calories]\n"}}, 2);
        QCOMPARE(QDir(d.path("recipes")).entryList(QDir::Files).size(), 0);
        QVERIFY(backup::DataFiles::isDataFile("recipes/Stew.cal"));
        QVERIFY(!backup::DataFiles::isDataFile("recipes/../Calories.ini"));
    }
};

QTEST_GUILESS_MAIN(TestBackups)
#include "test_backups.moc"
