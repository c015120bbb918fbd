/*
 * Tests how text files become lines and lines become files. Decoding is checked first with small
 * byte strings, then with texts of megabytes, where work is done in blocks and on several cores
 * and must give what a plain byte-by-byte reading gives. The rest works on real files in temporary
 * folders: saving, loading back, and saves that fail, which must leave the old file and nothing
 * else. Errors are expected as platform::Error with the path in the message.
 */
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "support/files.h"

#include "platform/error.h"
#include "platform/text_file.h"

using platform::decodeLines;
using namespace Qt::StringLiterals;

class TestTextFile : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the file's bytes, the code page to fall back on, and the lines expected. The
    // code page matters only for bytes that have no mark and are not valid UTF-8.
    void decodes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("codePage");
        QTest::addColumn<QStringList>("lines");
        const QByteArray bom("\xEF\xBB\xBF");
        // clang-format off
        QTest::newRow("empty") << QByteArray() << QByteArray("windows-1252") << QStringList();
        QTest::newRow("mark only") << bom << QByteArray("windows-1252") << QStringList();
        QTest::newRow("one line") << bom + "a;1;" << QByteArray("windows-1252") << QStringList{"a;1;"};
        QTest::newRow("CR LF between") << bom + "a\r\nb" << QByteArray("windows-1252") << QStringList{"a", "b"};
        QTest::newRow("LF and CR end lines") << QByteArray("a\nb\rc") << QByteArray("windows-1252") << QStringList{"a", "b", "c"};
        // A final CR LF is followed by one more, empty line, while a final LF or CR alone is not,
        // as the next two rows show. That is also why a lone CR LF gives two empty lines.
        QTest::newRow("final CR LF adds an empty line") << QByteArray("a\r\nb\r\n") << QByteArray("windows-1252") << QStringList{"a", "b", ""};
        QTest::newRow("final LF adds none") << QByteArray("a\nb\n") << QByteArray("windows-1252") << QStringList{"a", "b"};
        QTest::newRow("final CR adds none") << QByteArray("a\rb\r") << QByteArray("windows-1252") << QStringList{"a", "b"};
        QTest::newRow("lone CR LF") << QByteArray("\r\n") << QByteArray("windows-1252") << QStringList{"", ""};
        QTest::newRow("empty line inside") << QByteArray("a\n\nb") << QByteArray("windows-1252") << QStringList{"a", "", "b"};
        // The length is passed because a QByteArray made from a plain C string would end at the
        // first NUL. The five bytes are a, NUL, b, LF and c.
        QTest::newRow("NULs dropped") << QByteArray("a\0b\nc", 5) << QByteArray("windows-1252") << QStringList{"ab", "c"};
        QTest::newRow("UTF-8 without mark") << QByteArray("Obuoliai;47;") << QByteArray("windows-1257") << QStringList{"Obuoliai;47;"};
        QTest::newRow("UTF-8 Cyrillic without mark") << QString("Яблоко;47;").toUtf8() << QByteArray("windows-1251") << QStringList{"Яблоко;47;"};
        // 0xDF opens a two-byte UTF-8 sequence but 0xE1 cannot continue it, so the bytes are not
        // UTF-8 and are read by the code page.
        QTest::newRow("Windows-1251 without mark") << QByteArray("\xDF\xE1\xEB\xEE\xEA\xEE;47;") << QByteArray("windows-1251") << QStringList{"Яблоко;47;"};
        QTest::newRow("Windows-1257 without mark") << QByteArray("\xF0\xE1lk;1;") << QByteArray("windows-1257") << QStringList{"šįlk;1;"};
        QTest::newRow("Windows-1252 without mark") << QByteArray("Caf\xE9;1;") << QByteArray("windows-1252") << QStringList{"Café;1;"};
        // The literal is split after \xFE because a following a would be read as another hex digit
        // of the escape. The mark and five two-byte characters make the 12 bytes.
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE" "a\0;\0\r\0\n\0b\0", 12) << QByteArray("windows-1252") << QStringList{"a;", "b"};
        // Byte 0xE9 comes after 32 ASCII bytes, two full steps of sixteen, so a check that stopped
        // after the first steps would take the text for UTF-8.
        QTest::newRow("not UTF-8 after a long ASCII run") << QByteArray("Sixteen and more bytes, then Caf\xE9;1;") << QByteArray("windows-1252") << QStringList{"Sixteen and more bytes, then Café;1;"};
        // The first CR is byte 15 and its LF byte 16, so the pair lies on both sides of a step.
        // Later a lone CR is byte 31 and a CR LF starts at byte 32: these are two line ends, with
        // an empty line between them.
        QTest::newRow("CR LF across a step of sixteen") << QByteArray("0123456789abcde\r\n0123456789abcd\r\r\nx") << QByteArray("windows-1252") << QStringList{"0123456789abcde", "0123456789abcd", "", "x"};
        // Only the file's own mark is taken off: a U+FEFF after it, or starting a line, is text and is kept.
        QTest::newRow("second mark after UTF-8 mark") << bom + bom + "a" << QByteArray("windows-1252") << QStringList{u"\uFEFFa"_s};
        // The UTF-8 mark settles the encoding: the stray 0xFF becomes U+FFFD, and the text is not
        // read again as windows-1252, where that byte would be a letter.
        QTest::newRow("second mark, malformed rest") << bom + bom + "a\xFF" << QByteArray("windows-1252") << QStringList{u"\uFEFFa\uFFFD"_s};
        QTest::newRow("mark starting a later line") << QByteArray("a\n") + bom + "b" << QByteArray("windows-1252") << QStringList{"a", u"\uFEFFb"_s};
        QTest::newRow("second mark after UTF-16 mark") << QByteArray("\xFF\xFE\xFF\xFE" "a\0", 6) << QByteArray("windows-1252") << QStringList{u"\uFEFFa"_s};
        // The last byte is half a character and is dropped.
        QTest::newRow("UTF-16 of an odd length") << QByteArray("\xFF\xFE" "a\0b", 5) << QByteArray("windows-1252") << QStringList{"a"};
        // Here NUL is a whole UTF-16 character, two zero bytes between a and b. It is dropped
        // after decoding; the zero byte in each of the letters is not a NUL of the text.
        QTest::newRow("UTF-16 BE with NUL character") << QByteArray("\xFE\xFF\0a\0\0\0b", 8) << QByteArray("windows-1252") << QStringList{"ab"};
        // clang-format on
    }
    void decodes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, codePage);
        QFETCH(QStringList, lines);
        QCOMPARE(decodeLines(bytes, codePage.constData()), lines);
    }

    // Line ends found sixteen bytes a step, and in a large text on several cores, are those found one byte
    // at a time.
    void splitsLongTextsAsByteByByte()
    {
        // The small size is 5000 bytes, the large one 3 MiB.
        for (const int size : {5000, 3 << 20}) {
            QByteArray text;
            // Mixes letters and line ends by a fixed rule, so a failure can be repeated. Even i
            // gives a or CR, odd i gives b or LF: i = 0 gives CR, so the text begins with an empty
            // line, and i = 11 and 13 give LF.
            for (int i = 0; i < size; ++i)
                text += "ab\r\n"[(i * 7 + i / 3) % 5 == 0 ? 2 + i % 2 : i % 2];
            // The plain reading to compare with: start and length of each line, without its line
            // end.
            std::vector<std::pair<qsizetype, qsizetype>> expected;
            qsizetype start = 0;
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (text[i] != '\r' && text[i] != '\n')
                    continue;
                expected.emplace_back(start, i - start);
                // CR with LF right after it counts as one line end, so the LF is stepped over.
                if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                    ++i;
                start = i + 1;
            }
            // What follows the last line end is a line only if it is not empty.
            if (start < text.size())
                expected.emplace_back(start, text.size() - start);
            std::vector<std::pair<qsizetype, qsizetype>> lines;
            for (const platform::LineSpan& line : platform::splitLines(text))
                lines.emplace_back(qsizetype(line.begin),
                                   qsizetype(line.length));  // copies: the span is packed
            QCOMPARE(lines.size(), expected.size());
            QVERIFY(lines == expected);
        }
    }

    // A large text is checked in parts, one for each core, that meet at a character's start: a sequence
    // near where a part ends is judged as a whole, whichever part it starts in. The first part ends at a
    // half, a third ... an eighth, as there are cores.
    void checksUtf8AcrossTheParts()
    {
        // clang-format off
        const std::pair<QByteArray, bool> sequences[] = {
            {"\xC3\xA9", true}, {"\xE2\x82\xAC", true}, {"\xF0\x9F\x98\x80", true},
            {"\xE2\x82", false}, {"\xED\xA0\x80", false}, {"\x80", false}, {"\xC0\xAF", false},
        };
        // clang-format on
        const qsizetype size = 2 << 20;
        // The number of cores is not known here, so the places where a first part could end are
        // tried for two to eight parts.
        for (int parts = 2; parts <= 8; ++parts) {
            // The refused sequences are a three-byte character cut short, a UTF-16 surrogate, a
            // continuation byte on its own and an overlong form of the slash.
            for (const auto& [sequence, valid] : sequences) {
                // The longest sequence has four bytes. At -4 it ends just before the border, at -3
                // to -1 it lies across it, and at 0 it starts on it.
                for (qsizetype offset = -4; offset <= 1; ++offset) {
                    QByteArray text(size, 'a');
                    // Overwrites as many bytes as it inserts, so the size, and with it the
                    // borders, stay the same.
                    text.replace(size / parts + offset, sequence.size(), sequence);
                    // Valid UTF-8 comes back unchanged. Otherwise the whole text is converted from
                    // windows-1252, which turns the bytes above 0x7F into other ones, so the
                    // result differs.
                    const bool kept = platform::decodeToUtf8(text, "windows-1252") == text;
                    QVERIFY2(kept == valid, qPrintable(sequence.toHex() + " at " + QString::number(offset) +
                                                       " from 1/" + QString::number(parts)));
                }
            }
        }
        // Bytes that cannot begin a character, at the very start, are no text either.
        QVERIFY(platform::decodeToUtf8("\x80" + QByteArray(size, 'a'), "windows-1252") !=
                "\x80" + QByteArray(size, 'a'));
    }

    // A large file is read in pieces, on several cores: every byte where it was.
    void readsALargeFileWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("large.txt");
        QByteArray text;
        // The numbers vary from line to line, 0, 7919, 15838 and so on, so a piece put in the
        // wrong place changes the text. The qint64 is needed: i passes 500000, and times 7919 that
        // no longer fits an int.
        for (int i = 0; text.size() < (9 << 20) + 5; ++i)
            text += "Food " + QByteArray::number(qint64(i) * 7919 % 100003) + ";" +
                    QByteArray::number(i % 900) + ";\r\n";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
        // Closing writes out what QFile still buffers; the load below opens the file on its own.
        file.close();
        QCOMPARE(platform::loadUtf8(path, "windows-1252"), text);
    }

    void encodesWithMarkAndCrLfBetweenLines()
    {
        QCOMPARE(platform::encodeLines({}), QByteArray("\xEF\xBB\xBF"));
        // CR LF goes between lines and not after the last one: three lines, one of them empty,
        // give two line ends.
        QCOMPARE(platform::encodeLines({"Яблоко;47;", "", "b;"}),
                 QByteArray("\xEF\xBB\xBF") + QString("Яблоко;47;\r\n\r\nb;").toUtf8());
    }

    void savesAndLoadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("list.txt");
        const QStringList lines{"Šaltibarščiai;60;", "Apple;52;0.3;0.2;13.8;", ";;;;;"};
        platform::saveLines(path, lines);
        // The saved file carries the UTF-8 mark, so the letters outside windows-1252 survive
        // although that code page is named.
        QCOMPARE(platform::loadLines(path, "windows-1252"), lines);
        platform::saveLines(path, {"x;"});  // replaces, never appends
        // The new content is shorter than the old, so any bytes left from the first save would
        // show here.
        QCOMPARE(readAll(path), QByteArray("\xEF\xBB\xBFx;"));
    }

    // A save that cannot complete must leave the file that was there byte for byte.
    void failedSaveKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("fault");
        // clang-format off
        QTest::newRow("read-only file") << "file";
        QTest::newRow("read-only folder") << "folder";
        QTest::newRow("folder in the file's place") << "directory";
        // clang-format on
    }
    void failedSaveKeepsTheOldFile()
    {
        QFETCH(QString, fault);
        // Permission bits do not stop root, so the two cases built on them would save
        // successfully. A folder standing where the file should go stops root as well, so that
        // case still runs.
        if (geteuid() == 0 && fault != "directory")
            QSKIP("root writes through permissions");
        QTemporaryDir dir;
        const QString path = dir.filePath("cat.txt");
        if (fault == "directory")
            QVERIFY(QDir(dir.path()).mkdir("cat.txt"));
        else
            writeAll(path, "old");
        if (fault == "file")
            QFile::setPermissions(path, QFileDevice::ReadOwner);
        // The folder can still be entered and its file read, but no entry can be created, renamed
        // or removed in it.
        if (fault == "folder")
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        try {
            platform::saveLines(path, {"new;"});
            QFAIL("the save reported success");
        } catch (const platform::Error& e) {
            QVERIFY2(e.message().contains(path), qPrintable(e.message()));
        }
        // Gives back write permission, without which QTemporaryDir could not remove the folder's
        // contents.
        QFile::setPermissions(dir.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (fault != "directory")
            QCOMPARE(readAll(path), QByteArray("old"));
        // The name alone must be left: a temporary file that a failed save forgot would appear in
        // this list.
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"cat.txt"});
    }

    void readingAMissingFileNamesIt()
    {
        try {
            platform::loadLines("/nonexistent/x.txt", "windows-1252");
            QFAIL("no error");
        } catch (const platform::Error& e) {
            QVERIFY(e.message().contains("/nonexistent/x.txt"));
        }
        QVERIFY(!platform::canOpenForReading("/nonexistent/x.txt"));
        // A folder exists but is not a file to read, so it must be refused as a missing file is.
        QVERIFY(!platform::canOpenForReading(QDir::tempPath()));
    }
};

QTEST_GUILESS_MAIN(TestTextFile)
#include "test_text_file.moc"
