/*
 * Checks the text and number conversions of platform/numbers.h through tables of cases. The tests
 * come in pairs: a slot whose name ends in _data fills a table, and Qt Test then runs the slot of
 * the same name once for each row, where QFETCH reads the row's columns. Reading and writing
 * floats depend on a locale, so those tables carry a locale name; integers and rounding do not.
 * Nothing is shared between rows, so their order does not matter.
 */
#include <QTest>
#include <cmath>
#include <limits>

#include "platform/numbers.h"

using platform::floatToText;
using platform::parseFloat;
using platform::parseInt;
using platform::roundTo;

class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    // In the refused rows the value 0.0 is only a filler: parsesFloats looks at it only when ok is
    // true.
    void parsesFloats_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        // clang-format off
        QTest::newRow("whole") << "en_US" << "1881" << true << 1881.0;
        QTest::newRow("point") << "en_US" << "72.5" << true << 72.5;
        QTest::newRow("signed") << "en_US" << "-0.5" << true << -0.5;
        QTest::newRow("leading point") << "en_US" << ".5" << true << 0.5;
        QTest::newRow("trailing point") << "en_US" << "5." << true << 5.0;
        QTest::newRow("exponent") << "en_US" << "1E3" << true << 1000.0;
        QTest::newRow("blanks around") << "en_US" << " 42 " << true << 42.0;
        // With a point locale the comma is refused both as a decimal sign, here, and as a group
        // separator, in "1,000" below, so neither is quietly read as some other number.
        QTest::newRow("comma in point locale") << "en_US" << "72,5" << false << 0.0;
        QTest::newRow("comma locale takes comma") << "lt_LT" << "72,5" << true << 72.5;
        // A locale that writes a comma still takes a point, so 72.5 typed either way gives the
        // same number there.
        QTest::newRow("comma locale takes point") << "ru_RU" << "72.5" << true << 72.5;
        QTest::newRow("group separator") << "en_US" << "1,000" << false << 0.0;
        QTest::newRow("empty") << "en_US" << "" << false << 0.0;
        QTest::newRow("lone point") << "en_US" << "." << false << 0.0;
        QTest::newRow("letters") << "en_US" << "abc" << false << 0.0;
        QTest::newRow("trailing garbage") << "en_US" << "12kg" << false << 0.0;
        QTest::newRow("inf") << "en_US" << "inf" << false << 0.0;
        QTest::newRow("nan") << "en_US" << "nan" << false << 0.0;
        // The largest double is about 1.8E308, so 1e999 would become infinity. It must be refused,
        // as the text "inf" is.
        QTest::newRow("overflow") << "en_US" << "1e999" << false << 0.0;
        QTest::newRow("two points") << "en_US" << "1.2.3" << false << 0.0;
        // clang-format on
    }
    void parsesFloats()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const auto parsed = parseFloat(text, QLocale(locale));
        // QCOMPARE leaves the slot when it fails, so the optional is dereferenced below only when
        // it holds a value.
        QCOMPARE(parsed.has_value(), ok);
        if (ok)
            QCOMPARE(*parsed, value);
        // The fallback 7 occurs as no row's value, so a refused text that came back as 0 would be
        // noticed.
        QCOMPARE(platform::textToFloat(text, 7, QLocale(locale)), ok ? value : 7.0);
    }

    void parsesIntegers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        // clang-format off
        QTest::newRow("decimal") << "250" << true << 250;
        QTest::newRow("negative") << "-3" << true << -3;
        QTest::newRow("plus") << "+3" << true << 3;
        QTest::newRow("hex 0x") << "0x2" << true << 2;
        QTest::newRow("hex 0X upper digits") << "0X1F" << true << 31;
        QTest::newRow("hex dollar") << "$ff" << true << 255;
        // Hex digits fill the 32 bits of the int, so $FFFFFFFF is -1 in two's complement. Decimal
        // text gets no such wrap: 2147483648, one above the largest int, is refused.
        QTest::newRow("hex all bits") << "$FFFFFFFF" << true << -1;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        QTest::newRow("too large") << "2147483648" << false << 0;
        QTest::newRow("fraction") << "1.5" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("garbage") << "abc" << false << 0;
        QTest::newRow("bare prefix") << "0x" << false << 0;
        // clang-format on
    }
    void parsesIntegers()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        const auto parsed = parseInt(text);
        QCOMPARE(parsed.has_value(), ok);
        if (ok)
            QCOMPARE(*parsed, value);
    }

    void writesShortestText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("whole") << "en_US" << 1881.0 << "1881";
        QTest::newRow("fraction") << "en_US" << 66.75 << "66.75";
        QTest::newRow("comma locale") << "lt_LT" << 72.5 << "72,5";
        QTest::newRow("negative") << "en_US" << -193.2 << "-193.2";
        // The sum is stored as 0.30000000000000004. Cut to 15 significant digits it is 0.3, with
        // no trailing zeros written.
        QTest::newRow("15 digits") << "en_US" << 0.1 + 0.2 << "0.3";
        // This row and the next hold the border between the notations: 0.00001 is still written in
        // full, 0.000001 becomes 1E-6.
        QTest::newRow("small fixed") << "en_US" << 0.00001 << "0.00001";
        QTest::newRow("tiny scientific") << "en_US" << 0.000001 << "1E-6";
        QTest::newRow("large scientific") << "en_US" << 1e20 << "1E20";
        // The 15 digits kept are 1.23456789012345, and the next digit is 6, so the last one goes
        // up to 6. The exponent has no plus sign and no padding.
        QTest::newRow("rounded to 15") << "en_US" << 123456789012345678.0 << "1.23456789012346E17";
        QTest::newRow("zero") << "en_US" << 0.0 << "0";
        QTest::newRow("hundred") << "en_US" << 100.0 << "100";
        // clang-format on
    }
    void writesShortestText()
    {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(floatToText(value, QLocale(locale)), text);
    }

    void roundsHalfToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        // clang-format off
        QTest::newRow("572.5 down") << 572.5 << 572.0;
        QTest::newRow("567.5 up") << 567.5 << 568.0;
        QTest::newRow("negative half") << -212.5 << -212.0;
        QTest::newRow("above half") << 62.51 << 63.0;
        QTest::newRow("below half") << 37.49 << 37.0;
        QTest::newRow("37.5") << 37.5 << 38.0;
        // clang-format on
    }
    void roundsHalfToEven()
    {
        QFETCH(double, value);
        QFETCH(double, rounded);
        // The 0 asks for whole numbers. QCOMPARE lets doubles differ by a tiny relative amount,
        // far less than the step between two whole numbers.
        QCOMPARE(roundTo(value, 0), rounded);
    }
};

// Runs under a QCoreApplication, so no display is needed. The .moc include that follows brings in
// the meta-object code for a Q_OBJECT class defined in a .cpp.
QTEST_GUILESS_MAIN(TestNumbers)
#include "test_numbers.moc"
