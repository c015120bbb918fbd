#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "support/scripted_dialogs.h"
#include "support/test_locale.h"
#include "window/tolvari_main_unit.h"

// Reads and sets the window's private state for tests.
struct TolvariMainFormProbe {
    static int language(const TTolvariMainForm& f) { return f.Language.number(); }
    static int gender(const TTolvariMainForm& f) { return f.Gender; }
    static int activityType(const TTolvariMainForm& f) { return f.ActivityType; }
    static int firstRun(const TTolvariMainForm& f) { return f.FirstRunOfProgram; }
    static double age(const TTolvariMainForm& f) { return f.Age; }
    static double weight(const TTolvariMainForm& f) { return f.Weight; }
    static double need(const TTolvariMainForm& f) { return f.CaloriesPerDayToMaintainWeight; }
    static bool modified(const TTolvariMainForm& f) { return f.ProductListModified; }
    static void setModified(TTolvariMainForm& f, bool m) { f.ProductListModified = m; }
    static const QString& fileName(const TTolvariMainForm& f) { return f.ProductListFileName; }
    static QStringList lowerNames(const TTolvariMainForm& f)
    {
        return f.LowerCaseProductNames.toStringList();
    }
    static bool editing(const TTolvariMainForm& f) { return f.EditingProduct; }
    static catalogue::NameIndex& names(TTolvariMainForm& f) { return f.LowerCaseProductNames; }
};
using Probe = TolvariMainFormProbe;

// Settings with the personal-data panel closed.
inline const QByteArray settledSettings = "first_run_of_program=0\n";
// The same with a need of exactly 2000 kcal: activity 9 keeps the stored need.
inline const QByteArray need2000Settings =
    "first_run_of_program=0\nactivity_type=9\ncalories_per_day_to_maintain_your_weight=2000\n";

// The texts of a grid's column, row after row.
inline QStringList columnOf(const TStringGrid* grid, int column = 0)
{
    QStringList cells;
    for (int r = 0; r < grid->rowCount(); ++r)
        cells << grid->cell(column, r);
    return cells;
}

// A folder with a fake executable "Tolvari" in it, so the window finds its settings and catalogues there.
class FormFixture {
public:
    enum class Show { No, Yes };

    FormFixture() { QVERIFY(dir.isValid()); }

    QString exePath() const { return dir.filePath("Tolvari"); }
    QString iniPath() const { return dir.filePath("Tolvari.ini"); }
    QString cataloguePath(const char* suffix) const
    {
        return dir.filePath(QString("Tolvari_%1.txt").arg(suffix));
    }

    void writeFile(const QString& path, const QByteArray& bytes) const
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readFile(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void writeSettings(const QByteArray& calories) const { writeFile(iniPath(), "[Calories]\n" + calories); }
    void writeCatalogue(const char* suffix, const QString& text) const
    {
        writeFile(cataloguePath(suffix), "\xEF\xBB\xBF" + text.toUtf8());
    }

    TTolvariMainForm& open()
    {
        form = std::make_unique<TTolvariMainForm>(platform::DataFolder::besideExecutable(exePath()), dialogs);
        return *form;
    }
    TTolvariMainForm& openShown()
    {
        open().show();
        if (!QTest::qWaitForWindowActive(form.get()))
            QTest::qFail("window not active", __FILE__, __LINE__);
        return *form;
    }
    // Writes the English catalogue and the settings, then opens the window: shown and active, or built only.
    TTolvariMainForm& open(const QString& englishCatalogue, const QByteArray& settings, Show show = Show::Yes)
    {
        writeCatalogue("en", englishCatalogue);
        writeSettings(settings);
        return show == Show::Yes ? openShown() : open();
    }

    // Closes as the user would; true when the window agreed to close.
    bool close() { return form->close(); }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<TTolvariMainForm> form;
};
