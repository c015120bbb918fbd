#include <QTest>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_file.h"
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
        QCOMPARE(t.names.toStringList(), (QStringList{"äpfel", "apple", "banana"}));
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

    void namesFromFilesAreLoweredLikeQString()
    {
        const QStringList names{"APPLE Juice", "ŠALTIBARŠČIAI", "ЯБЛОКО Ёж", "İstanbul",
                                "ΣΟΦΊΑ",       "Ǆemal",         "",          "1;2"};
        catalogue::NameIndex index;
        for (const QString& name : names)
            index.appendUtf8(name.toUtf8());
        index.appendUtf8(QByteArray("bad \xC3 utf"));  // malformed: taken as Qt reads it
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(index.at(i), names[i].toLower());
        QCOMPARE(index.at(int(names.size())), QString::fromUtf8("bad \xC3 utf").toLower());
    }

    void nameIndexFindsWithinRanges()
    {
        catalogue::NameIndex names;
        for (const char* n : {"Apple", "Pineapple", "Banana", "APPLE JUICE", "Šaltibarščiai", "Яблоко"})
            names.append(QString::fromUtf8(n));
        QCOMPARE(names.findFirst("app", 0, 6), 0);
        QCOMPARE(names.findFirst("APP", 1, 6), 1);
        QCOMPARE(names.findFirst("app", 2, 6), 3);
        QCOMPARE(names.findLast("app", 0, 6), 3);
        QCOMPARE(names.findLast("app", 0, 3), 1);
        QCOMPARE(names.findFirst("ŠČ", 0, 6), 4);
        QCOMPARE(names.findFirst("ЯБЛ", 0, 6), 5);
        QCOMPARE(names.findFirst("e\np", 0, 6), -1);  // never across two names
        QCOMPARE(names.findFirst("leb", 0, 6), -1);   // "...apple" + "banana" do not join
        QCOMPARE(names.findFirst("", 0, 6), -1);
        QCOMPARE(names.findFirst("app", 4, 4), -1);
        names.removeAt(0);
        QCOMPARE(names.findFirst("app", 0, 5), 0);
        names.replace(0, "Kiwi");
        QCOMPARE(names.at(0), QString("kiwi"));
        QCOMPARE(names.findFirst("app", 0, 5), 2);
        QCOMPARE(names.findFirst("яблоко", 0, 5), 4);
    }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "test_catalogue.moc"
