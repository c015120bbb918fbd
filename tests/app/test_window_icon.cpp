/*
 * Saves a red 16 by 16 PNG and checks that a loader destroyed at once leaves the application icon
 * null, while one kept alive sets it once events run.
 */
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "app/window_icon.h"

class TestWindowIcon : public QObject {
    Q_OBJECT
private slots:
    void comesFromItsThreadWithoutAWindow()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("icon.png"));
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(file));

        // A loader gone before its call could run leaves nothing behind, and sets nothing.
        {
            const WindowIconLoader gone(file);
        }
        QCoreApplication::processEvents();
        QVERIFY(QApplication::windowIcon().isNull());

        const WindowIconLoader icon(file);
        // QTRY_VERIFY keeps running the event loop until the icon arrives, so icon must stay in
        // scope.
        QTRY_VERIFY(!QApplication::windowIcon().isNull());
        QCOMPARE(QApplication::windowIcon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    }
};

QTEST_MAIN(TestWindowIcon)
#include "test_window_icon.moc"
