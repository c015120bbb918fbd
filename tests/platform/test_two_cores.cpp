/*
 * Tests the helpers that run work on several threads and wait for it. Two promises are checked:
 * the pieces really run at the same time, and an exception reaches the caller only after all
 * pieces have ended. The first is checked by pieces that wait for one another, so a helper that
 * ran them in turn would hang the test instead of failing it.
 */
#include <QTest>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/two_cores.h"

class TestTwoCores : public QObject {
    Q_OBJECT
private slots:
    void bothHalvesRunAtOnce()
    {
        // Each half waits for the other to have started: run one after the other, they would never end.
        std::atomic<int> started = 0;
        const auto half = [&] {
            ++started;
            while (started < 2)
                std::this_thread::yield();
        };
        platform::onTwoCores(half, half);
        QCOMPARE(started.load(), 2);
    }

    void errorsComeOutAfterBothHaveEnded()
    {
        std::atomic<bool> otherEnded = false;
        // Still asleep when the other half throws. A call that passed the error on without waiting
        // would find otherEnded false. Both orders are tried, since either half may be the one
        // that fails.
        const auto slowly = [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            otherEnded = true;
        };
        const auto failing = [] { throw std::runtime_error("failed"); };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, platform::onTwoCores(failing, slowly));
        QVERIFY(otherEnded);
        otherEnded = false;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, platform::onTwoCores(slowly, failing));
        QVERIFY(otherEnded);
    }

    // Every index at once, each exactly once; the error of the lowest index comes out after all ended.
    void onCoresRunsEveryIndexAtOnce()
    {
        for (const int count : {1, 3, 8}) {
            std::atomic<int> started = 0;
            // Atomics cannot be copied or moved, so the vector gets its full size at once; the
            // counters start at zero.
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
            platform::onCores(count, [&](int index) {
                ++runs[std::size_t(index)];
                ++started;
                // Needs count threads at the same time, even on a machine with fewer cores.
                while (started < count)
                    std::this_thread::yield();
            });
            for (const std::atomic<int>& run : runs)
                QCOMPARE(run.load(), 1);
        }
        std::atomic<int> ended = 0;
        try {
            platform::onCores(4, [&](int index) {
                // The sleeps are 40, 30, 20 and 10 ms, so index 3 fails before index 2. The error
                // must still be that of 2: the lowest index counts, not the first to fail.
                std::this_thread::sleep_for(std::chrono::milliseconds(10 * (4 - index)));
                ++ended;
                if (index >= 2)
                    throw std::runtime_error(std::to_string(index));
            });
            QFAIL("no error came out");
        } catch (const std::runtime_error& error) {
            QCOMPARE(std::string(error.what()), std::string("2"));
        }
        QCOMPARE(ended.load(), 4);
    }
};

QTEST_GUILESS_MAIN(TestTwoCores)
#include "test_two_cores.moc"
