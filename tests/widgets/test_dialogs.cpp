#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <memory>
#include <stdexcept>
#include <thread>

#include "widgets/dialogs.h"

using namespace std::chrono_literals;

// The progress box of long work: it runs the work on a thread of its own and stays until the work has ended.
class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void workRunsToItsEnd()
    {
        QWidget window;
        window.show();
        widgets::QtDialogs dialogs(&window);
        qint64 seen = 0;
        const bool completed = dialogs.runWithProgress(
            "Working…", [&](const widgets::Dialogs::Progress& progress, const std::atomic_bool&) {
                for (qint64 i = 1; i <= 10; ++i) {
                    progress(i, 10);
                    seen = i;
                    std::this_thread::sleep_for(5ms);
                }
            });
        QVERIFY(completed);
        QCOMPARE(seen, qint64(10));
        QVERIFY(!QApplication::activeModalWidget());
    }

    void anErrorOfTheWorkLeavesThroughTheCaller()
    {
        widgets::QtDialogs dialogs;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, dialogs.runWithProgress("Working…", [](auto&, auto&) {
            throw std::runtime_error("disk gone");
        }));
    }

    // Escape asks the work to stop; the box, and with it the block on the window, stays until it has.
    void cancelWaitsForTheWork()
    {
        QWidget window;
        window.show();
        widgets::QtDialogs dialogs(&window);
        bool blockedAfterEscape = false;
        QTimer::singleShot(100ms, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            QTest::keyClick(box, Qt::Key_Escape);
            QTimer::singleShot(50ms,
                               [&, box] { blockedAfterEscape = QApplication::activeModalWidget() == box; });
        });
        std::atomic_bool stopping{false};
        const bool completed = dialogs.runWithProgress(
            "Working…", [&](const widgets::Dialogs::Progress&, const std::atomic_bool& cancel) {
                while (!cancel)
                    std::this_thread::sleep_for(1ms);
                stopping = true;
                std::this_thread::sleep_for(200ms);  // what is under way is finished first
            });
        QVERIFY(!completed);
        QVERIFY(stopping);
        QVERIFY(blockedAfterEscape);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Work that does not stop (a read the system does not return from) does not keep the window blocked:
    // a second after Cancel the box goes and the call returns; the work ends on its own later.
    void workThatHangsIsLeftAfterCancel()
    {
        QWidget window;
        window.show();
        widgets::QtDialogs dialogs(&window);
        QTimer::singleShot(100ms, [&] {
            if (QWidget* box = QApplication::activeModalWidget())
                QTest::keyClick(box, Qt::Key_Escape);
        });
        struct Hang {
            std::atomic_bool release{false};
            std::atomic_bool ended{false};
        };
        const auto hang = std::make_shared<Hang>();
        QElapsedTimer took;
        took.start();
        const bool completed = dialogs.runWithProgress(
            "Working…", [hang](const widgets::Dialogs::Progress&, const std::atomic_bool&) {
                while (!hang->release)
                    std::this_thread::sleep_for(1ms);
                hang->ended = true;
            });
        QVERIFY(!completed);
        QVERIFY2(took.elapsed() < 5000, qPrintable(QString::number(took.elapsed())));
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!hang->ended);
        hang->release = true;
        QTRY_VERIFY(hang->ended);
    }
};

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
