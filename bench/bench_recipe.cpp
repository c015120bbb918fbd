// A recipe of 30 ingredients saved into a catalogue of a million foods, against the catalogue's load, both
// in the same process: the window made on the catalogue, then Save as recipe… of 30 of its foods spread
// over the file, answered at once. In-process, offscreen.
//   bench_recipe CATALOGUE        Prints the two in milliseconds: the recipe, then the load.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_support.h"
#include "window/catalogue_pane.h"
#include "window/main_window.h"

namespace {

class AnsweringDialogs : public SilentDialogs {
public:
    std::optional<RecipeAnswer> editRecipe(const RecipeForm& form) override
    {
        return RecipeAnswer{QStringLiteral("Thirty-fold stew"), form.cookedGrams};
    }
};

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
    AnsweringDialogs dialogs;
    QElapsedTimer clock;
    clock.start();
    MainWindow window(platform::DataFolder::besideExecutable(dir.filePath("Tolvari")), dialogs);
    const double load = double(clock.nsecsElapsed()) / 1e6;

    const catalogue::Names names = window.cataloguePane().names();
    const int rows = names.size();
    if (rows < 30)
        return 1;
    std::vector<meals::Row> ingredients;
    for (int i = 0; i < 30; ++i) {
        const int row = int(qint64(rows - 1) * i / 29);
        ingredients.push_back({names.at(row), "100 g", "100", "100", "100"});  // found in any letter case
    }
    clock.restart();
    window.cataloguePane().newRecipe(ingredients);
    const double recipe = double(clock.nsecsElapsed()) / 1e6;
    std::printf("%.2f %.2f\n", recipe, load);
    return 0;
}
