// Time from the Down arrow in the quick search to the painted list of the foods eaten often, the first time
// in a session, a second and a half after the start, on a journal of ten years; and, in the same process, a
// bare edit's key to its paint, the least a key can cost on this display. In-process, offscreen.
//   bench_usual_foods CATALOGUE_FOLDER        Prints the two in milliseconds: ours, then the bare edit's.

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_support.h"
#include "window/main_window.h"

namespace {

// The milliseconds from a key sent to the widget until the watched one paints.
double keyToPaint(QWidget* to, int key, const QString& text, QWidget* painted)
{
    struct Watch : QObject {
        bool seen = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            seen = seen || event->type() == QEvent::Paint;
            return false;
        }
    } watch;
    painted->installEventFilter(&watch);
    QElapsedTimer clock;
    clock.start();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &release);
    while (!watch.seen && clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    painted->removeEventFilter(&watch);
    return double(clock.nsecsElapsed()) / 1e6;
}

void settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    QTemporaryDir dir;
    copyCatalogues(QString::fromLocal8Bit(argv[1]), dir);
    writeTenYearJournal(dir.path());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SilentDialogs dialogs;
    MainWindow window(platform::DataFolder::besideExecutable(dir.filePath("Tolvari")), dialogs);
    window.show();
    auto* search = window.findChild<QLineEdit*>(QStringLiteral("SearchEdit"));
    auto* list = window.findChild<QListWidget*>(QStringLiteral("UsualFoodsList"));
    if (!search || !list)
        return 1;
    search->setFocus();
    settle(1500);  // a user's first Down comes after the start has settled, and the days were read
    const double ours = keyToPaint(search, Qt::Key_Down, QString(), list->viewport());
    if (!list->isVisible() || list->count() == 0)
        return 1;
    list->close();

    QWidget bare;
    bare.resize(400, 60);
    auto* edit = new QLineEdit(&bare);
    edit->setGeometry(8, 8, 377, 25);
    bare.show();
    edit->setFocus();
    settle(300);
    const double reference = keyToPaint(edit, Qt::Key_A, QStringLiteral("a"), edit);
    std::printf("%.2f %.2f\n", ours, reference);
    return 0;
}
