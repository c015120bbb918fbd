/*
 * Feeds argument lists, without a program name, to parseCommandLine and compares all three results
 * with the expected ones. Qt Test calls parses_data first, then parses once for each row, where
 * QFETCH reads the columns by name. The rows also fix the precedence: version and help both win
 * over an unknown option.
 */
#include <QTest>

#include "app/command_line.h"

Q_DECLARE_METATYPE(CommandLine::Action)

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLine::Action>("action");
        QTest::addColumn<QStringList>("mealLists");
        QTest::addColumn<QString>("refused");
        using A = CommandLine::Action;
        // clang-format off
        QTest::newRow("nothing") << QStringList{} << A::Run << QStringList{} << "";
        QTest::newRow("a meal list") << QStringList{"day.cal"} << A::Run << QStringList{"day.cal"} << "";
        QTest::newRow("two, in order") << QStringList{"b.cal", "a.cal"} << A::Run << QStringList{"b.cal", "a.cal"} << "";
        QTest::newRow("version") << QStringList{"--version"} << A::Version << QStringList{} << "";
        // The meal list named before the option is dropped too, so mealLists is expected empty.
        QTest::newRow("version wins over the rest") << QStringList{"x.cal", "--bogus", "-v"} << A::Version << QStringList{} << "";
        QTest::newRow("help") << QStringList{"-h"} << A::Help << QStringList{} << "";
        QTest::newRow("help wins over an unknown option") << QStringList{"--bogus", "--help"} << A::Help << QStringList{} << "";
        // The option is reported as typed, and x.cal is not kept although it came first.
        QTest::newRow("unknown option") << QStringList{"x.cal", "--bogus"} << A::Refuse << QStringList{} << "--bogus";
        // The "--" itself is not listed, and the --version after it no longer selects an action.
        QTest::newRow("after --, names only") << QStringList{"--", "--version", "-x.cal"} << A::Run << QStringList{"--version", "-x.cal"} << "";
        QTest::newRow("a lone dash is a name") << QStringList{"-"} << A::Run << QStringList{"-"} << "";
        // clang-format on
    }
    void parses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine::Action, action);
        QFETCH(QStringList, mealLists);
        QFETCH(QString, refused);
        const CommandLine line = parseCommandLine(arguments);
        QCOMPARE(line.action, action);
        QCOMPARE(line.mealLists, mealLists);
        QCOMPARE(line.refused, refused);
    }
};

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
