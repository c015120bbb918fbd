#include "app/window_icon.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QWidget>

IconAfterFirstPaint::IconAfterFirstPaint(QString file) : file_(std::move(file))
{
    QCoreApplication::instance()->installEventFilter(this);
}

IconAfterFirstPaint::~IconAfterFirstPaint()
{
    if (watching_)
        QCoreApplication::instance()->removeEventFilter(this);
}

bool IconAfterFirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint || !watched->isWidgetType() ||
        !static_cast<QWidget*>(watched)->isWindow())
        return false;
    QCoreApplication::instance()->removeEventFilter(this);
    watching_ = false;
    // The rows of a grid come in a later pass of the same start, after its delayed layout; a call posted
    // when the loop would wait runs after them, and wakes the loop at once.
    connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
        [this] {
            QMetaObject::invokeMethod(
                this, [file = file_] { QApplication::setWindowIcon(QIcon(file)); }, Qt::QueuedConnection);
        },
        Qt::SingleShotConnection);
    return false;
}
