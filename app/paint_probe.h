#pragma once

#include <QObject>
#include <QPointer>
#include <initializer_list>
#include <memory>
#include <vector>

class QAbstractItemView;
class QWidget;

// What a benchmark driving the program from outside cannot see for itself: when a grid's rows reached the
// screen, when the program is idle, where to click. Off unless TOLVARI_PAINT_PROBE_FD names an inherited
// file descriptor open for writing; then it writes lines, each with CLOCK_MONOTONIC nanoseconds:
//   control NAME X Y W H   the screen geometry of each named control, once, before the first paint line
//   paint ROWS NS          a repaint of the grid's viewport, written after that update was flushed
//   update NS              a window's pending repaint done and flushed
//   input key|button NS    a key or mouse button pressed in one of the program's windows
//   idle NS / awake NS     the event loop is about to wait / has woken
//   close NS / closed NS   the window was asked to close / closed, the save at close done in between
class PaintProbe : public QObject {
public:
    static std::unique_ptr<PaintProbe> fromEnvironment();
    ~PaintProbe() override;

    void watch(QWidget& window, QAbstractItemView& grid, std::initializer_list<QWidget*> controls = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PaintProbe(int fd);
    void write(const QByteArray& line);
    void writeStamped(const char* what);
    void writeControls();

    int fd_;
    QPointer<QWidget> window_;
    QPointer<QAbstractItemView> grid_;
    std::vector<QPointer<QWidget>> controls_;
    bool controlsWritten_ = false;
    bool closing_ = false;
};
