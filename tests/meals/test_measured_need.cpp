#include <QTest>

#include "meals/history.h"
#include "meals/measured_need.h"

namespace {

const QDate today(2026, 12, 16);

// A range of days ending today: intake (0: no entries) and weigh-in (0: none) by days before today.
struct Plan {
    int count = 30;
    std::function<double(int daysBefore)> intake = [](int) { return 0.0; };
    std::function<double(int daysBefore)> weighIn = [](int) { return 0.0; };
};

std::vector<meals::HistoryDay> daysOf(const Plan& plan)
{
    meals::Journal::Summary summary;
    for (int before = plan.count - 1; before >= 0; --before) {
        const double total = plan.intake(before);
        summary.days.push_back(
            {today.addDays(-before), 2000, 70, total, total > 0 ? 3 : 0, plan.weighIn(before)});
    }
    return meals::historyDays(summary, today, plan.count);
}

}  // namespace

Q_DECLARE_METATYPE(Plan)

class TestMeasuredNeed : public QObject {
    Q_OBJECT
private slots:
    // Each weigh-in moves the trend a tenth of the way; days without one carry it; it starts at the first
    // weigh-in, those before the range included.
    void trend()
    {
        meals::Journal::Summary summary;
        summary.days = {{today.addDays(-10), 0, 0, 0, 0, 80},
                        {today.addDays(-2), 0, 0, 0, 0, 81},
                        {today, 2000, 70, 1500, 2, 79}};
        const std::vector<meals::HistoryDay> days = meals::historyDays(summary, today, 4);
        QCOMPARE(days[0].trend, 80.0);  // carried from before the range
        QCOMPARE(days[1].trend, 80.1);
        QCOMPARE(days[2].trend, 80.1);
        QVERIFY(qFuzzyCompare(days[3].trend, 80.1 + 0.1 * (79 - 80.1)));
        QVERIFY(!days[2].isListed());
        QVERIFY(days[1].isListed());
        QCOMPARE(meals::historyDays({}, today, 2)[1].trend, 0.0);  // none before any weigh-in
    }

    void measured_data()
    {
        QTest::addColumn<Plan>("plan");
        QTest::addColumn<bool>("known");
        QTest::addColumn<double>("need");
        QTest::addColumn<int>("missingDays");
        QTest::addColumn<bool>("noWeighIns");
        QTest::addColumn<int>("weighInFrom");  // days before today; -1: not asked for
        QTest::addColumn<bool>("rangeTooShort");

        const auto every = [](double kcal) { return [kcal](int) { return kcal; }; };
        const auto steady = [](int before) { return before % 7 == 0 ? 80.0 : 0.0; };
        // 0.5 kg a week lost, weighed every day: 0.5 / 7 × 7,700 = 550 kcal a day below what was eaten.
        const auto losing = [](int before) { return 80 + 0.5 / 7 * before; };
        QTest::newRow("steady weight: the mean intake")
            << Plan{30, [](int b) { return b % 2 ? 2200.0 : 1800.0; }, steady} << true << 2000.0 << 0 << false
            << -1 << false;
        QTest::newRow("losing 0.5 kg a week: the intake + 550")
            << Plan{30, every(1800), losing} << true << 2350.0 << 0 << false << -1 << false;
        QTest::newRow("gaining 0.5 kg a week, two weigh-ins: the intake − 550")
            << Plan{30, every(2600), [](int b) { return b == 0    ? 82.0
                                                        : b == 28 ? 80.0
                                                                  : 0.0; }} << true
            << 2050.0 << 0 << false << -1 << false;
        QTest::newRow("today's intake is not over, so not counted")
            << Plan{30, [](int b) { return b == 0 ? 9000.0 : 2000.0; }, steady} << true << 2000.0 << 0
            << false << -1 << false;
        QTest::newRow("a total no day can hold is left out")
            << Plan{30, [](int b) { return b == 3 ? 1e300 : 2000.0; }, steady} << true << 2000.0 << 0 << false
            << -1 << false;
        QTest::newRow("too few days with entries")
            << Plan{30, [](int b) { return b >= 1 && b <= 10 ? 2000.0 : 0.0; }, steady} << false << 0.0 << 4
            << false << -1 << false;
        QTest::newRow("no weigh-ins") << Plan{30, every(2000)} << false << 0.0 << 0 << true << -1 << false;
        QTest::newRow("weigh-ins too close: one today will do")
            << Plan{30, every(2000), [](int b) { return b == 20 || b == 15 ? 80.0 : 0.0; }} << false << 0.0
            << 0 << false << 0 << false;
        QTest::newRow("one weigh-in today: one ten days on")
            << Plan{30, every(2000), [](int b) { return b == 0 ? 80.0 : 0.0; }} << false << 0.0 << 0 << false
            << -10 << false;
        QTest::newRow("weigh-ins before the 28 days do not count")
            << Plan{60, every(2000), [](int b) { return b == 40 || b == 29 ? 80.0 : 0.0; }} << false << 0.0
            << 0 << true << -1 << false;
        QTest::newRow("a week's range is too short")
            << Plan{7, every(2000), steady} << false << 0.0 << 8 << false << -10 << true;
    }
    void measured()
    {
        QFETCH(Plan, plan);
        QFETCH(bool, known);
        QFETCH(double, need);
        QFETCH(int, missingDays);
        QFETCH(bool, noWeighIns);
        QFETCH(int, weighInFrom);
        QFETCH(bool, rangeTooShort);
        const meals::MeasuredNeed m = meals::measureNeed(daysOf(plan));
        QCOMPARE(m.known, known);
        QCOMPARE(m.need, need);
        QCOMPARE(m.missingDays, missingDays);
        QCOMPARE(m.noWeighIns, noWeighIns);
        QCOMPARE(m.weighInFrom, weighInFrom == -1 ? QDate() : today.addDays(-weighInFrom));
        QCOMPARE(m.rangeTooShort, rangeTooShort);
        if (known) {
            QVERIFY(m.low <= m.need && m.need <= m.high);
            QVERIFY(m.entryDays >= 27);
        }
    }

    // The range comes from the spread: steady days weighed daily leave a narrow one; intake that varies,
    // weigh-ins off their line, or only two weigh-ins (whose line says little) widen it.
    void theRangeFollowsTheSpread()
    {
        const auto every = [](double kcal) { return [kcal](int) { return kcal; }; };
        const auto line = [](int b) { return 80 + 0.01 * b; };
        meals::MeasuredNeed m = meals::measureNeed(daysOf({30, every(2000), line}));
        QCOMPARE(m.need, 2080.0);
        // Half a kilogram's scatter over 29 daily weigh-ins: 2 × 0.5 / √2030 × 7,700 ≈ 170 kcal each way.
        QVERIFY(m.high - m.low >= 320 && m.high - m.low <= 360);
        m = meals::measureNeed(daysOf({30, [](int b) { return b % 2 ? 2400.0 : 1600.0; }, line}));
        // 400 kcal about the mean over 28 days adds a standard error of 78.
        QVERIFY(m.high - m.low >= 420 && m.high - m.low <= 480);
        m = meals::measureNeed(daysOf({30, every(2000), [](int b) { return 80 + (b % 2 ? 1.0 : -1.0); }}));
        QVERIFY(m.high - m.low > 600);
        m = meals::measureNeed(
            daysOf({30, every(2000), [](int b) { return b == 0 || b == 10 ? 80.0 : 0.0; }}));
        QVERIFY(m.high - m.low > 2000);
    }
};

QTEST_GUILESS_MAIN(TestMeasuredNeed)
#include "test_measured_need.moc"
