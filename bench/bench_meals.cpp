// Adding a meal row to a long meal list: the totals are one pass over the list.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

#include "bench_support.h"
#include "window/main_window.h"

static void AddMealRowTo10kList(benchmark::State& state)
{
    QTemporaryDir dir;
    {
        QFile catalogue(dir.filePath("Tolvari_en.txt"));
        catalogue.open(QIODevice::WriteOnly);
        catalogue.write(
            "\xEF\xBB\xBF"
            "Apple;52;0.3;0.2;13.8;");
        QFile settings(dir.filePath("Tolvari.ini"));
        settings.open(QIODevice::WriteOnly);
        settings.write("[Calories]\nfirst_run_of_program=0\n");
    }
    SilentDialogs dialogs;
    MainWindow form(platform::DataFolder::besideExecutable(dir.filePath("Tolvari")), dialogs);
    // The controls by their names, as a user meets them.
    auto* list = form.findChild<widgets::StringGrid*>(QStringLiteral("SelectedProductsListStringGrid"));
    auto* grams = form.findChild<widgets::Edit*>(QStringLiteral("ProductGEdit"));
    auto* add = form.findChild<QPushButton*>(QStringLiteral("AddProductButton"));
    const int rows = int(state.range(0));
    list->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        list->setCell(0, r, QStringLiteral("Apple"));
        list->setCell(1, r, QStringLiteral("100 g"));
        list->setCell(2, r, QStringLiteral("52"));
        list->setCell(3, r, QStringLiteral("100"));
        list->setCell(4, r, QStringLiteral("52"));
    }
    form.findChild<widgets::StringGrid*>(QStringLiteral("ProductStringGrid"))->setSelected(0);
    // Each entry weighs another amount, so the day written differs from the one written before: a write
    // that would change nothing is skipped, and this times the write an entry makes.
    int grams100 = 0;
    for (auto _ : state) {
        grams->setText(QString::number(100 + grams100++ % 800));
        add->click();
        state.PauseTiming();
        list->setRowCount(rows);
        state.ResumeTiming();
    }
}
BENCHMARK(AddMealRowTo10kList)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
