/*
 * Checks the calorie calculation from the basal rate, through the need after the activity factor,
 * to the sentence and the three target lines shown to the user. Two of the checks are
 * table-driven: a slot ending in _data fills rows that Qt Test feeds one at a time to the slot of
 * the same name, so both must agree on column names and types. The tests share no state and can
 * run in any order.
 */
#include <QTest>

#include "energy/energy.h"
#include "support/test_locale.h"

using energy::Gender;

class TestEnergy : public QObject {
    Q_OBJECT
private slots:
    // The first row traced: 10 * 70 + 6.25 * 170 - 5 * 40 + 5 = 1567.5, and times 1.2 for activity
    // 1 that is 1881. For a woman the last term is -161 instead of 5, so all zeros give -161 * 1.2
    // = -193.2, rounded to -193.
    void dailyNeed_data()
    {
        QTest::addColumn<int>("gender");
        QTest::addColumn<double>("age");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("weight");
        QTest::addColumn<int>("activity");
        QTest::addColumn<double>("need");
        // clang-format off
        QTest::newRow("defaults") << int(Gender::Male) << 40.0 << 170.0 << 70.0 << 1 << 1881.0;
        QTest::newRow("male, moderately active") << int(Gender::Male) << 30.0 << 180.0 << 80.0 << 3 << 2759.0;
        QTest::newRow("female, lightly active") << int(Gender::Female) << 30.0 << 165.0 << 60.0 << 2 << 1815.0;
        // Activity 0 leaves the rate of 1572.5 unscaled, and the tie goes to the even 1572.
        QTest::newRow("basal rate, half to even") << int(Gender::Male) << 39.0 << 170.0 << 70.0 << 0 << 1572.0;
        QTest::newRow("female, very active") << int(Gender::Female) << 25.0 << 170.0 << 55.0 << 4 << 2288.0;
        QTest::newRow("extra active") << int(Gender::Male) << 40.0 << 170.0 << 70.0 << 5 << 2978.0;
        QTest::newRow("empty edits, male") << int(Gender::Male) << 0.0 << 0.0 << 0.0 << 1 << 6.0;
        QTest::newRow("all zero, female") << int(Gender::Female) << 0.0 << 0.0 << 0.0 << 1 << -193.0;
        // 5 - 5 * 1 = 0: a need of zero is a result like any other and must not fall back to the
        // 2000.
        QTest::newRow("need of zero") << int(Gender::Male) << 1.0 << 0.0 << 0.0 << 0 << 0.0;
        QTest::newRow("activity outside keeps the need") << int(Gender::Male) << 40.0 << 170.0 << 70.0 << 7 << 2000.0;
        QTest::newRow("negative activity keeps the need") << int(Gender::Male) << 40.0 << 170.0 << 70.0 << -1 << 2000.0;
        // -5 * -1e308 overflows to infinity. The rate still comes back as a value; it is dailyNeed
        // that falls back.
        QTest::newRow("overflow keeps the need") << int(Gender::Male) << -1e308 << 0.0 << 0.0 << 1 << 2000.0;
        // clang-format on
    }
    void dailyNeed()
    {
        QFETCH(int, gender);
        QFETCH(double, age);
        QFETCH(double, height);
        QFETCH(double, weight);
        QFETCH(int, activity);
        QFETCH(double, need);
        const auto basal = energy::basalMetabolicRate(Gender(gender), age, height, weight);
        QVERIFY(basal);
        // The 2000 is the need to keep when no new one can be given, as for activity 7 or -1.
        QCOMPARE(energy::dailyNeed(*basal, activity, 2000), need);
    }

    void noGenderNoRate() { QVERIFY(!energy::basalMetabolicRate(Gender::None, 40, 170, 70)); }

    void sentence()
    {
        QCOMPARE(energy::needSentence(2759, localisation::english),
                 QString("You need 2759 kilocalories per day to maintain your weight\n"
                         "(calculated by Mifflin - St Jeor equation)"));
        QVERIFY(energy::needSentence(2759, localisation::russian)
                    .startsWith("Тебе нужно 2759 килокалорий в день"));
        QVERIFY(energy::needSentence(2759, localisation::lithuanian)
                    .endsWith("(apskaičiuota pagal Mifflin - St Jeor formulę)"));
        QVERIFY(energy::needSentence(2759, localisation::Language(4)).isNull());
    }

    void targets_data()
    {
        QTest::addColumn<double>("need");
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts");
        // clang-format off
        QTest::newRow("2000") << 2000.0 << 1 << QStringList{"2000 kcalc (100 %)", "1500 kcalc (75%)", "1000 kcalc (50%)"};
        QTest::newRow("2759") << 2759.0 << 1 << QStringList{"2759 kcalc (100 %)", "2259 kcalc (82%)", "1759 kcalc (64%)"};
        // The lower targets are the need less 500 and less 1000. Here 300 / 800 is 37.5 %, a tie
        // that goes to the even 38.
        QTest::newRow("800, 37.5 to 38") << 800.0 << 1 << QStringList{"800 kcalc (100 %)", "300 kcalc (38%)", "-200 kcalc (-25%)"};
        QTest::newRow("300") << 300.0 << 1 << QStringList{"300 kcalc (100 %)", "-200 kcalc (-67%)", "-700 kcalc (-233%)"};
        QTest::newRow("160, -212.5 to -212") << 160.0 << 1 << QStringList{"160 kcalc (100 %)", "-340 kcalc (-212%)", "-840 kcalc (-525%)"};
        QTest::newRow("Russian") << 2000.0 << 2 << QStringList{"2000 ккал (100 %)", "1500 ккал (75%)", "1000 ккал (50%)"};
        QTest::newRow("Lithuanian as English") << 2000.0 << 3 << QStringList{"2000 kcalc (100 %)", "1500 kcalc (75%)", "1000 kcalc (50%)"};
        // A share of zero cannot be computed, so the number is left out; the 100 % of the first
        // line does not depend on the need.
        QTest::newRow("need of zero: empty percentages") << 0.0 << 1 << QStringList{"0 kcalc (100 %)", "-500 kcalc (%)", "-1000 kcalc (%)"};
        // clang-format on
    }
    void targets()
    {
        QFETCH(double, need);
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        const auto t = energy::dailyTargets(need, localisation::Language(language));
        QVERIFY(t);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((QStringList{t->maintain, t->lose05kg, t->lose1kg}), texts);
    }

    void noTargetsWithoutLanguage() { QVERIFY(!energy::dailyTargets(2000, localisation::Language(0))); }
};

QTEST_GUILESS_MAIN(TestEnergy)
#include "test_energy.moc"
