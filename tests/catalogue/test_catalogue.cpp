#include <QTest>

#include "catalogue/catalogue.h"

class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale("en_US")); }

    void splitsFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("five fields") << "Apple;52;0.3;0.2;13.8;"
                                     << QStringList{"Apple", "52", "0.3", "0.2", "13.8"};
        QTest::newRow("sixth field dropped") << "a;1;2;3;4;5;" << QStringList{"a", "1", "2", "3", "4"};
        QTest::newRow("number after last ; lost") << "Apple;52" << QStringList{"Apple", "", "", "", ""};
        QTest::newRow("no ;") << "Apple" << QStringList{"", "", "", "", ""};
        QTest::newRow("empty line") << "" << QStringList{"", "", "", "", ""};
        QTest::newRow("empty fields") << ";;;;;" << QStringList{"", "", "", "", ""};
        QTest::newRow("last field without ;") << "a;1;2;3;4" << QStringList{"a", "1", "2", "3", ""};
        QTest::newRow("blanks kept") << " a ; 1;" << QStringList{" a ", " 1", "", "", ""};
    }
    void splitsFields()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        const auto split = catalogue::splitLine(line);
        QCOMPARE(QStringList(split.begin(), split.end()), fields);
        if (!line.isEmpty() && line.count(';') == 5)
            QCOMPARE(catalogue::joinLine(split.data()), line);
    }

    void perDayAmount_data()
    {
        QTest::addColumn<QString>("kcal");
        QTest::addColumn<double>("need");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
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
    }
    void perDayAmount()
    {
        QFETCH(QString, kcal);
        QFETCH(double, need);
        QFETCH(int, language);
        QFETCH(QString, text);
        QCOMPARE(catalogue::perDayAmount(kcal, need, language).value_or("<none>"), text);
    }

    void decimalPointCountsUnderACommaLocale()
    {
        // A point is always read as the decimal separator, so 52.5 keeps its value under Lithuanian.
        QLocale::setDefault(QLocale("lt_LT"));
        QCOMPARE(catalogue::perDayAmount("52.5", 2000, 1).value_or(""), QString("3 kg 810 g"));
        QCOMPARE(catalogue::perDayAmount("52,5", 2000, 1).value_or(""), QString("3 kg 810 g"));
        QLocale::setDefault(QLocale("en_US"));
    }

    void noAmountForAnUnknownLanguage() { QVERIFY(!catalogue::perDayAmount("52", 2000, 4)); }

    void sortsByTheLanguagesOwnCollation_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("English ignores case")
            << 1 << QStringList{"banana;", "Apple;", "apricot;", "APPLE JUICE;"}
            << QStringList{"APPLE JUICE;", "Apple;", "apricot;", "banana;"};
        QTest::newRow("Russian") << 2 << QStringList{"яблоко;", "Ёжевика;", "Арбуз;", "банан;"}
                                 << QStringList{"Арбуз;", "банан;", "Ёжевика;", "яблоко;"};
        QTest::newRow("Lithuanian y as i, č after c")
            << 3 << QStringList{"jūra;", "Yla;", "čia;", "cukrus;", "ivas;", "Šuo;", "saulė;"}
            << QStringList{"cukrus;", "čia;", "Yla;", "ivas;", "jūra;", "saulė;", "Šuo;"};
    }
    void sortsByTheLanguagesOwnCollation()
    {
        QFETCH(int, language);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, sorted);
        catalogue::sortLines(lines, language);
        QCOMPARE(lines, sorted);
    }

    void parsesATableReadyForTheGrid()
    {
        const catalogue::Table t =
            catalogue::parseLines({"Banana;89;1.1;0.3;22.8;", "Apple;52", "ÄPFEL;0;"}, 1, 2000);
        QCOMPARE(t.rows, 3);
        QCOMPARE(t.cells.size(), std::size_t(18));
        QCOMPARE(t.lowerCaseNames, (QStringList{"äpfel", "apple", "banana"}));
        QCOMPARE(t.cells[0], QString("ÄPFEL"));
        QCOMPARE(t.cells[5], QString("unlimited"));
        QCOMPARE(t.cells[6 + 1], QString());  // the kcal after the last ";" is lost
        QCOMPARE(t.cells[6 + 5], QString("unlimited"));
        QCOMPARE(t.cells[12 + 4], QString("22.8"));
        QCOMPARE(t.cells[12 + 5], QString("2 kg 247 g"));
    }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "test_catalogue.moc"
