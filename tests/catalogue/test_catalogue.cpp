#include <QCollator>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <random>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_file.h"
#include "localisation/texts.h"
#include "support/test_locale.h"

class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
    void perDayAmount_data()
    {
        QTest::addColumn<QString>("kcal");
        QTest::addColumn<double>("need");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("kg and g") << "52" << 2000.0 << 1 << "3 kg 846 g";
        QTest::newRow("grams only") << "400" << 2000.0 << 1 << "500 g";
        QTest::newRow("grams rounded") << "350" << 2000.0 << 1 << "571 g";
        QTest::newRow("whole kg ends in blank") << "100" << 2000.0 << 1 << "2 kg ";
        QTest::newRow("zero kcal") << "0" << 2000.0 << 1 << "unlimited";
        QTest::newRow("empty kcal") << "" << 2000.0 << 1 << "unlimited";
        QTest::newRow("not a number") << "abc" << 2000.0 << 1 << "unlimited";
        QTest::newRow("no carry") << "66.67" << 2000.0 << 1 << "2 kg 1000 g";
        QTest::newRow("negative kcal floors down") << "-400" << 2000.0 << 1 << "-1 kg 500 g";
        QTest::newRow("need of zero") << "52" << 0.0 << 1 << "unlimited";
        QTest::newRow("vanishing kcal") << "1e-320" << 2000.0 << 1 << "unlimited";
        QTest::newRow("Russian") << "52" << 2000.0 << 2 << "3 кг 846 г";
        QTest::newRow("Russian whole kg") << "100" << 2000.0 << 2 << "2 кг ";
        QTest::newRow("Russian unlimited") << "0" << 2000.0 << 2 << "неограниченно";
        QTest::newRow("Lithuanian") << "52" << 2000.0 << 3 << "3 kg 846 g";
        QTest::newRow("Lithuanian unlimited") << "0" << 2000.0 << 3 << "neribotai";
        // clang-format on
    }
    void perDayAmount()
    {
        QFETCH(QString, kcal);
        QFETCH(double, need);
        QFETCH(int, language);
        QFETCH(QString, text);
        QCOMPARE(catalogue::perDayAmount(kcal, need, localisation::Language(language)).value_or("<none>"),
                 text);
    }

    void decimalPointCountsUnderACommaLocale()
    {
        // A point is always read as the decimal separator, so 52.5 keeps its value under Lithuanian.
        const LocaleScope localeScope("lt_LT");
        QCOMPARE(catalogue::perDayAmount("52.5", 2000, localisation::english).value_or(""),
                 QString("3 kg 810 g"));
        QCOMPARE(catalogue::perDayAmount("52,5", 2000, localisation::english).value_or(""),
                 QString("3 kg 810 g"));
    }

    void noAmountForAnUnknownLanguage()
    {
        QVERIFY(!catalogue::perDayAmount("52", 2000, localisation::Language(4)));
    }

    void sortsByTheLanguagesOwnCollation_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("sorted");
        // clang-format off
        QTest::newRow("English ignores case") << 1 << QStringList{"banana;", "Apple;", "apricot;", "APPLE JUICE;"} << QStringList{"Apple;", "APPLE JUICE;", "apricot;", "banana;"};
        QTest::newRow("a name before its longer names, then by the rest") << 1 << QStringList{"Apple pie;1;", "Apple;2;", "Apple juice;3;", "Apple;1;", "Apple,dried;5;"} << QStringList{"Apple;1;", "Apple;2;", "Apple juice;3;", "Apple pie;1;", "Apple,dried;5;"};
        QTest::newRow("Russian name first") << 2 << QStringList{"Морковь варёная;35;", "морковь;41;"} << QStringList{"морковь;41;", "Морковь варёная;35;"};
        QTest::newRow("Lithuanian name first") << 3 << QStringList{"Morkos, virtos;35;", "Morkos;41;"} << QStringList{"Morkos;41;", "Morkos, virtos;35;"};
        QTest::newRow("a line without ; has no name") << 1 << QStringList{"b;", "a"} << QStringList{"a", "b;"};
        QTest::newRow("Russian") << 2 << QStringList{"яблоко;", "Ёжевика;", "Арбуз;", "банан;"} << QStringList{"Арбуз;", "банан;", "Ёжевика;", "яблоко;"};
        QTest::newRow("Lithuanian y as i, č after c") << 3 << QStringList{"jūra;", "Yla;", "čia;", "cukrus;", "ivas;", "Šuo;", "saulė;"} << QStringList{"cukrus;", "čia;", "Yla;", "ivas;", "jūra;", "saulė;", "Šuo;"};
        // clang-format on
    }
    void longLinesSortByTheirWholeText()
    {
        const QString common(9000, u'x');  // longer than a sort key covers
        QStringList lines{common + "b;", common + "a;", "y;", common + "A;"};
        catalogue::sortLines(lines, localisation::english);
        QCOMPARE(lines, (QStringList{common + "a;", common + "A;", common + "b;", "y;"}));
    }

    void sortsByTheLanguagesOwnCollation()
    {
        QFETCH(int, language);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, sorted);
        catalogue::sortLines(lines, localisation::Language(language));
        QCOMPARE(lines, sorted);
    }

    void parsesATableReadyForTheGrid()
    {
        catalogue::Table t =
            catalogue::parseText("Banana;89;1.1;0.3;22.8;\r\nApple;52\nÄPFEL;0;", localisation::english);
        const double need = 2000;
        const localisation::Language language = localisation::english;
        catalogue::CatalogueStore store;
        store.setAmountRule(catalogue::perDayAmountOf(&need, &language));
        store.setRowCount(t.rows.rowCount());
        store.assign(std::move(t.rows));
        QCOMPARE(store.cell(0, 0), QString("ÄPFEL"));
        QCOMPARE(store.cell(5, 0), QString("unlimited"));
        QCOMPARE(store.cell(1, 1), QString());  // the kcal after the last ";" is lost
        QCOMPARE(store.cell(4, 2), QString("22.8"));
        QCOMPARE(store.cell(5, 2), QString("2 kg 247 g"));
        QCOMPARE(store.storedText(), QByteArray("ÄPFEL;0;;;;\r\nApple;;;;;\r\nBanana;89;1.1;0.3;22.8;"));
        QCOMPARE(store.names().toStringList(), (QStringList{"äpfel", "apple", "banana"}));
    }

    // The store keeps cells as set, derives the amount from the kcal and the need (read where they are
    // kept) until one is set, and keeps a set amount through a new need.
    void storeDerivesAmountsUntilOneIsSet()
    {
        double need = 2000;
        localisation::Language language = localisation::english;
        catalogue::CatalogueStore store;
        store.setAmountRule(catalogue::perDayAmountOf(&need, &language));
        store.setRowCount(2);
        QCOMPARE(store.cell(5, 0), QString());  // a new row is empty throughout
        store.setCell(0, 0, "Pear");
        store.setCell(1, 0, "57");
        store.deriveAmount(0);
        QCOMPARE(store.cell(5, 0), QString("3 kg 509 g"));
        need = 1000;
        language = localisation::russian;
        QCOMPARE(store.cell(5, 0), QString("1 кг 754 г"));
        store.setCell(5, 0, "typed");
        QCOMPARE(store.cell(0, 1), QString());                             // the other new row is still empty
        QCOMPARE(store.storedText(), QByteArray("Pear;57;;;;\r\n;;;;;"));  // a typed amount is not stored
        need = 2000;
        language = localisation::english;
        QCOMPARE(store.cell(5, 0), QString("typed"));
        store.setCell(0, 1, QString("a") + QChar(0) + "b");  // NUL is not kept, as the loader drops it
        QCOMPARE(store.cell(0, 1), QString("ab"));
        store.removeRow(0);
        QCOMPARE(store.rowCount(), 1);
        QCOMPARE(store.cell(0, 0), QString("ab"));
        for (int i = 0; i < 5000; ++i)  // rewriting cells does not grow without bound
            store.setCell(2, 0, QString::number(i));
        QCOMPARE(store.cell(2, 0), QString("4999"));
        QCOMPARE(store.cell(9, 0), QString());
        QCOMPARE(store.cell(0, 7), QString());
    }

    // A catalogue read in order is written back in runs of its own text, broken where a row was edited,
    // added or is not five fields.
    void savesEditedRowsAmongUntouchedOnes()
    {
        catalogue::Table t = catalogue::parseText("a;1;;;;\r\nb;2;;;;\r\nc;3\r\nd;4;;;;\ne;5;;;;\r\nf;6;;;;",
                                                  localisation::english);
        catalogue::CatalogueStore store;
        store.setRowCount(t.rows.rowCount());
        store.assign(std::move(t.rows));
        store.setCell(catalogue::Kcal, 4, "50");
        store.setRowCount(7);
        store.setCell(catalogue::Name, 6, "g");
        QCOMPARE(store.storedText(),
                 QByteArray("a;1;;;;\r\nb;2;;;;\r\nc;;;;;\r\nd;4;;;;\r\ne;50;;;;\r\nf;6;;;;\r\ng;;;;;"));
    }

    // The lower case of a name in place, letter by letter from a table, is QString's, for every letter of
    // the Basic Multilingual Plane and the rare ones whose lower case is another length or malformed bytes.
    void namesAreLoweredLikeQString()
    {
        QByteArray key = "a longer name than any of the letters";
        for (char32_t c = 1; c < 0x10000; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            const QString letter = QString::fromUcs4(&c, 1);
            catalogue::lowerUtf8Into(letter.toUtf8(), key);
            QCOMPARE(key, letter.toLower().toUtf8());
        }
        for (const QString& name : {QString("APPLE Juice"), QString("ŠALTIBARŠČIAI"), QString("ЯБЛОКО Ёж"),
                                    QString("İstanbul"), QString("ΣΟΦΊΑ"), QString("Ǆemal"), QString(""),
                                    QString::fromUtf8("\xF0\x90\x90\x80 Deseret")}) {
            catalogue::lowerUtf8Into(name.toUtf8(), key);
            QCOMPARE(key, name.toLower().toUtf8());
        }
        catalogue::lowerUtf8Into("bad \xC3 utf", key);
        QCOMPARE(key, QString::fromUtf8("bad \xC3 utf").toLower().toUtf8());
    }

    void nameIndexFindsWithinRanges()
    {
        catalogue::CatalogueStore store = storeNamed(
            {"Apple", "Pineapple", "Banana", "APPLE JUICE", "Šaltibarščiai", "Яблоко", "ВАРЕНИКИ", "1;2"});
        const auto names = [&] { return store.names(); };
        QCOMPARE(names().findFirst("app", 0, 8), 0);
        QCOMPARE(names().findFirst("APP", 1, 8), 1);
        QCOMPARE(names().findFirst("app", 2, 8), 3);
        QCOMPARE(names().findLast("app", 0, 8), 3);
        QCOMPARE(names().findLast("app", 0, 3), 1);
        QCOMPARE(names().findFirst("ŠČ", 0, 8), 4);
        QCOMPARE(names().findFirst("ЯБЛ", 0, 8), 5);
        QCOMPARE(names().findFirst("реники", 0, 8), 6);  // р and Р begin with other bytes
        QCOMPARE(names().findFirst("1", 0, 8), 7);       // the name before the first ";"
        QCOMPARE(names().findFirst("2", 0, 8), -1);      // never in the other fields
        QCOMPARE(names().findFirst("e;", 0, 8), -1);
        QCOMPARE(names().findFirst("e\np", 0, 8), -1);  // never across two names
        QCOMPARE(names().findFirst("leb", 0, 8), -1);   // "...apple" + "banana" do not join
        QCOMPARE(names().findFirst("", 0, 8), -1);
        QCOMPARE(names().findFirst("app", 4, 4), -1);
        store.removeRow(0);
        QCOMPARE(names().findFirst("app", 0, 7), 0);
        store.setCell(catalogue::Name, 0, "Kiwi");
        QCOMPARE(names().at(0), QString("kiwi"));
        QCOMPARE(names().findFirst("app", 0, 7), 2);
        QCOMPARE(names().findFirst("яблоко", 0, 7), 4);
        // Three-byte letters at a text's ends take their other case too.
        const catalogue::CatalogueStore circled = storeNamed({"Ⓑ", "xⒶⓑ sauce", "ⓐⓑ"});
        QCOMPARE(circled.names().findFirst("ⓐⒷ", 0, 3), 1);
        QCOMPARE(circled.names().findLast("ⓐⒷ", 0, 3), 2);
    }

    // Whole names in one pass, in any letter case: a name that only holds another is not it.
    void nameIndexFindsWholeNames()
    {
        const QString longName = QString(3000, u'x') + "y";
        const catalogue::CatalogueStore store =
            storeNamed({"Apple", "Apple juice", "Яблоко", longName, "apple", "İstanbul", "ИСТАНБУЛ"});
        QCOMPARE(store.names().rowsNamed({"APPLE JUICE", "apple", "Juice", "яБЛОКО", longName.toUpper(), "",
                                          "Apple", "i̇stanbul", "истанбул"}),
                 (std::vector<int>{1, 0, -1, 2, 3, -1, 0, 5, 6}));
    }
    // Recognising a file in order, sorting by short key prefixes and lowering names in place are ways to
    // the result of a plain sort by whole lines: name first, then the rest, equal lines as they came.
    void fastPathsGiveWhatAPlainSortGives_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("letters");
        // clang-format off
        QTest::newRow("English") << 1 << "abcdeABCDE ,";
        QTest::newRow("Russian") << 2 << "абвгдёжАБВГДЁЖ ,";
        QTest::newRow("Lithuanian, and a capital whose lower case is longer") << 3 << "aąčeėiįyšųžAĄČEĖIĮYŠŲŽ ,İ";
        // clang-format on
    }
    void fastPathsGiveWhatAPlainSortGives()
    {
        QFETCH(int, language);
        QFETCH(QString, letters);
        const localisation::Language lang(language);
        QRandomGenerator random(20261216);
        const auto pick = [&](int length) {
            QString text;
            for (int i = 0; i < length; ++i)
                text += letters[int(random.bounded(letters.size()))];
            return text;
        };
        // Enough lines for eight cores; names sharing more than a key prefix covers, copies of whole lines,
        // equal names with other numbers, lines without ";", lines that are not five fields, and names
        // longer than a sort key ever was that differ only at their ends.
        const QString common = pick(30);
        const QString longName = QString(9000, letters[0]);
        QStringList lines;
        for (int i = 0; i < 33000; ++i) {
            const int kind = int(random.bounded(10));
            if (kind == 0 && !lines.isEmpty())
                lines << lines[int(random.bounded(lines.size()))];
            else if (kind == 1)
                lines << common + pick(2) + ";" + QString::number(random.bounded(3)) + ";1;2;3;";
            else if (kind == 2)
                lines << (i % 2 ? pick(3) : pick(3) + ";" + pick(2));
            else if (kind == 3 && i % 50 == 0)
                lines << longName + pick(1) + ";" + QString::number(i % 3) + ";0;0;0;";
            else
                lines << pick(1 + int(random.bounded(12))) + ";" + QString::number(random.bounded(900)) +
                             ";1.5;0;2;";
        }
        QCollator collator(localisation::localeOf(lang));
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        const auto parts = [](const QString& line) {
            const qsizetype semicolon = line.indexOf(u';');
            return semicolon < 0 ? std::pair{QString(), line}
                                 : std::pair{line.first(semicolon), line.sliced(semicolon + 1)};
        };
        const auto stableSorted = [&](QStringList list) {
            std::stable_sort(list.begin(), list.end(), [&](const QString& a, const QString& b) {
                const auto [aName, aRest] = parts(a);
                const auto [bName, bRest] = parts(b);
                const int c = collator.compare(aName, bName);
                return c != 0 ? c < 0 : collator.compare(aRest, bRest) < 0;
            });
            return list;
        };
        const QStringList sorted = stableSorted(lines);

        QStringList shuffled = lines;
        catalogue::sortLines(shuffled, lang);
        QCOMPARE(shuffled, sorted);

        // The same rows and names from the file in order as from the file out of order.
        const auto load = [&](const QStringList& file) {
            catalogue::Table table = catalogue::parseText(file.join("\r\n").toUtf8(), lang);
            catalogue::CatalogueStore store;
            store.setRowCount(table.rows.rowCount());
            store.assign(std::move(table.rows));
            QStringList names;
            for (int r = 0; r < store.rowCount(); ++r)
                names << store.cell(catalogue::Name, r);
            return std::tuple{store.storedText(), store.names().toStringList(), names};
        };
        const auto [inOrderText, inOrderLowered, inOrderNames] = load(sorted);
        const auto [text, lowered, names] = load(lines);
        QCOMPARE(text, inOrderText);
        QCOMPARE(lowered, inOrderLowered);
        QCOMPARE(names, inOrderNames);
        // Each part in order, but not all together: where the parts meet is looked at too. Lines that
        // compare equal keep the order they come in.
        for (const qsizetype cut : {sorted.size() / 2, sorted.size() - sorted.size() / 8}) {
            const QStringList turned = sorted.mid(cut) + sorted.first(cut);
            QCOMPARE(std::get<0>(load(turned)), std::get<0>(load(stableSorted(turned))));
        }
        QCOMPARE(names.size(), sorted.size());
        // Names looked for all at once, over every part: the first row of each, in any case; an empty one,
        // none.
        {
            catalogue::Table table = catalogue::parseText(lines.join("\r\n").toUtf8(), lang);
            catalogue::CatalogueStore store;
            store.setRowCount(table.rows.rowCount());
            store.assign(std::move(table.rows));
            QStringList wanted{"no such food"};
            for (int r = 7; r < names.size(); r += 1999)
                wanted << (r % 2 ? names[r].toUpper() : names[r]);
            std::vector<int> expected;
            for (const QString& name : wanted)
                expected.push_back(name.isEmpty() ? -1 : int(lowered.indexOf(name.toLower())));
            QCOMPARE(store.names().rowsNamed(wanted), expected);
        }
        for (int r = 0; r < names.size(); r += 97) {
            QCOMPARE(names[r], parts(sorted[r]).first);
            QCOMPARE(lowered[r], parts(sorted[r]).first.toLower());
        }
        // A catalogue of five fields a line, once saved, reads back as it was written.
        QStringList wellFormed;
        for (const QString& line : lines)
            if (line.count(u';') == 5 && line.endsWith(u';'))
                wellFormed << line;
        const QByteArray saved = std::get<0>(load(wellFormed));
        QCOMPARE(std::get<0>(load(QString::fromUtf8(saved).split("\r\n"))), saved);
    }

    // The scan by first and last bytes in every case, and a search that starts where the shorter text
    // matched, find what a plain search of the lower case finds: over a file read in order, one read out of
    // order (its rows scattered in the text), across edits, inserts and deletes, and with the letters whose
    // lower case is another length or that are malformed.
    void searchFindsWhatAPlainSearchFinds_data()
    {
        QTest::addColumn<bool>("inOrder");
        QTest::newRow("read in order") << true;
        QTest::newRow("read out of order") << false;
    }
    void searchFindsWhatAPlainSearchFinds()
    {
        QFETCH(bool, inOrder);
        QRandomGenerator random(7);
        const QString letters = QString::fromUtf8("abcAB čЖжрР") + QChar(0x130) + QChar(0x212A) + u'k';
        const auto pick = [&](int most) {
            QString text;
            for (int n = int(random.bounded(most)); n > 0; --n)
                text += letters[int(random.bounded(letters.size()))];
            return text;
        };
        QStringList lines;
        for (int i = 0; i < 2200; ++i)  // more than are read row by row when scattered
            lines << pick(40) + ";" + QString::number(i) + ";1;2;3;";
        if (inOrder)
            catalogue::sortLines(lines, localisation::english);
        // Malformed bytes, read as Qt reads them; last in order too.
        catalogue::CatalogueStore store = loaded(lines.join("\r\n").toUtf8() + "\r\nЯЯЯ bad \xC3 utf;1;;;;");
        QStringList names;
        for (int r = 0; r < store.rowCount(); ++r)
            names << store.cell(catalogue::Name, r).toLower();
        const auto plainFirst = [&](const QString& needle, int from, int to) {
            for (int r = std::max(from, 0); r < std::min(to, int(names.size())); ++r)
                if (!needle.isEmpty() && names[r].contains(needle.toLower()))
                    return r;
            return -1;
        };
        const auto plainLast = [&](const QString& needle, int from, int to) {
            int last = -1;
            for (int r = plainFirst(needle, from, to); r >= 0; r = plainFirst(needle, r + 1, to))
                last = r;
            return last;
        };
        for (int i = 0; i < 600; ++i) {
            // Now and then an edit, a new row or a delete, as the catalogue's menu makes them.
            const int n = int(names.size());
            if (i % 20 == 7) {
                const int row = int(random.bounded(n));
                const QString name = pick(30);
                store.setCell(catalogue::Name, row, name);
                names[row] = store.cell(catalogue::Name, row).toLower();
            } else if (i % 20 == 13) {
                const int row = int(random.bounded(n + 1));
                store.insertRow(row);
                store.setCell(catalogue::Name, row, pick(30));
                names.insert(row, store.cell(catalogue::Name, row).toLower());
            } else if (i % 20 == 17) {
                const int row = int(random.bounded(n));
                store.removeRow(row);
                names.removeAt(row);
            }
            const int rows = int(names.size());
            QString needle = pick(i % 2 ? 4 : 20);
            if (needle.isEmpty() || i % 7 == 0) {  // a part of a name, which is there to be found
                const QString name = store.cell(catalogue::Name, int(random.bounded(rows)));
                const int at = int(random.bounded(name.size() + 1));
                needle = name.mid(at, 1 + int(random.bounded(6)));
                needle = i % 3 ? needle.toUpper() : needle;
            }
            const int from = i % 3 ? 0 : int(random.bounded(rows));
            const int to = i % 5 ? rows : int(random.bounded(rows + 1));
            const catalogue::Names index = store.names();
            QCOMPARE(index.findFirst(needle, from, to), plainFirst(needle, from, to));
            QCOMPARE(index.findLast(needle, from, to), plainLast(needle, from, to));
            // One letter more, as typed, from the top.
            const QString longer = needle + letters[int(random.bounded(letters.size()))];
            QCOMPARE(index.findFirst(longer, 0, rows), plainFirst(longer, 0, rows));
            if (i % 20 == 0) {
                QStringList wanted{needle, store.cell(catalogue::Name, int(random.bounded(rows))).toUpper()};
                std::vector<int> expected;
                for (const QString& w : wanted)
                    expected.push_back(w.isEmpty() ? -1 : int(names.indexOf(w.toLower())));
                QCOMPARE(index.rowsNamed(wanted), expected);
            }
        }
        // A remembered match is forgotten when the names change.
        const int rows = int(names.size());
        store.names().findFirst("zz", 0, rows);
        QCOMPARE(store.names().findFirst("zzq", 0, rows), -1);
        store.setCell(catalogue::Name, 3, "xzzqx");
        QCOMPARE(store.names().findFirst("zzq", 0, rows), 3);
        QCOMPARE(store.names().findFirst("ZZQX", 0, rows), 3);
        store.removeRow(0);
        QCOMPARE(store.names().findFirst("zzqx", 0, rows - 1), 2);
    }

    // A catalogue large enough to be searched on both cores finds the first row, in either half, read in
    // order or not.
    void searchesALargeCatalogueOnBothCores_data() { searchFindsWhatAPlainSearchFinds_data(); }
    void searchesALargeCatalogueOnBothCores()
    {
        QFETCH(bool, inOrder);
        QRandomGenerator random(11);
        QStringList lines;
        for (int i = 0; i < 300000; ++i)
            lines << QString::number(random.bounded(1000000)) + " abc;" + QString::number(i) + ";;;;";
        // Rare names, here and there once sorted, in the part each core searches.
        for (const int row : {70000, 140000, 185000, 230000, 299999})
            lines[row] = QStringLiteral("%1 Rare %2 Ёлка;1;;;;").arg(random.bounded(1000000)).arg(row);
        if (inOrder)
            catalogue::sortLines(lines, localisation::english);
        const catalogue::CatalogueStore store = loaded(lines.join("\r\n").toUtf8());
        QStringList names;
        for (int r = 0; r < store.rowCount(); ++r)
            names << store.cell(catalogue::Name, r).toLower();
        const auto plainFirst = [&](const QString& needle, int from) {
            for (int r = from; r < names.size(); ++r)
                if (names[r].contains(needle.toLower()))
                    return r;
            return -1;
        };
        const auto plainLast = [&](const QString& needle, int to) {
            for (int r = to - 1; r >= 0; --r)
                if (names[r].contains(needle.toLower()))
                    return r;
            return -1;
        };
        const int rows = store.rowCount();
        for (const QString& needle : {QString("RARE"), QString("rare 1"), QString("rare 2"), QString("ЁЛКА"),
                                      QString("rare 299999"), QString("abc"), QString("nowhere")})
            for (const int from : {0, 1, 100000, 200000, rows - 1}) {
                QCOMPARE(store.names().findFirst(needle, from, rows), plainFirst(needle, from));
                QCOMPARE(store.names().findFirst(needle, from, rows),
                         plainFirst(needle, from));  // remembered
                // Backwards too; not for a text in every row, which takes a step a row where rows follow.
                const int to = std::max(from, 1);
                if (needle != "abc")
                    QCOMPARE(store.names().findLast(needle, 0, to), plainLast(needle, to));
            }
    }

    // What the search keeps of each stretch of the text lets it pass over only stretches without a match:
    // rare texts found where they lie across the stretches' borders, in a file read in order or not, after
    // edits put new names at the text's end, and after the text is compacted.
    void searchPassesOverNoStretchThatHoldsAMatch_data()
    {
        QTest::addColumn<bool>("inOrder");
        QTest::addColumn<bool>("onAThreadOfTheirOwn");  // as the window has them found; else by a search
        QTest::newRow("read in order, pairs on a thread") << true << true;
        QTest::newRow("read in order, pairs by the first search") << true << false;
        QTest::newRow("read out of order, pairs on a thread") << false << true;
        QTest::newRow("read out of order, pairs by the first search") << false << false;
    }
    void searchPassesOverNoStretchThatHoldsAMatch()
    {
        QFETCH(bool, inOrder);
        QFETCH(bool, onAThreadOfTheirOwn);
        QRandomGenerator random(29);
        const auto pick = [&](const QString& letters, int count) {
            QString text;
            for (; count > 0; --count)
                text += letters[int(random.bounded(letters.size()))];
            return text;
        };
        const QString rare = QString::fromUtf8("qxzjwvЖж");
        const auto lineOf = [](int number, const QString& words) {
            return QStringLiteral("%1 %2;1;;;;").arg(number, 6, 10, QChar(u'0')).arg(words);
        };
        QStringList lines;
        for (int i = 0; i < 20000; ++i)
            lines << lineOf(i, pick("abc ", 12 + int(random.bounded(33))));
        if (!inOrder)
            std::shuffle(lines.begin(), lines.end(), std::mt19937(5));
        // A rare name across each border of 16 KB of the file (the middle, where the work is split over
        // two cores, among them), the border within its rare letters.
        QStringList needles;
        constexpr qsizetype border = 16384;
        int borders = 0;
        for (qsizetype at = border;; at += border) {
            qsizetype begin = 0;
            int line = 0;
            while (line < lines.size() && begin + lines[line].toUtf8().size() + 2 <= at)
                begin += lines[line++].toUtf8().size() + 2;
            if (line == lines.size())
                break;
            qsizetype into = at - begin;  // bytes of the line before the border
            if (into < 9) {  // the line before made shorter, so that the border falls among the letters
                lines[line - 1].remove(lines[line - 1].indexOf(u';') - int(9 - into), int(9 - into));
                into = 9;
            }
            const QString token = pick(QStringLiteral("qxzjwv"), int(into) - 5) + pick(rare, 6);
            lines[line] = lineOf(lines[line].left(6).toInt(), token);
            needles << token.mid(int(into) - 9, 5) << token.mid(int(into) - 8, 2).toUpper();
            ++borders;
        }
        QVERIFY(borders >= 40);
        catalogue::CatalogueStore loadedStore = loaded(lines.join("\r\n").toUtf8());
        if (onAThreadOfTheirOwn)
            loadedStore.prepareSearch();
        catalogue::CatalogueStore store = std::move(loadedStore);  // which waits for that work
        QStringList names;
        for (int r = 0; r < store.rowCount(); ++r)
            names << store.cell(catalogue::Name, r).toLower();
        const auto compare = [&](const QStringList& texts) {
            const int rows = int(names.size());
            for (const QString& needle : texts) {
                int first = -1;
                int last = -1;
                for (int r = 0; r < rows; ++r)
                    if (names[r].contains(needle.toLower())) {
                        first = first < 0 ? r : first;
                        last = r;
                    }
                QCOMPARE(store.names().findFirst(needle, 0, rows), first);
                QCOMPARE(store.names().findLast(needle, 0, rows), last);
                int second = -1;
                for (int r = first + 1; first >= 0 && r < rows && second < 0; ++r)
                    if (names[r].contains(needle.toLower()))
                        second = r;
                if (first >= 0)
                    QCOMPARE(store.names().findFirst(needle, first + 1, rows), second);
            }
        };
        for (int i = 0; i < 40; ++i)
            needles << pick(rare, 2 + int(random.bounded(3)));
        compare(needles);
        // Names edited and added after the first search, their text at the end.
        QStringList added;
        for (int i = 0; i < 40; ++i) {
            const int row = int(random.bounded(int(names.size())));
            const QString token = pick(QString::fromUtf8("ЁёЙйqx"), 8);
            if (i % 2) {
                store.setCell(catalogue::Name, row, lineOf(row, token).section(u';', 0, 0));
                names[row] = store.cell(catalogue::Name, row).toLower();
            } else {
                store.insertRow(row);
                store.setCell(catalogue::Name, row, token);
                names.insert(row, token.toLower());
            }
            added << token.mid(2, 4) << token.left(3).toLower();
        }
        compare(added + needles);
        // Every row written again, twice: the text grows past twice what the rows use, and is compacted.
        for (int pass = 0; pass < 2; ++pass)
            for (int r = 0; r < int(names.size()); ++r)
                store.setCell(catalogue::Kcal, r, QString::number((r + pass) % 900));
        // The pairs found again on their thread, and a change made meanwhile, which waits for them.
        store.prepareSearch();
        store.setCell(catalogue::Name, 5, "qzqzЁЁ");
        names[5] = store.cell(catalogue::Name, 5).toLower();
        compare(added + needles + QStringList{"zqzё"});
    }

private:
    // A store of an English catalogue file's text, as a load makes it.
    static catalogue::CatalogueStore loaded(const QByteArray& text)
    {
        catalogue::Table table = catalogue::parseText(text, localisation::english);
        catalogue::CatalogueStore store;
        store.setRowCount(table.rows.rowCount());
        store.assign(std::move(table.rows));
        return store;
    }

    // A store of these names, in this order, as new foods are added.
    static catalogue::CatalogueStore storeNamed(const QStringList& names)
    {
        catalogue::CatalogueStore store;
        store.setRowCount(int(names.size()));
        for (int r = 0; r < names.size(); ++r)
            store.setCell(catalogue::Name, r, names[r]);
        return store;
    }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "test_catalogue.moc"
