// Real faults, not mocks: read-only folders and files, a folder in a file's place, a full disk, a file that
// cannot be read after it was found. Each is reported, the program goes on, and no file loses a byte.

#include <sys/mount.h>
#include <unistd.h>
#include <QTest>

#include "platform/error.h"
#include "support/form_fixture.h"

namespace {

// A small file system of its own over a folder; only root may mount one.
class Tmpfs {
public:
    Tmpfs(const QString& folder, const char* size) : folder_(folder.toLocal8Bit())
    {
        mounted_ = geteuid() == 0 && ::mount("tmpfs", folder_.constData(), "tmpfs", 0,
                                             QByteArray("size=").append(size).constData()) == 0;
    }
    ~Tmpfs()
    {
        if (mounted_)
            ::umount2(folder_.constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    bool makeReadOnly() const
    {
        return ::mount(nullptr, folder_.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray folder_;
    bool mounted_ = false;
};

// Makes the fixture's folder, or a file in it, read-only: a read-only mount as root, permissions otherwise.
bool makeReadOnly(const Tmpfs& fs, const QString& path)
{
    if (fs.mounted())
        return fs.makeReadOnly();
    if (geteuid() == 0)
        return false;
    return QFile::setPermissions(path, QFileInfo(path).isDir()
                                           ? QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                           : QFileDevice::ReadOwner);
}

const QString fruit = "Banana;89;1.1;0.3;22.8;\r\nApple;52;0.3;0.2;13.8;";
const QByteArray settled =
    "first_run_of_program=0\nactivity_type=9\ncalories_per_day_to_maintain_your_weight=2000\n";

}  // namespace

class TestFaults : public QObject {
    Q_OBJECT
private slots:
    void readOnlyCatalogueFolder()
    {
        FormFixture f;
        Tmpfs fs(f.dir.path(), "1m");
        f.writeCatalogue("en", fruit);
        f.writeSettings(settled);
        const QByteArray before = f.readFile(f.cataloguePath("en"));
        TestWindow& w = f.openShown();
        Probe::markChanged(w);
        if (!makeReadOnly(fs, f.dir.path()))
            QSKIP("cannot make a folder read-only here (root without mount rights)");
        f.dialogs.confirmAnswers = {false};  // stay
        QVERIFY(!f.close());
        QVERIFY(w.form.isVisible());
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY2(f.dialogs.errors.first().contains(f.cataloguePath("en")),
                 qPrintable(f.dialogs.errors.first()));
        if (fs.mounted())  // the true reason, not a matter of permissions
            QVERIFY2(f.dialogs.errors.first().endsWith("Read-only file system"),
                     qPrintable(f.dialogs.errors.first()));
        QVERIFY(Probe::modified(w));
        QCOMPARE(f.readFile(f.cataloguePath("en")), before);
        QFile::setPermissions(f.dir.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void readOnlySettingsFile()
    {
        FormFixture f;
        Tmpfs fs(f.dir.path(), "1m");
        f.writeCatalogue("en", fruit);
        f.writeSettings("first_run_of_program=1\n");
        const QByteArray before = f.readFile(f.iniPath());
        TestWindow& w = f.openShown();
        if (!makeReadOnly(fs, f.iniPath()))
            QSKIP("cannot make a file read-only here (root without mount rights)");
        f.dialogs.confirmAnswers = {false};  // stay
        QVERIFY(!f.close());
        QCOMPARE(f.dialogs.errors, QStringList{"Unable to write to " + f.iniPath()});
        QVERIFY(w.form.isVisible());
        QCOMPARE(f.readFile(f.iniPath()), before);
    }

    void readOnlyMealListFolder()
    {
        FormFixture f;
        Tmpfs fs(f.dir.path(), "1m");
        f.writeCatalogue("en", fruit);
        f.writeSettings(settled);
        const QString list = f.dir.filePath("day.cal");
        f.writeFile(list,
                    "\xEF\xBB\xBF"
                    "Old;1 g;1;1;0.01;");
        TestWindow& w = f.open();
        w.ProductStringGrid->setSelected(0);
        w.ProductGEdit->setText("100");
        w.AddProductButton->click();
        if (!makeReadOnly(fs, f.dir.path()))
            QSKIP("cannot make a folder read-only here (root without mount rights)");
        f.dialogs.fileAnswers.push_back(list);
        w.MenuItemSaveSelectedProductsList->trigger();
        QCOMPARE(f.dialogs.messages.size(), 1);
        QVERIFY(f.dialogs.messages.first().contains(list));
        QCOMPARE(f.readFile(list), QByteArray("\xEF\xBB\xBF"
                                              "Old;1 g;1;1;0.01;"));
        QCOMPARE(w.SelectedProductsListStringGrid->rowCount(), 1);
        QFile::setPermissions(f.dir.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void fullDisk()
    {
        FormFixture f;
        Tmpfs fs(f.dir.path(), "64k");
        if (!fs.mounted())
            QSKIP("a full disk needs a small file system of its own, which only root may mount");
        f.writeCatalogue("en", fruit);
        f.writeSettings(settled);
        const QByteArray before = f.readFile(f.cataloguePath("en"));
        TestWindow& w = f.open();
        widgets::StringGrid* grid = w.ProductStringGrid;
        grid->setRowCount(3000);  // far more than 64 KiB of foods
        for (int r = 2; r < 3000; ++r)
            grid->setCell(0, r, QString("A food with a long name, number %1").arg(r));
        Probe::markChanged(w);
        f.dialogs.confirmAnswers = {false};  // stay
        QVERIFY(!f.close());
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY2(f.dialogs.errors.first().contains(f.cataloguePath("en")),
                 qPrintable(f.dialogs.errors.first()));
        QCOMPARE(f.readFile(f.cataloguePath("en")), before);
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files).size(), 2);  // no temporary file left behind
        QVERIFY(Probe::modified(w));
    }

    // At start-up the same fault ends the construction with the error, for the entry point to show.
    void unreadableCatalogueStopsTheStart()
    {
        FormFixture f;
        f.writeSettings(settled);
        QVERIFY(QFile::link("/proc/self/mem", f.cataloguePath("en")));
        try {
            f.open();
            QFAIL("the window was built");
        } catch (const platform::Error& e) {
            QVERIFY2(e.message().contains(f.cataloguePath("en")), qPrintable(e.message()));
        }
        QVERIFY(f.dialogs.errors.isEmpty());  // not shown by a handler: the entry point shows it
    }

    // Found, but reading it fails (the kernel refuses to read this file from its start): the switch stops
    // with the error, and the catalogue shown stays as it was.
    void catalogueUnreadableAfterItWasFound()
    {
        FormFixture f;
        f.writeCatalogue("en", fruit);
        f.writeSettings(settled);
        QVERIFY(QFile::link("/proc/self/mem", f.cataloguePath("ru")));
        TestWindow& w = f.open();
        const QString amount = w.ProductStringGrid->cell(5, 0);
        w.LanguageComboBox->setCurrentIndex(1);
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY2(f.dialogs.errors.first().contains(f.cataloguePath("ru")),
                 qPrintable(f.dialogs.errors.first()));
        QCOMPARE(w.ProductStringGrid->rowCount(), 2);
        QCOMPARE(w.ProductStringGrid->cell(0, 0), QString("Apple"));
        QCOMPARE(w.ProductStringGrid->cell(5, 0), amount);  // still in the words of the rows shown
        QCOMPARE(Probe::lowerNames(w), (QStringList{"apple", "banana"}));
        w.LanguageComboBox->setCurrentIndex(0);  // and the program goes on
        QCOMPARE(w.AddProductButton->text(), QString("Add product"));
    }
};

QTEST_MAIN(TestFaults)
#include "test_faults.moc"
