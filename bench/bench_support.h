#pragma once

#include <QTemporaryDir>

#include <unistd.h>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <cstdio>
#include <vector>

#include "meals/journal.h"
#include "platform/text_file.h"
#include "widgets/dialogs.h"

// Dialogs that answer nothing and show nothing: benchmarks must never wait for a person.
class SilentDialogs : public widgets::Dialogs {
public:
    void showMessage(const QString&) override {}
    bool confirm(const QString&, Preset) override { return false; }
    void showError(const QString&) override {}
    std::optional<QString> openFileName(const QString&) override { return std::nullopt; }
    std::optional<QString> saveFileName(const QString&) override { return std::nullopt; }
    std::optional<int> chooseItem(const QString&, const QStringList&) override { return std::nullopt; }
    std::optional<RecipeAnswer> editRecipe(const RecipeForm&) override { return std::nullopt; }
    std::optional<WeightAnswer> askWeight(const WeightForm&) override { return std::nullopt; }
    bool runWithProgress(const QString&, const Work& work) override
    {
        const std::atomic_bool cancel{false};
        work([](qint64, qint64) {}, cancel);
        return true;
    }
};

// The three catalogues of a folder (the defaults in data/) copied into the program's folder.
inline void copyCatalogues(const QString& from, const QTemporaryDir& to)
{
    for (const char* suffix : {"en", "ru", "lt"}) {
        const QString name = QString("Tolvari_%1.txt").arg(suffix);
        QFile::copy(from + '/' + name, to.filePath(name));
    }
}

// A journal of ten years of days, ten rows each, today among them, in folder/journal, each day weighed
// when asked; on disk before the clock starts.
inline void writeTenYearJournal(const QString& folder, bool weighed = false)
{
    const meals::Journal journal(folder + QStringLiteral("/journal"));
    std::vector<meals::Row> rows;
    for (int i = 0; i < 10; ++i)
        rows.push_back({QString("Food %1").arg(i), "150 g", "120", "150", "180"});
    QDir().mkpath(journal.folder());
    QStringList summary;
    for (int d = 0; d < 3650; ++d) {
        const QDate day = QDate::currentDate().addDays(-d);
        meals::saveList(journal.dayFile(day), rows);
        summary << day.toString("yyyy-MM-dd") + QStringLiteral(";2000;%1;1800;10;").arg(70 + d % 7 * 0.1) +
                       (weighed ? QStringLiteral("%1;").arg(80 - d / 365.0 + d % 5 * 0.2) : QString());
    }
    platform::saveLines(journal.summaryFile(), summary);
    ::sync();
}

// Prints the milliseconds on the clock at the first paint of the widget it watches, then ends the program.
class PrintAtFirstPaint : public QObject {
public:
    explicit PrintAtFirstPaint(const QElapsedTimer& clock) : clock_(clock) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            std::printf("%.1f\n", double(clock_.nsecsElapsed()) / 1e6);
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        }
        return false;
    }

private:
    const QElapsedTimer& clock_;
    bool done_ = false;
};
