// A new page of the catalogue's grid, as a key of the search shows it when the first match is elsewhere:
// the window made on a catalogue of a million foods, then a row far away selected and the grid (its rows,
// its header and its scroll bar) painted, again and again. In-process, offscreen.
//   bench_grid_page CATALOGUE        Prints milliseconds per page: the time, then the window's thread's own.

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

#include "bench_support.h"
#include "widgets/string_grid.h"
#include "window/main_window.h"

namespace {

// The thread's own time: the paint's helpers on other threads and the waits for them are not in it.
double threadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    QTemporaryDir dir;
    if (!QFile::copy(QString::fromLocal8Bit(argv[1]), dir.filePath("Tolvari_en.txt")))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SilentDialogs dialogs;
    MainWindow window(platform::DataFolder::besideExecutable(dir.filePath("Tolvari")), dialogs);
    window.show();
    QApplication::processEvents();
    auto* grid = window.findChild<widgets::StringGrid*>(QStringLiteral("ProductStringGrid"));
    if (!grid || grid->rowCount() < 1000)
        return 1;

    constexpr int pages = 400;
    const int rows = grid->rowCount();
    QElapsedTimer clock;
    clock.start();
    const double before = threadMs();
    for (int page = 0; page < pages; ++page) {
        // A row a prime's stride away each time: never the page before, and spread over the whole file.
        grid->setSelected(int((qint64(page) * 7919 * 127) % rows));
        grid->repaint();
    }
    std::printf("%.3f %.3f\n", double(clock.nsecsElapsed()) / 1e6 / pages, (threadMs() - before) / pages);
    return 0;
}
