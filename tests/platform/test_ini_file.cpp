/*
 * Checks reading and writing of settings in an INI file, mostly by putting exact bytes on disk,
 * going through IniFile and comparing the bytes afterwards. Reading is expected to fall back on
 * the caller's default and to leave the disk alone. Writing changes one key and must keep the
 * other contents and the mode of an existing file, or throw platform::Error. Each test works in
 * its own temporary folder, so none depends on another's files.
 */
#include <unistd.h>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "support/files.h"

#include "platform/error.h"
#include "platform/ini_file.h"

class TestIniFile : public QObject {
    Q_OBJECT
private slots:
    void readsTypedValuesWithDefaults_data()
    {
        // Both reads below pass -1 as the default, so -1 in a row means that the value was absent
        // or refused.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("integer");
        QTest::addColumn<double>("number");
        // clang-format off
        QTest::newRow("no file") << QByteArray() << "en_US" << -1 << -1.0;
        QTest::newRow("plain") << QByteArray("[Calories]\nk=5\nf=72.5\n") << "en_US" << 5 << 72.5;
        // Hexadecimal is taken for integers only: k=0x2 gives 2, but $10 read as a float gives the
        // default.
        QTest::newRow("hex 0x and $") << QByteArray("[Calories]\nk=0x2\nf=$10\n") << "en_US" << 2 << -1.0;
        // Section and key match in any letter case, and blanks around the key, the value and the
        // line ends are ignored.
        QTest::newRow("blanks and case") << QByteArray("[calories]\r\n K = 7 \r\nF= 1.5\r\n") << "en_US" << 7 << 1.5;
        QTest::newRow("garbage") << QByteArray("[Calories]\nk=abc\nf=abc\n") << "en_US" << -1 << -1.0;
        QTest::newRow("empty values") << QByteArray("[Calories]\nk=\nf=\n") << "en_US" << -1 << -1.0;
        QTest::newRow("other section only") << QByteArray("[Other]\nk=5\nf=2\n") << "en_US" << -1 << -1.0;
        QTest::newRow("comma under comma locale") << QByteArray("[Calories]\nf=72,5\n") << "lt_LT" << -1 << 72.5;
        // The same bytes as in the row above: where the comma is no decimal sign, the value is
        // refused, not read as 725 or 72.
        QTest::newRow("comma under point locale") << QByteArray("[Calories]\nf=72,5\n") << "en_US" << -1 << -1.0;
        // Number parsers often accept "inf" as infinity, so it needs refusing explicitly.
        QTest::newRow("inf is no number") << QByteArray("[Calories]\nf=inf\n") << "en_US" << -1 << -1.0;
        // clang-format on
    }
    void readsTypedValuesWithDefaults()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, locale);
        QFETCH(int, integer);
        QFETCH(double, number);
        QTemporaryDir dir;
        const QString path = dir.filePath("t.ini");
        // Empty content leaves the file out altogether, which makes the "no file" row.
        if (!content.isEmpty())
            writeAll(path, content);
        const platform::IniFile ini(path, QLocale(locale));
        QCOMPARE(ini.readInteger("Calories", "k", -1), integer);
        QCOMPARE(ini.readFloat("Calories", "f", -1), number);
        QCOMPARE(QFile::exists(path), !content.isEmpty());  // reading creates nothing
    }

    void writesKeepingEverythingElse()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("t.ini");
        // The key language stands in two sections, so a write that ignored the section would
        // change the 9 as well.
        writeAll(path, "; note\n[Other]\nlanguage=9\n\n[Calories]\nlanguage=1\nextra=x\n[Tail]\nz=1\n");
        platform::IniFile ini(path, QLocale("lt_LT"));
        ini.writeInteger("Calories", "language", 2);
        ini.writeFloat("Calories", "weight_in_kg", 72.5);
        ini.writeInteger("New", "a", 3);
        // A new key goes to the end of its section, before [Tail]; a new section goes to the end
        // of the file after a blank line. The weight has a comma because of the Lithuanian locale.
        QCOMPARE(readAll(path), QByteArray("; note\n[Other]\nlanguage=9\n\n[Calories]\nlanguage=2\nextra=x\n"
                                           "weight_in_kg=72,5\n[Tail]\nz=1\n\n[New]\na=3\n"));
        QCOMPARE(ini.readFloat("Calories", "weight_in_kg", 0), 72.5);
    }

    void foreignBytesSurviveAWrite()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("t.ini");
        // These bytes are not valid UTF-8, so decoding the file to text and encoding it again
        // would damage them.
        const QByteArray foreign("; \xC0\xE1\xE2 written by another tool\n[Other]\nname=Caf\xE9\n");
        writeAll(path, foreign + "[Calories]\nlanguage=1\n");
        platform::IniFile ini(path);
        ini.writeInteger("Calories", "language", 2);
        QCOMPARE(readAll(path), foreign + "[Calories]\nlanguage=2\n");
    }

    void markStaysAfterAWrite()  // found by fuzzing: dropping it made a second mark a first one
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("t.ini");
        // Only the first mark is skipped on reading. The second one hides the first [Calories]
        // header, so the last line is the section in use and the 3 goes there. Had the write
        // dropped the first mark, the next read would find the upper section and return 2.
        writeAll(path, "\xEF\xBB\xBF\xEF\xBB\xBF[Calories]\nlanguage=2\n[Calories]\n");
        platform::IniFile ini(path);
        ini.writeInteger("Calories", "language", 3);
        QCOMPARE(ini.readInteger("Calories", "language", 1), 3);
        QVERIFY(readAll(path).startsWith("\xEF\xBB\xBF\xEF\xBB\xBF[Calories]\nlanguage=2\n"));
    }

    void createsTheFileOnFirstWrite()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("t.ini");
        platform::IniFile ini(path, QLocale("en_US"));
        ini.writeInteger("Calories", "first_run_of_program", 0);
        // A whole number is written without decimals or a thousands separator.
        ini.writeFloat("Calories", "calories_per_day_to_maintain_your_weight", 1881);
        QCOMPARE(readAll(path),
                 QByteArray(
                     "[Calories]\nfirst_run_of_program=0\ncalories_per_day_to_maintain_your_weight=1881\n"));
        // The user's alone when new; a file that exists keeps its mode.
        QCOMPARE(modeOf(path), 0600);
        // Mode 0604 differs from the 0600 of a new file, so a write that reset the mode would be
        // noticed.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        ini.writeInteger("Calories", "first_run_of_program", 1);
        QCOMPARE(modeOf(path), 0604);
    }

    void failedWriteSaysWhere()
    {
        QTemporaryDir dir;
        // The parent folder does not exist, and a write is expected to fail, not to create it.
        const QString path = dir.filePath("missing-folder/t.ini");
        platform::IniFile ini(path);
        try {
            ini.writeInteger("Calories", "k", 1);
            QFAIL("no error");
        } catch (const platform::Error& e) {
            QCOMPARE(e.message(), "Unable to write to " + path);
        }
    }

    void readOnlyFileIsNotReplaced()
    {
        // Root is not held back by the mode bits, so the write would succeed and the test would
        // fail for no good reason.
        if (geteuid() == 0)
            QSKIP("root writes through permissions");
        QTemporaryDir dir;
        const QString path = dir.filePath("t.ini");
        writeAll(path, "[Calories]\nk=1\n");
        // Only the file is read-only; its folder can still be written, so renaming a new file over
        // it would work. The write must therefore respect the mode of the file itself.
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        platform::IniFile ini(path);
        QVERIFY_THROWS_EXCEPTION(platform::Error, ini.writeInteger("Calories", "k", 2));
        QCOMPARE(readAll(path), QByteArray("[Calories]\nk=1\n"));
    }
};

// No window is needed, so the tests run without a GUI application. The moc output is included
// below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestIniFile)
#include "test_ini_file.moc"
