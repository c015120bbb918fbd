/*
 * Checks that writing a data archive and reading it back are inverse, that both directions refuse
 * bad input, and that the tar command agrees with both. Round trips go from a list of entries
 * through writeArchive to a file, then back through readArchive, or through parseArchive when the
 * bytes are already in memory. Refusals by the reader start mostly from one small good archive
 * whose header fields are patched in place or whose end is cut off. A refusal arrives as a
 * platform::Error from the writer, but from the readers as an error text with no entries.
 */
#include <sys/stat.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "backup/data_archive.h"
#include "platform/error.h"
#include "support/files.h"

using backup::ArchiveContents;
using backup::ArchiveEntry;

namespace {

// In UTC, so that it matches the listing tar makes under TZ=UTC on a machine in any time zone.
const QDateTime modified(QDate(2026, 12, 16), QTime(10, 30), Qt::UTC);
// 1 TiB, far above anything written here. The cast comes before the shift because a 32-bit int
// cannot be shifted by 40.
constexpr qint64 noLimit = qint64(1) << 40;

// What a comparison failure shows: each entry's name, size and a digest of its bytes.
QStringList described(const std::vector<ArchiveEntry>& entries)
{
    QStringList lines;
    // Twelve hex digits of the digest keep a failure readable; roundTrip compares the bytes
    // themselves as well.
    for (const ArchiveEntry& entry : entries)
        lines.append(
            QStringLiteral("%1 (%2 bytes, %3)")
                .arg(entry.path)
                .arg(entry.bytes.size())
                .arg(QCryptographicHash::hash(entry.bytes, QCryptographicHash::Sha1).toHex().left(12)));
    return lines;
}

QStringList pathsOf(const std::vector<ArchiveEntry>& entries)
{
    QStringList paths;
    for (const ArchiveEntry& entry : entries)
        paths.append(entry.path);
    return paths;
}

// A data folder's files: settings, a name in Cyrillic and Lithuanian, an empty file, a name the header's
// name field cannot hold alone, and a file of some megabytes.
std::vector<ArchiveEntry> dataFolder()
{
    // 3,145,735 bytes, 7 past a multiple of 512, so the last block needs 505 bytes of padding.
    QByteArray large(3 * 1024 * 1024 + 7, Qt::Uninitialized);
    // The fixed start gives the same bytes on every run. The product wraps at 32 bits, and the top
    // byte is taken because the low bits of such a sequence repeat soon.
    quint32 state = 1;
    for (char& byte : large)
        byte = char((state = state * 1664525u + 1013904223u) >> 24);
    // The fourth name has 153 bytes, so it must be split at a slash: 68 bytes go to the prefix
    // field and 84 to the name field.
    return {
        {"Tolvari.ini", "[General]\r\nLanguage=3\r\n"},
        {QString::fromUtf8("Каталоги/Šaltibarščiai ir щи.txt"),
         QString::fromUtf8("Šaltibarščiai;60;\r\nЩи;35;").toUtf8()},
        {"journal/empty.cal", QByteArray()},
        {"journal/" + QString(60, 'd') + "/" + QString(80, 'x') + ".cal", "Apple;100 g;52;100;52;"},
        {"Tolvari_en.txt", large},
    };
}

// The good archive the refusals are made from: headers at 0, 1024 and 2048, each member's data in the
// block after its header, then the two zero blocks.
const std::vector<ArchiveEntry> small{{"Tolvari.ini", "[General]\nLanguage=2\n"},
                                      {"journal/2026-12-16.cal", "Apple;100 g;52;"}};
// 21 + 15 = 36 bytes. parseArchive holds its limit against this sum, without headers, padding or
// the version file.
const qint64 smallSize = small[0].bytes.size() + small[1].bytes.size();

// Gives 4096 bytes: three headers, three data blocks and two zero blocks. They are in memory
// before dir is destroyed and removes the file.
QByteArray smallArchive()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("small.tar");
    backup::writeArchive(file, small, modified);
    return readAll(file);
}

// Byte offsets and lengths of ustar header fields, counted from the start of a 512-byte header.
constexpr int nameAt = 0, nameLength = 100, sizeAt = 124, sizeLength = 12, mtimeAt = 136, typeAt = 156,
              magicAt = 257, prefixAt = 345, prefixLength = 155;

// The archive with a field of a header replaced (NULs after the value), its checksum made right again unless
// a wrong one is wanted.
QByteArray withField(QByteArray bytes, int header, int at, int length, const QByteArray& value,
                     bool fixChecksum = true)
{
    // Steps of 1024 reach a header only while each member's data fits one block, as in small. The
    // array came by value and data() detaches it, so the caller's archive keeps its bytes.
    char* block = bytes.data() + header * 1024;
    std::memset(block + at, 0, std::size_t(length));
    // A value longer than the field is cut, and one of exactly its length leaves no NUL, as a
    // 100-byte name may.
    std::memcpy(block + at, value.constData(), std::size_t(std::min<qsizetype>(value.size(), length)));
    if (fixChecksum) {
        // Tar sums a header with the eight checksum bytes counted as spaces, so they are blanked
        // first. The sum is at most 512 * 255 = 130560, octal 377000, which fits six digits.
        std::memset(block + 148, ' ', 8);
        int sum = 0;
        for (int i = 0; i < 512; ++i)
            sum += static_cast<unsigned char>(block[i]);
        std::memcpy(block + 148, QByteArray::number(sum, 8).rightJustified(6, '0').constData(), 6);
        // The digits end with a NUL here and the space still standing at byte 155.
        block[154] = '\0';
    }
    return bytes;
}

QByteArray renamed(const QByteArray& bytes, int header, const QByteArray& name)
{
    return withField(bytes, header, nameAt, nameLength, name);
}

// Overwrites the version file's data, which begins at byte 512. The lines given have 15 bytes like
// the one written, so the size in the header stays right, and the checksum covers the header
// alone.
QByteArray withVersionLine(QByteArray bytes, const QByteArray& line)
{
    return bytes.replace(512, line.size(), line);
}

// exitCode is -1 when tar did not finish within a minute or did not exit normally; output then
// holds standard error alone.
struct TarRun {
    int exitCode;
    QByteArray output;
};

TarRun tar(const QString& folder, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    // Built on the system environment, so that PATH and the locale stay as they are and only the
    // time zone changes.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TZ", "UTC");
    process.setProcessEnvironment(environment);
    process.start("tar", arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, process.readAllStandardError()};
    return {process.exitCode(), process.readAllStandardOutput() + process.readAllStandardError()};
}

}  // namespace

// Qt Test calls a slot whose name ends in _data first, then runs its partner once for each row.
class TestDataArchive : public QObject {
    Q_OBJECT
private slots:
    // Every byte and name comes back, in order; the archive holds a person's data, so it is theirs alone.
    void roundTrip()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("all.tar");
        const std::vector<ArchiveEntry> entries = dataFolder();
        backup::writeArchive(file, entries, modified);
        QCOMPARE(modeOf(file), 0600);
        const QByteArray bytes = readAll(file);
        QCOMPARE(bytes.size() % 512, 0);
        QVERIFY(bytes.endsWith(QByteArray(1024, '\0')));

        const ArchiveContents contents = backup::readArchive(file, noLimit);
        QCOMPARE(contents.error, QString());
        // This also compares the number of entries, and QCOMPARE leaves the function on a
        // mismatch, so the indexing below stays in range.
        QCOMPARE(described(contents.entries), described(entries));
        for (std::size_t i = 0; i < entries.size(); ++i)
            QCOMPARE(contents.entries[i].bytes, entries[i].bytes);
        QCOMPARE(described(backup::parseArchive(bytes, noLimit).entries), described(entries));

        // Replaced, not added to.
        backup::writeArchive(file, {entries[0]}, modified);
        QCOMPARE(pathsOf(backup::readArchive(file, noLimit).entries), QStringList{"Tolvari.ini"});
    }

    // Entries whose archive would not read back are refused before the file is touched.
    void writerRefusesWhatWouldNotReadBack_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("reason");
        // One byte more than the name field holds, with no slash inside where it could be split.
        const QString longPart(101, 'x');
        // clang-format off
        QTest::newRow("step up") << QStringList{"../x"} << "unsafe name: ../x";
        QTest::newRow("absolute") << QStringList{"/etc/x"} << "unsafe name: /etc/x";
        QTest::newRow("empty part") << QStringList{"a//b"} << "unsafe name";
        QTest::newRow("backslash") << QStringList{"a\\b"} << "unsafe name";
        // Half a surrogate pair has no UTF-8 form, so the name could not come back as it was
        // given.
        QTest::newRow("lone surrogate") << QStringList{QString("a") + QChar(0xD800)} << "unsafe name";
        QTest::newRow("last part over 100 bytes") << QStringList{"journal/" + longPart} << "too long";
        // 150 + 1 + 99 + 1 + 10 = 261 bytes.
        QTest::newRow("over 255 bytes") << QStringList{QString(150, 'a') + "/" + QString(99, 'b') + "/" + QString(10, 'c')} << "unsafe name";
        QTest::newRow("the version file's name") << QStringList{"tolvari-data.txt"} << "own version file";
        // The b between them shows that equal names need not be neighbours to be found.
        QTest::newRow("twice") << QStringList{"a", "b", "a"} << "the file a twice";
        // a/b makes a a folder without an entry of its own, so the clash has to be found in either
        // order.
        QTest::newRow("file and folder") << QStringList{"a/b", "a"} << "a both as a file and as a folder";
        QTest::newRow("folder and file") << QStringList{"a", "a/b/c"} << "a both as a file and as a folder";
        // clang-format on
    }
    void writerRefusesWhatWouldNotReadBack()
    {
        QFETCH(QStringList, paths);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString file = dir.filePath("all.tar");
        // Stands for an earlier archive, which a refused write must leave as it was.
        writeAll(file, "old");
        std::vector<ArchiveEntry> entries;
        for (const QString& path : paths)
            entries.push_back({path, "x"});
        try {
            backup::writeArchive(file, entries, modified);
            QFAIL("the archive was written");
        } catch (const platform::Error& e) {
            QVERIFY2(e.message().contains(file) && e.message().contains(reason), qPrintable(e.message()));
        }
        QCOMPARE(readAll(file), QByteArray("old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"all.tar"});
    }

    // Each fault of a good archive refuses it whole, with its own reason.
    void readerRefusesFaults_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<QString>("reason");
        const QByteArray good = smallArchive();
        const QString notData = "This is not a Tolvari data file";
        const QString incomplete = "It is incomplete";
        const QString damaged = "It is damaged";
        // clang-format off
        QTest::newRow("empty") << QByteArray() << noLimit << notData;
        QTest::newRow("shorter than a header") << good.left(511) << noLimit << notData;
        // Two zero blocks end a tar archive properly, but there is no version file before them.
        QTest::newRow("only the end") << QByteArray(1024, '\0') << noLimit << notData;
        QTest::newRow("not ustar") << withField(good, 0, magicAt, 6, "ustaR") << noLimit << notData;
        // The time changes while the old sum stays.
        QTest::newRow("wrong checksum") << withField(good, 0, mtimeAt, 11, "00000000001", false) << noLimit << notData;
        // Starts at the header of Tolvari.ini, which is valid in itself but is not the version
        // file.
        QTest::newRow("no version file first") << good.mid(1024) << noLimit << notData;
        QTest::newRow("version file of another name") << renamed(good, 0, "tolvari-data.ini") << noLimit << notData;
        QTest::newRow("version file a folder") << withField(good, 0, typeAt, 1, "5") << noLimit << notData;
        QTest::newRow("version not a number") << withVersionLine(good, "Tolvari data x\n") << noLimit << notData;
        QTest::newRow("version zero") << withVersionLine(good, "Tolvari data 0\n") << noLimit << notData;
        QTest::newRow("another program's line") << withVersionLine(good, "Tolvara data 1\n") << noLimit << notData;
        // One above the version 2 that the program writes, so the reason names the version instead
        // of calling the file foreign.
        QTest::newRow("newer version") << withVersionLine(good, "Tolvari data 3\n") << noLimit << "newer Tolvari (data version 3)";
        QTest::newRow("later header's checksum") << withField(good, 2, mtimeAt, 11, "00000000001", false) << noLimit << damaged;
        QTest::newRow("size not octal") << withField(good, 1, sizeAt, sizeLength, "0000000001x") << noLimit << damaged;
        // The binary form of a size, marked by the top bit of its first byte. The length is given
        // because the value holds NULs.
        QTest::newRow("size in base 256") << withField(good, 1, sizeAt, sizeLength, QByteArray("\x80\0\0\0\0\0\0\0\0\0\0\x10", 12)) << noLimit << damaged;
        QTest::newRow("folder with data") << withField(good, 1, typeAt, 1, "5") << noLimit << damaged;
        // The types left out are 0 and 5, the plain file and the folder.
        for (const char type : QByteArray("123467xgLKSV")) {
            QTest::addRow("member of type %c", type) << withField(good, 1, typeAt, 1, QByteArray(1, type)) << noLimit
                                                     << "something other than a file or a folder: Tolvari.ini";
        }
        // The literals are split so that b is not read as part of the hex escape before it. The
        // last four names hold DEL, the control character U+0085, a byte that UTF-8 never uses,
        // and an encoded surrogate.
        const QList<QByteArray> unsafeNames{"../x", "/etc/passwd", "a/../b", "a..b", "./x", "a/./b", ".", "a//b", "a/",
                                            "a\\b", "a\x01" "b", "a\x7F", "a\xC2\x85" "b", "a\xFF" "b", "a\xED\xA0\x80"};
        for (const QByteArray& name : unsafeNames)
            QTest::addRow("unsafe name %s", name.toPercentEncoding().constData()) << renamed(good, 1, name) << noLimit << "unsafe name";
        QTest::newRow("unsafe name shown") << renamed(good, 2, "../x") << noLimit << "It holds a file of an unsafe name: ../x";
        QTest::newRow("empty name") << renamed(good, 1, "") << noLimit << "unsafe name";
        // 155 + 1 + 100 = 256 bytes with the slash that joins the fields, one too many.
        QTest::newRow("over 255 bytes with the prefix")
            << withField(renamed(good, 1, QByteArray(100, 'n')), 1, prefixAt, prefixLength, QByteArray(155, 'p'))
            << noLimit << "unsafe name";
        // The size is set to 0 because a folder with data is refused as damaged, which would hide
        // the reason wanted here.
        QTest::newRow("folder of an unsafe name")
            << withField(withField(renamed(good, 1, "../d/"), 1, typeAt, 1, "5"), 1, sizeAt, sizeLength, "0")
            << noLimit << "unsafe name: ../d/";
        QTest::newRow("twice") << renamed(good, 2, "Tolvari.ini") << noLimit << "It holds the file Tolvari.ini twice";
        QTest::newRow("the version file again") << renamed(good, 2, "tolvari-data.txt") << noLimit << "the file tolvari-data.txt twice";
        QTest::newRow("file under a file") << renamed(good, 2, "Tolvari.ini/x") << noLimit << "Tolvari.ini both as a file and as a folder";
        QTest::newRow("folder where a file is")
            << withField(withField(renamed(good, 2, "Tolvari.ini/"), 2, typeAt, 1, "5"), 2, sizeAt, sizeLength, "0")
            << noLimit << "Tolvari.ini both as a file and as a folder";
        // Octal 11610 is 5000 bytes, but only 1536 follow the header that ends at 2560.
        QTest::newRow("size past the end") << withField(good, 2, sizeAt, sizeLength, "00000011610") << noLimit << incomplete;
        // Byte 3072 is where the last member's block ends: the data is whole and just the zero
        // blocks are gone.
        QTest::newRow("no end") << good.left(3072) << noLimit << incomplete;
        QTest::newRow("cut in a member's data") << good.left(2560 + 5) << noLimit << incomplete;
        QTest::newRow("cut in a header") << good.left(2048 + 100) << noLimit << incomplete;
        // The 15 bytes of the version line are all there, but their block would run to 1024.
        QTest::newRow("cut in the version file") << good.left(600) << noLimit << incomplete;
        QTest::newRow("more than allowed") << good << smallSize - 1 << QString("larger than a data file may be (%1 bytes at most)").arg(smallSize - 1);
        // clang-format on
    }
    void readerRefusesFaults()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, maxBytes);
        QFETCH(QString, reason);
        // The good archive reads: the fault is what refuses it.
        const ArchiveContents whole = backup::parseArchive(smallArchive(), smallSize);
        QVERIFY2(whole.error.isEmpty(), qPrintable(whole.error));
        QCOMPARE(pathsOf(whole.entries), (QStringList{"Tolvari.ini", "journal/2026-12-16.cal"}));

        const ArchiveContents contents = backup::parseArchive(bytes, maxBytes);
        QVERIFY2(contents.error.contains(reason), qPrintable(contents.error));
        // Holds also where the second member is at fault and the first was read without trouble.
        QVERIFY(contents.entries.empty());
    }

    // GNU tar's own headers keep times where POSIX has the prefix: they are no part of the name.
    void readsGnuHeaders()
    {
        QByteArray bytes = smallArchive();
        // Taken as a prefix, these bytes would turn Tolvari.ini into 15310536465/Tolvari.ini.
        for (int header : {1, 2})
            bytes = withField(withField(bytes, header, magicAt, 8, QByteArray("ustar  ", 8)), header,
                              prefixAt, 24,
                              QByteArray("15310536465\0"
                                         "15310536465\0",
                                         24));
        const ArchiveContents contents = backup::parseArchive(bytes, noLimit);
        QCOMPARE(contents.error, QString());
        QCOMPARE(described(contents.entries), described(small));
    }

    // What is not a file is not opened for reading (a pipe would never end), nor one too large to take.
    void readerRefusesWhatIsNoArchiveFile()
    {
        QTemporaryDir dir;
        const QString pipe = dir.filePath("pipe");
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString archive = dir.filePath("all.tar");
        writeAll(archive, smallArchive());
        const struct {
            QString file;
            qint64 maxBytes;
            QString reason;
        } cases[] = {
            {pipe, noLimit, "It is not a regular file"},
            {dir.path(), noLimit, "It is not a regular file"},
            {dir.filePath("missing.tar"), noLimit, "It cannot be read: "},
            {archive, 4095, "larger than a data file may be (4.1 kB at most)"},
        };
        for (const auto& c : cases) {
            const ArchiveContents contents = backup::readArchive(c.file, c.maxBytes);
            QVERIFY2(contents.error.contains(c.reason), qPrintable(c.file + ": " + contents.error));
            QVERIFY(contents.entries.empty());
        }
        // The file has 4096 bytes, so 4095 refuses it above and 4096 takes it: here the limit is
        // held against the whole file, not just the members' data.
        QCOMPARE(backup::readArchive(archive, 4096).entries.size(), std::size_t(2));
    }

    // GNU tar lists and extracts what the program writes, with the mode and time given.
    void tarReadsTheArchive()
    {
        if (QStandardPaths::findExecutable("tar").isEmpty())
            QSKIP("no tar here");
        QTemporaryDir dir;
        const std::vector<ArchiveEntry> entries = dataFolder();
        backup::writeArchive(dir.filePath("all.tar"), entries, modified);

        // Literal quoting makes tar print the Cyrillic and Lithuanian names as they are, without
        // escapes.
        const TarRun listed = tar(dir.path(), {"--quoting-style=literal", "-tf", "all.tar"});
        QCOMPARE(listed.exitCode, 0);
        QCOMPARE(QString::fromUtf8(listed.output).split('\n', Qt::SkipEmptyParts),
                 QStringList{"tolvari-data.txt"} + pathsOf(entries));
        const TarRun verbose = tar(dir.path(), {"--full-time", "-tvf", "all.tar", "Tolvari.ini"});
        QVERIFY2(verbose.output.startsWith("-rw------- 0/0") &&
                     verbose.output.contains(" 2026-12-16 10:30:00 Tolvari.ini"),
                 verbose.output.constData());

        QVERIFY(QDir(dir.path()).mkdir("out"));
        QCOMPARE(tar(dir.path(), {"-xf", "all.tar", "-C", "out"}).exitCode, 0);
        QCOMPARE(readAll(dir.filePath("out/tolvari-data.txt")), QByteArray("Tolvari data 2\n"));
        for (const ArchiveEntry& entry : entries)
            QVERIFY2(readAll(dir.filePath("out/" + entry.path)) == entry.bytes, qPrintable(entry.path));
    }

    // An archive tar makes of the same files reads back: folders skipped, a long name from the prefix, and
    // GNU's own header form as long as it needs no extension.
    void readsWhatTarWrites()
    {
        if (QStandardPaths::findExecutable("tar").isEmpty())
            QSKIP("no tar here");
        QTemporaryDir dir;
        // 150 bytes in all: the 60 before the slash fit the prefix field and the 89 after it the
        // name field.
        const QString longPath =
            QString(60, 'd') + "/" + QString::fromUtf8("Дневник ") + QString(70, 'x') + ".cal";
        QVERIFY(QDir(dir.path()).mkpath("journal"));
        QVERIFY(QDir(dir.path()).mkpath(QString(60, 'd')));
        const std::vector<ArchiveEntry> files{
            {"Tolvari.ini", "[General]\nLanguage=1\n"},
            {"journal/2026-12-16.cal", "Apple;100 g;52;"},
            {longPath, "Bread;265;"},
        };
        writeAll(dir.filePath("tolvari-data.txt"), "Tolvari data 1\n");  // as the first version wrote it
        for (const ArchiveEntry& file : files)
            writeAll(dir.filePath(file.path), file.bytes);

        // The version file is named first because the reader requires it there. Naming the folder
        // journal makes tar add a member for the folder itself, which must not appear among the
        // entries.
        QCOMPARE(tar(dir.path(), {"--format=ustar", "-cf", "ustar.tar", "tolvari-data.txt", "Tolvari.ini",
                                  "journal", longPath})
                     .exitCode,
                 0);
        ArchiveContents contents = backup::readArchive(dir.filePath("ustar.tar"), noLimit);
        QCOMPARE(contents.error, QString());
        QCOMPARE(described(contents.entries), described(files));

        // longPath is left out: in this format tar stores a name over 100 bytes in an extra member
        // of type L, which the reader refuses.
        QCOMPARE(
            tar(dir.path(), {"--format=gnu", "-cf", "gnu.tar", "tolvari-data.txt", "Tolvari.ini", "journal"})
                .exitCode,
            0);
        contents = backup::readArchive(dir.filePath("gnu.tar"), noLimit);
        QCOMPARE(contents.error, QString());
        QCOMPARE(described(contents.entries), described({files[0], files[1]}));
    }
};

QTEST_GUILESS_MAIN(TestDataArchive)
#include "test_data_archive.moc"
