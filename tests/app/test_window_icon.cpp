#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "app/window_icon.h"

namespace {

// Notes whether the application had an icon when the window was first painted.
class FirstPaint : public QWidget {
public:
    bool painted = false;
    bool hadIcon = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!std::exchange(painted, true))
            hadIcon = !QApplication::windowIcon().isNull();
    }
};

}  // namespace

class TestWindowIcon : public QObject {
    Q_OBJECT
private slots:
    void comesOnceTheFirstWindowIsPainted()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("icon.png"));
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(file));

        const IconAfterFirstPaint icon(file);
        FirstPaint window;
        window.resize(100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.painted);
        QVERIFY(!window.hadIcon);
        // The loop of the program, which waits when it has nothing to do; QTest's waits never do.
        QEventLoop loop;
        QTimer look;
        connect(&look, &QTimer::timeout, &loop, [&loop] {
            if (!QApplication::windowIcon().isNull())
                loop.quit();
        });
        look.start(10);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        QVERIFY(!QApplication::windowIcon().isNull());
        QCOMPARE(QApplication::windowIcon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
        QVERIFY(!window.windowIcon().isNull());
    }
};

QTEST_MAIN(TestWindowIcon)
#include "test_window_icon.moc"
