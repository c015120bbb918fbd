// Time from asking for the History window (Ctrl+H) the first time to its first paint, on a journal of ten
// years: what a user waits for.
//   bench_history CATALOGUE_FOLDER [weighed]   Prints milliseconds; "weighed": every day has a weigh-in.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "bench_support.h"
#include "history_window/history_window.h"
#include "window/main_window.h"

namespace {

QElapsedTimer sinceAsked;

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    QTemporaryDir dir;
    copyCatalogues(QString::fromLocal8Bit(argv[1]), dir);
    writeTenYearJournal(dir.path(), argc > 2 && qstrcmp(argv[2], "weighed") == 0);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SilentDialogs dialogs;
    MainWindow window(platform::DataFolder::besideExecutable(dir.filePath("Tolvari")), dialogs);
    window.show();
    PrintAtFirstPaint firstPaint(sinceAsked);
    QTimer::singleShot(200, &window, [&] {
        sinceAsked.start();
        window.findChild<QAction*>(QStringLiteral("MenuItemHistory"))
            ->trigger();  // makes the window; it paints once control returns to the loop
        if (auto* history = window.findChild<HistoryWindow*>())
            history->installEventFilter(&firstPaint);
    });
    return app.exec();
}
