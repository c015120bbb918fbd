/*
 * Checks how typed weights, energies and list lines become rows, and how rows become day totals
 * and a list of often eaten foods, comparing exact texts and numbers. Most checks run from tables:
 * Qt Test calls a slot once for each row its _data partner makes, and QFETCH reads the columns by
 * name, so a column and its variable must keep the same name and type. Each slot builds its own
 * input, so they can run in any order. The language is handed over as an argument, while the
 * decimal separator follows the locale in force.
 */
#include <QTest>

#include "meals/meal_list.h"
#include "meals/meal_list_file.h"
#include "meals/meals.h"
#include "meals/usual_foods.h"
#include "support/test_locale.h"

using meals::Weight;
using meals::WeightProblem;

Q_DECLARE_METATYPE(meals::Weight)

class TestMeals : public QObject {
    Q_OBJECT
private slots:
    // A food eaten becomes a row as the list file keeps it; the totals read the rows, a loaded row that is no
    // number adding nothing; removing a row moves the later ones up.
    void mealList()
    {
        meals::MealList list;
        list.setRowCount(2);
        // 1 kg 250 g is 1250 g, and 52 per 100 g makes 52 * 1250 / 100 = 650. The row keeps both
        // the weight as text and the plain grams.
        const meals::Row apple = meals::MealList::entry({"Apple", "52"}, {1, 250}, localisation::english);
        QCOMPARE(apple, (meals::Row{"Apple", "1 kg 250 g", "52", "1250", "650"}));
        // Both rows are filled cell by cell, so columnCount may not exceed the number of fields in
        // a Row. The second row's energy is left unreadable on purpose.
        for (int c = 0; c < meals::columnCount; ++c) {
            list.setCell(c, 0, apple[std::size_t(c)]);
            list.setCell(c, 1, meals::Row{"Tea", "x", "y", "z", "not a number"}[std::size_t(c)]);
        }
        // Columns run from 0 to columnCount - 1. A write one past the end is dropped, and a read
        // there gives an empty text.
        list.setCell(meals::columnCount, 0, "beyond the row");
        QCOMPARE(list.cell(meals::columnCount, 0), QString());
        // 650 from the apple and nothing from the tea; against a need of 1300 that is half.
        QCOMPARE(list.totals(1300, localisation::english).totalText, QString("650"));
        QCOMPARE(list.totals(1300, localisation::english).percentText, QString("50 %"));
        list.removeRow(0);
        QCOMPARE(list.rows().size(), std::size_t(1));
        QCOMPARE(list.cell(meals::Name, 0), QString("Tea"));
        // One row is left, so index 5 names none: the call changes nothing.
        list.removeRow(5);
        QCOMPARE(list.rowCount(), 1);
    }

    void entryWeight_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("kg");
        QTest::addColumn<QString>("g");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("expected");  // "K/G", "zero" or "too large"
        // clang-format off
        QTest::newRow("two portions") << "en_US" << "1" << "250" << "2" << "2/500";
        QTest::newRow("half a portion") << "en_US" << "0" << "150" << "0.5" << "0/75";
        // A point is read as the decimal separator even where the locale writes a comma; the next
        // row shows the comma itself.
        QTest::newRow("half a portion, comma locale, point") << "lt_LT" << "0" << "150" << "0.5" << "0/75";
        QTest::newRow("half a portion, comma locale, comma") << "ru_RU" << "0" << "150" << "0,5" << "0/75";
        QTest::newRow("empty edits") << "en_US" << "" << "" << "1" << "zero";
        // Zero is judged on the weight typed, before the quantity is applied. That is why this is
        // refused, while 100 g taken 0 times is accepted below as 0/0.
        QTest::newRow("zeros whatever the quantity") << "en_US" << "0" << "0" << "5" << "zero";
        QTest::newRow("quantity 0 is accepted") << "en_US" << "0" << "100" << "0" << "0/0";
        QTest::newRow("empty quantity is 1") << "en_US" << "0" << "100" << "" << "0/100";
        // A point alone is no number, so it counts as an empty quantity does, as 1.
        QTest::newRow("lone point quantity is 1") << "en_US" << "0" << "100" << "." << "0/100";
        QTest::newRow("one kilogram") << "en_US" << "1" << "0" << "1" << "1/0";
        // 500 g * 1.9999 = 999.95 g. The kilograms are split off before rounding, so the grams may
        // read 1000 and the kilograms stay 0.
        QTest::newRow("no carry below a kilogram") << "en_US" << "0" << "500" << "1.9999" << "0/1000";
        // 2500 g * 1.9999 = 4999.75 g: 4 whole kilograms, and the remaining 999.75 g rounds to
        // 1000.
        QTest::newRow("no carry above a kilogram") << "en_US" << "2" << "500" << "1.9999" << "4/1000";
        // 2147483 kg 647 g is 2147483647 g, the largest signed 32-bit number; the next row goes
        // over it by one gram.
        QTest::newRow("largest weight") << "en_US" << "2147483" << "647" << "1" << "2147483/647";
        QTest::newRow("a gram too many") << "en_US" << "2147483" << "648" << "1" << "too large";
        QTest::newRow("kilograms beyond 32 bits") << "en_US" << "99999999999" << "0" << "1" << "too large";
        // Each factor fits, but 1000 kg * 3000 is 3000000000 g, so the limit has to be tested on
        // the product.
        QTest::newRow("large quantity") << "en_US" << "1000" << "0" << "3000" << "too large";
        // 1000 g * 1e308 is beyond a double as well; it must be refused before any conversion to a
        // whole number.
        QTest::newRow("huge quantity") << "en_US" << "1" << "0" << "1e308" << "too large";
        // clang-format on
    }
    void entryWeight()
    {
        QFETCH(QString, locale);
        QFETCH(QString, kg);
        QFETCH(QString, g);
        QFETCH(QString, quantity);
        QFETCH(QString, expected);
        // Set before the call, because the quantity is parsed by the locale in force.
        const LocaleScope localeScope(locale);
        const auto result = meals::entryWeight(kg, g, quantity);
        QString got;
        // The result holds either a weight or a problem. A problem other than Zero is reported as
        // too large.
        if (const auto* w = std::get_if<Weight>(&result))
            got = QString("%1/%2").arg(w->kilograms).arg(w->grams);
        else
            got = std::get<WeightProblem>(result) == WeightProblem::Zero ? "zero" : "too large";
        QCOMPARE(got, expected);
    }

    void weightText()
    {
        QCOMPARE(meals::weightText({2, 500}, localisation::english), QString("2 kg 500 g"));
        // Grams are written even when they are 0, but kilograms only when there are some, as the
        // next check shows.
        QCOMPARE(meals::weightText({2, 0}, localisation::english), QString("2 kg 0 g"));
        QCOMPARE(meals::weightText({0, 75}, localisation::english), QString("75 g"));
        // The 1000 g that entryWeight can return is written as it stands, not turned into 1 kg.
        QCOMPARE(meals::weightText({0, 1000}, localisation::english), QString("1000 g"));
        QCOMPARE(meals::weightText({1, 250}, localisation::russian), QString("1 кг 250 г"));
        QCOMPARE(meals::weightText({1, 250}, localisation::lithuanian), QString("1 kg 250 g"));
        // A number that is no language gives a null text, which isNull tells apart from one that
        // is merely empty.
        QVERIFY(meals::weightText({1, 250}, localisation::Language(0)).isNull());
    }

    void entryEnergy()
    {
        QCOMPARE(meals::entryEnergy("52", "2500"), QString("1300"));
        QCOMPARE(meals::entryEnergy("89", "75"), QString("66.75"));
        QCOMPARE(meals::entryEnergy("abc", "100"), QString("0"));
        // The result is written with the locale's separator: the same food and grams gave a point
        // above and give a comma from here on.
        const LocaleScope localeScope("lt_LT");
        QCOMPARE(meals::entryEnergy("89", "75"), QString("66,75"));
    }

    // A meal list line: a cell is the text before the next ";".
    void splitsFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        // clang-format off
        QTest::newRow("five fields") << "Apple;52;0.3;0.2;13.8;" << QStringList{"Apple", "52", "0.3", "0.2", "13.8"};
        QTest::newRow("sixth field dropped") << "a;1;2;3;4;5;" << QStringList{"a", "1", "2", "3", "4"};
        // A field counts only once a ";" closes it, so the 52 is not read. There are five fields
        // whatever the line holds, the rest being empty.
        QTest::newRow("number after last ; lost") << "Apple;52" << QStringList{"Apple", "", "", "", ""};
        QTest::newRow("no ;") << "Apple" << QStringList{"", "", "", "", ""};
        QTest::newRow("empty line") << "" << QStringList{"", "", "", "", ""};
        QTest::newRow("empty fields") << ";;;;;" << QStringList{"", "", "", "", ""};
        QTest::newRow("last field without ;") << "a;1;2;3;4" << QStringList{"a", "1", "2", "3", ""};
        QTest::newRow("blanks kept") << " a ; 1;" << QStringList{" a ", " 1", "", "", ""};
        // clang-format on
    }
    void splitsFields()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        const auto split = meals::splitLine(line);
        QCOMPARE(QStringList(split.begin(), split.end()), fields);
        // Only a line with exactly five ";" comes back unchanged: with fewer, joining would add
        // some, and with more, the extra fields are already gone.
        if (!line.isEmpty() && line.count(';') == 5)
            QCOMPARE(meals::joinLine(split), line);
    }

    void dayTotals_data()
    {
        QTest::addColumn<QStringList>("energies");
        QTest::addColumn<double>("need");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("totalText");
        QTest::addColumn<QString>("percentText");
        QTest::addColumn<quint32>("colour");
        QTest::addColumn<QString>("sentence");
        // A table row must be filled with exactly the declared column types, so the colours are
        // copied to quint32 first.
        const quint32 R = meals::red, Y = meals::yellow, G = meals::green;
        // clang-format off
        QTest::newRow("800") << QStringList{"500", "300"} << 2000.0 << 1 << "800" << "40 %" << R << "You will lose 1 kg 200 g per week";
        // The colour is red below need - 1000, yellow from there, green from need - 500, and red
        // again once the need is reached. The gap to the need is read as grams per week: 2000 -
        // 1000 gives 1 kg, with no "0 g" after it.
        QTest::newRow("1000") << QStringList{"1000"} << 2000.0 << 1 << "1000" << "50 %" << Y << "You will lose 1 kg per week";
        QTest::newRow("1250") << QStringList{"1250"} << 2000.0 << 1 << "1250" << "62 %" << Y << "You will lose 750 g per week";
        QTest::newRow("1500") << QStringList{"1500"} << 2000.0 << 1 << "1500" << "75 %" << G << "You will lose 500 g per week";
        QTest::newRow("1800") << QStringList{"1800"} << 2000.0 << 1 << "1800" << "90 %" << G << "You will lose 200 g per week";
        QTest::newRow("2000") << QStringList{"2000"} << 2000.0 << 1 << "2000" << "100 %" << R << "You will gain 0 g per week";
        QTest::newRow("2600") << QStringList{"2600"} << 2000.0 << 1 << "2600" << "130 %" << R << "You will gain 600 g per week";
        // It is the lack of rows that asks for products, not a total of 0: one row of "0" further
        // down gets the usual sentence. The colour still follows the need.
        QTest::newRow("empty, need above 1000") << QStringList() << 2000.0 << 1 << "0" << "0 %" << R << "Please select and add products";
        QTest::newRow("empty, need 1000") << QStringList() << 1000.0 << 1 << "0" << "0 %" << Y << "Please select and add products";
        QTest::newRow("empty, need 500") << QStringList() << 500.0 << 1 << "0" << "0 %" << G << "Please select and add products";
        QTest::newRow("D 2000") << QStringList{"0"} << 2000.0 << 1 << "0" << "0 %" << R << "You will lose 2 kg per week";
        QTest::newRow("D 2250") << QStringList{"250"} << 2500.0 << 1 << "250" << "10 %" << R << "You will lose 2 kg 250 g per week";
        // Colour and sentence use the unrounded total. 1999.7 shows as 2000 and 100 %, yet it is
        // still below the need, so it stays green and a loss.
        QTest::newRow("D 0.3") << QStringList{"1999.7"} << 2000.0 << 1 << "2000" << "100 %" << G << "You will lose 0 g per week";
        QTest::newRow("D 999.6, no carry") << QStringList{"1000.4"} << 2000.0 << 1 << "1000" << "50 %" << Y << "You will lose 1000 g per week";
        QTest::newRow("62.5 % to even") << QStringList{"1250"} << 2000.0 << 1 << "1250" << "62 %" << Y << "You will lose 750 g per week";
        QTest::newRow("63.5 % to even") << QStringList{"1270"} << 2000.0 << 1 << "1270" << "64 %" << Y << "You will lose 730 g per week";
        // Halves round to the even number: 234.5 shows as 234, and the gap of 1765.5 as 1 kg 766
        // g.
        QTest::newRow("234.5 to even") << QStringList{"234.5"} << 2000.0 << 1 << "234" << "12 %" << R << "You will lose 1 kg 766 g per week";
        QTest::newRow("not a number adds nothing") << QStringList{"abc", "100"} << 2000.0 << 1 << "100" << "5 %" << R << "You will lose 1 kg 900 g per week";
        QTest::newRow("Russian") << QStringList{"250"} << 2500.0 << 2 << "250" << "10 %" << R << "Потеряешь 2 кг 250 г в неделю";
        QTest::newRow("Lithuanian") << QStringList{"250"} << 2500.0 << 3 << "250" << "10 %" << R << "Tu prarasi 2 kg 250 g per savaitę";
        // No share can be taken of a need that is not above zero, so the percent is left empty.
        // The sentence still works: 100 - (-193) = 293 in the next row.
        QTest::newRow("need of zero") << QStringList{"100"} << 0.0 << 1 << "100" << "" << R << "You will gain 100 g per week";
        QTest::newRow("negative need") << QStringList{"100"} << -193.0 << 1 << "100" << "" << R << "You will gain 293 g per week";
        // clang-format on
    }
    void dayTotals()
    {
        QFETCH(QStringList, energies);
        QFETCH(double, need);
        QFETCH(int, language);
        QFETCH(QString, totalText);
        QFETCH(QString, percentText);
        QFETCH(quint32, colour);
        QFETCH(QString, sentence);
        const meals::DayTotals t = meals::dayTotals(energies, need, localisation::Language(language));
        QCOMPARE(t.totalText, totalText);
        QCOMPARE(t.percentText, percentText);
        QCOMPARE(t.colour, colour);
        QCOMPARE(t.sentence, sentence);
    }

    void overflowNeverReadsInfinite()
    {
        // 1e308 * 1000 / 100 is more than a double can hold.
        QVERIFY(!meals::entryEnergy("1e308", "1000").contains("INF"));
        // Each energy is finite by itself, but their sum overflows, and the percent and the
        // sentence are derived from that sum.
        const meals::DayTotals t = meals::dayTotals({"1e308", "1e308"}, 2000, localisation::english);
        for (const QString& text : {t.totalText, t.percentText, t.sentence})
            QVERIFY2(!text.contains("INF") && !text.contains("NAN"), qPrintable(text));
        QCOMPARE(t.colour, meals::red);
    }

    void thresholdsAtTheirEdges()
    {
        QCOMPARE(meals::dayTotals({"1000"}, 2000, localisation::english).colour,
                 meals::yellow);  // exactly N - 1000
        QCOMPARE(meals::dayTotals({"1500"}, 2000, localisation::english).colour,
                 meals::green);  // exactly N - 500
        // The bar's value is not capped at 100: 2600 of 2000 is 130. With a need of 0, where the
        // percent text is empty, it reads 100.
        QCOMPARE(meals::dayTotals({"2600"}, 2000, localisation::english).bar, 130.0f);
        QCOMPARE(meals::dayTotals({"100"}, 0, localisation::english).bar, 100.0f);
        QVERIFY(meals::dayTotals({"100"}, 2000, localisation::Language(9)).sentence.isNull());
    }

    // The foods eaten often: the most eaten first, of equals the one eaten last; the weight of most of its
    // rows, of equals the latest; a name in another letter case is the same food.
    void usualFoods_data()
    {
        // Days run from the oldest to the latest, and so do the entries within a day; the order
        // decides between equals.
        QTest::addColumn<QStringList>("days");  // a day each: "name grams, name grams"
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("offered");
        // clang-format off
        QTest::newRow("most eaten first") << QStringList{"Bread 50, Apple 150", "Apple 150, Milk 200", "Milk 200, Apple 200"} << "" << QStringList{"Apple — usually 150 g", "Milk — usually 200 g", "Bread — usually 50 g"};
        QTest::newRow("equals: eaten last first") << QStringList{"Bread 50", "Milk 200"} << "" << QStringList{"Milk — usually 200 g", "Bread — usually 50 g"};
        QTest::newRow("equal weights: the latest") << QStringList{"Apple 150, Apple 200"} << "" << QStringList{"Apple — usually 200 g"};
        QTest::newRow("letter case: one food, as last written") << QStringList{"apple 100", "APPLE 100"} << "" << QStringList{"APPLE — usually 100 g"};
        // The text may stand anywhere in the name, so "APP" finds Pineapple too. Both were eaten
        // once, and Pineapple comes later in the day, so it leads.
        QTest::newRow("named, in any letter case") << QStringList{"Bread 50, Apple 150, Pineapple 120"} << "APP" << QStringList{"Pineapple — usually 120 g", "Apple — usually 150 g"};
        QTest::newRow("named by nothing eaten") << QStringList{"Bread 50"} << "milk" << QStringList{};
        QTest::newRow("kilograms") << QStringList{"Melon 1250"} << "" << QStringList{"Melon — usually 1 kg 250 g"};
        // Grams that are no number do not drop the food; it is offered by its name alone.
        QTest::newRow("no weight to read") << QStringList{"Tea x"} << "" << QStringList{"Tea"};
        // clang-format on
    }
    void usualFoods()
    {
        QFETCH(QStringList, days);
        QFETCH(QString, text);
        QFETCH(QStringList, offered);
        std::vector<std::vector<meals::Row>> rows;
        for (const QString& day : days) {
            rows.emplace_back();
            for (const QString& entry : day.split(", ")) {
                meals::Row row;
                // The last word is the grams and everything before it the name, so a name may hold
                // blanks. The row's other fields stay empty, as the ranking does not need them.
                row[meals::Name] = entry.section(' ', 0, -2);
                row[meals::Grams] = entry.section(' ', -1);
                rows.back().push_back(row);
            }
        }
        QStringList texts;
        // The ranking is made first and then narrowed by the text, which keeps its order; an empty
        // text keeps every food.
        for (const meals::UsualFood& food : meals::foodsNamed(meals::usualFoods(rows), text))
            texts << meals::usualFoodText(food, localisation::english);
        QCOMPARE(texts, offered);
    }
    void usualFoodInEachLanguage()
    {
        // The name is shown as stored in either language, and the 3 does not appear in the text.
        const meals::UsualFood food{"Obuolys", 3, 150};
        QCOMPARE(meals::usualFoodText(food, localisation::russian), QString("Obuolys — обычно 150 г"));
        QCOMPARE(meals::usualFoodText(food, localisation::lithuanian), QString("Obuolys — paprastai 150 g"));
    }
};

// Runs without a GUI application, so no display is needed. The moc file has to be included below
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestMeals)
#include "test_meals.moc"
