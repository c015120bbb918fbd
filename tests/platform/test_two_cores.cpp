#include <QTest>
#include <atomic>
#include <stdexcept>
#include <thread>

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
};

QTEST_GUILESS_MAIN(TestTwoCores)
#include "test_two_cores.moc"
