// Times the catalogue as the window uses it, on a catalogue file given on the command line:
//   bench_catalogue FILE LANGUAGE(1-3) load|search|save|memory [RUNS]
// Prints the median time in milliseconds (or, for memory, the peak resident size in MiB).

#include <sys/resource.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/tolvari_main_unit.h"
#include "bench_support.h"

// Runs one timed task against a real main form set up in a temporary folder. main links the given
// catalogue into that folder, writes the settings beside it, then builds the form, which reads
// both. The load, search and save tasks go through medianMs, while memory reads the process's own
// usage. The struct here lets the save task raise the form's modified flag.
struct TolvariMainFormProbe {
    static void setModified(TTolvariMainForm& f) { f.ProductListModified = true; }
};

namespace {

template <class F>
double medianMs(int runs, F&& f)
{
    // Sorting puts the median at index size / 2; an even count takes the upper middle, so 4 runs
    // give the third smallest.
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    // Must precede QApplication, which picks its platform plugin while being constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 4)
        return 2;
    const QString source = QString::fromLocal8Bit(argv[1]);
    const int language = std::atoi(argv[2]);
    const QString task = QString::fromLatin1(argv[3]);
    const int runs = argc > 4 ? std::atoi(argv[4]) : 5;
    static const char* suffixes[] = {"en", "ru", "lt"};

    QTemporaryDir dir;
    // Language 2 takes suffixes[1], giving Tolvari_ru.txt.
    const QString catalogue = dir.filePath(QString("Tolvari_%1.txt").arg(suffixes[language - 1]));
    QFile::link(source, catalogue);
    {
        // The enclosing block closes the file, flushing the settings to disk before the form is
        // built.
        QFile settings(dir.filePath("Tolvari.ini"));
        settings.open(QIODevice::WriteOnly);
        settings.write(QString("[Calories]\nfirst_run_of_program=0\nlanguage=%1\n").arg(language).toLatin1());
    }
    SilentDialogs dialogs;
    TTolvariMainForm form(platform::DataFolder::besideExecutable(dir.filePath("Tolvari")),
                          dialogs);  // loads the catalogue once

    double result = 0;
    if (task == "load") {
        result = medianMs(runs, [&] { form.LoadProductListTable(); });
    } else if (task == "search") {
        // Each run sets the text twice, so the median is halved: 6 ms for the pair reports 3 ms
        // per change.
        result = medianMs(runs,
                          [&] {
                              form.SearchEdit->setText(
                                  QStringLiteral("zzqx"));  // matches nothing: every name is tested
                              form.SearchEdit->setText(QString());
                          }) /
                 2;
    } else if (task == "save") {
        // Removes only the link; the source file stays, and the saves no longer reach it through
        // this path.
        QFile::remove(catalogue);
        result = medianMs(runs, [&] {
            TolvariMainFormProbe::setModified(form);
            form.SaveProductListTable();
        });
    } else if (task == "memory") {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // Linux gives ru_maxrss in KiB, hence 1024 for MiB.
        result = double(usage.ru_maxrss) / 1024;
    }
    std::printf("%.1f\n", result);
    return 0;
}
