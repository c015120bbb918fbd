#include "app/paint_probe.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <cerrno>
#include <cstdio>

namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

}  // namespace

std::unique_ptr<PaintProbe> PaintProbe::fromEnvironment()
{
    bool ok = false;
    const int fd = qEnvironmentVariableIntValue("TOLVARI_PAINT_PROBE_FD", &ok);
    if (!ok || fd < 0)
        return nullptr;
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY)
        return nullptr;
    // A driver that stops reading must not stall the window, and programs started from it get no copy.
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    return std::unique_ptr<PaintProbe>(new PaintProbe(fd));
}

PaintProbe::PaintProbe(int fd) : fd_(fd) {}

PaintProbe::~PaintProbe()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void PaintProbe::watch(QWidget& window, QAbstractItemView& grid, std::initializer_list<QWidget*> controls)
{
    window_ = &window;
    grid_ = &grid;
    for (QWidget* control : controls)
        controls_.emplace_back(control);
    window.installEventFilter(this);
    grid.viewport()->installEventFilter(this);
    qApp->installEventFilter(this);
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance()) {
        connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, [this] { writeStamped("idle"); });
        connect(loop, &QAbstractEventDispatcher::awake, this, [this] { writeStamped("awake"); });
    }
}

bool PaintProbe::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Paint && grid_ && watched == grid_->viewport()) {
        // The backing store is flushed after the paint events of an update; a queued call runs after it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!grid_)
                    return;
                writeControls();
                write(QByteArray("paint ") +
                      QByteArray::number(grid_->model() ? grid_->model()->rowCount() : 0) + ' ' +
                      QByteArray::number(monotonicNs()) + '\n');
            },
            Qt::QueuedConnection);
    } else if (type == QEvent::UpdateRequest) {
        // Qt holds a repaint back a few milliseconds after it is asked for; the driver waits for it.
        QMetaObject::invokeMethod(
            this, [this] { writeStamped("update"); }, Qt::QueuedConnection);
    } else if ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress) && watched->isWindowType()) {
        // A window gets the input before its widgets do, so each press is one line.
        writeStamped(type == QEvent::KeyPress ? "input key" : "input button");
    } else if (watched == window_ && type == QEvent::Close) {
        closing_ = true;
        writeStamped("close");
    } else if (watched == window_ && type == QEvent::Hide && closing_) {
        closing_ = false;
        writeStamped("closed");
    }
    return false;
}

void PaintProbe::writeControls()
{
    if (controlsWritten_)
        return;
    controlsWritten_ = true;
    for (const QPointer<QWidget>& control : controls_) {
        if (!control)
            continue;
        const QPoint at = control->mapToGlobal(QPoint(0, 0));
        char line[256];
        std::snprintf(line, sizeof line, "control %s %d %d %d %d\n",
                      control->objectName().toUtf8().constData(), at.x(), at.y(), control->width(),
                      control->height());
        write(line);
    }
}

void PaintProbe::writeStamped(const char* what)
{
    char line[64];
    std::snprintf(line, sizeof line, "%s %lld\n", what, monotonicNs());
    write(line);
}

void PaintProbe::write(const QByteArray& line)
{
    // Lines are far below the pipe's atomic size; a full pipe drops the line rather than wait.
    while (::write(fd_, line.constData(), size_t(line.size())) < 0 && errno == EINTR) {
    }
}
