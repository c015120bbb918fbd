// A new page of the catalogue's grid, as a key of the search shows it when the first match is elsewhere:
// the window made on a catalogue of a million foods, then the name of a food far away searched for and what
// that changed painted at once (the grid's rows, header and scroll bar, and the search edit), again and
// again. In-process, offscreen.
//   bench_grid_page CATALOGUE        Prints milliseconds per page painted, the search's own time left out:
//                                    the time, then the window's thread's own.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

#include "bench_support.h"
#include "catalogue/catalogue.h"
#include "widgets/controls.h"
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
    auto* search = window.findChild<widgets::Edit*>(QStringLiteral("SearchEdit"));
    if (!grid || !search || grid->rowCount() < 1000)
        return 1;

    constexpr int pages = 400;
    const int rows = grid->rowCount();
    QStringList names;
    for (int page = 0; page < pages; ++page)  // a prime's stride apart: spread over the whole file
        names << grid->cell(catalogue::Name, int((qint64(page) * 7919 * 127) % rows));
    QElapsedTimer clock;
    qint64 paintNs = 0;
    double paintThreadMs = 0;
    int moved = 0;
    for (const QString& name : names) {
        const int was = grid->selected();
        search->setText(name);
        moved += grid->selected() != was;
        const double before = threadMs();
        clock.start();
        grid->repaint();
        paintNs += clock.nsecsElapsed();
        paintThreadMs += threadMs() - before;
    }
    if (moved < pages * 9 / 10)
        return 1;  // the search did not move the grid
    std::printf("%.3f %.3f\n", double(paintNs) / 1e6 / pages, paintThreadMs / pages);
    return 0;
}
