// Time from the start of the application to the first paint of the window, in-process: Tolvari's own with
// its default catalogues, with or without a journal of ten years of days.
//   bench_startup app|journal CATALOGUE_FOLDER
// Prints milliseconds.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_support.h"
#include "window/main_window.h"

namespace {

QElapsedTimer sinceMain;

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const bool withJournal = QByteArray(argv[1]) == "journal";
    const QString catalogues = QString::fromLocal8Bit(argv[2]);
    QTemporaryDir dir;  // the program's folder, made before the clock starts
    copyCatalogues(catalogues, dir);
    if (withJournal)
        writeTenYearJournal(dir.path());

    sinceMain.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SilentDialogs dialogs;
    MainWindow window(platform::DataFolder::besideExecutable(dir.filePath("Tolvari")), dialogs);
    PrintAtFirstPaint firstPaint(sinceMain);
    window.installEventFilter(&firstPaint);
    window.show();
    return app.exec();
}
