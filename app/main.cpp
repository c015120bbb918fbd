#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "app/command_line.h"
#include "app/paint_probe.h"
#include "app/single_instance.h"
#include "app/window_icon.h"
#include "backup/backups.h"
#include "catalogue/catalogue.h"
#include "localisation/texts.h"
#include "platform/error.h"
#include "platform/event_scope.h"
#include "platform/memory.h"
#include "platform/termination.h"
#include "widgets/accessibility.h"
#include "window/main_window.h"

namespace {

// Before the settings are read, the system's language is the user's best guess.
localisation::Language systemLanguage()
{
    switch (QLocale::system().language()) {
        case QLocale::Russian:
            return localisation::russian;
        case QLocale::Lithuanian:
            return localisation::lithuanian;
        default:
            return localisation::english;
    }
}

// A session that ends (a termination signal, a logout) does not wait for an answer: every box that is open
// is dismissed as Escape would, then the window closes and saves. A box shown by what a dismissed one let run
// goes the same way.
void endSession(MainWindow& window)
{
    QWidget* box = QApplication::activePopupWidget();
    if (!box)
        box = QApplication::activeModalWidget();
    if (box) {
        if (auto* dialog = qobject_cast<QDialog*>(box))
            dialog->reject();
        else
            box->close();
        // The box's own loop returns first, and whatever called it goes on.
        QTimer::singleShot(50, &window, [&window] { endSession(window); });
        return;
    }
    window.closeForEnd();
}

// Files handed over by a later start are loaded as Load loads them, once no box waits for an answer here.
void loadHandedOver(MainWindow& window, const QStringList& files)
{
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        QTimer::singleShot(200, &window, [&window, files] { loadHandedOver(window, files); });
        return;
    }
    for (const QString& file : files)
        platform::events::invoke([&] { window.loadMealList(file); });
}

void bringToFront(QWidget& window)
{
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

}  // namespace

int main(int argc, char* argv[])
{
    // Answered before Qt starts, so that they work without a display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CommandLine line = parseCommandLine(arguments);
    switch (line.action) {
        case CommandLine::Action::Version:
            print(stdout, QStringLiteral("Tolvari " TOLVARI_VERSION "\n"));
            return 0;
        case CommandLine::Action::Help:
            print(stdout, localisation::commandLineHelp.in(systemLanguage()));
            return 0;
        case CommandLine::Action::Refuse:
            print(stderr, localisation::commandLineRefused.in(systemLanguage()).arg(line.refused));
            return 2;
        case CommandLine::Action::Run:
            break;
    }

    platform::giveLargeBuffersBack();
    // An answer to a key reaches the screen as soon as it is drawn; Qt would otherwise hold each repaint
    // back a few milliseconds to gather more events, which only animations gain from.
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    // Qt does not get to act on the command line.
    int qtArgc = std::min(argc, 1);
    QApplication application(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvari"));
    QApplication::setApplicationVersion(QStringLiteral(TOLVARI_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.tolvari.Tolvari"));
    const WindowIconLoader icon(QStringLiteral(":/tolvari/tolvari.png"));
    // Before any window exists: screen readers learn of each widget once, when it is made.
    widgets::installAccessibility(MainWindow::staticMetaObject.className());
    widgets::QtDialogs dialogs;

    QStringList suffixes;
    for (localisation::Language language :
         {localisation::english, localisation::russian, localisation::lithuanian})
        suffixes << catalogue::fileSuffix(language);
    const platform::DataFolderChoice files = platform::chooseDataFolder(
        QCoreApplication::applicationFilePath(),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), suffixes);
    SingleInstance instance(files.place);
    switch (instance.start(line.mealLists)) {
        case SingleInstance::Start::First:
            break;
        case SingleInstance::Start::HandedOver:
            return 0;
        case SingleInstance::Start::NoAnswer:
            dialogs.showError(localisation::otherProgramDoesNotAnswer.in(systemLanguage())
                                  .arg(QDir::toNativeSeparators(files.place.folder),
                                       QDir::toNativeSeparators(instance.lockFile())));
            return 1;
    }
    if (!files.folderNotMade.isEmpty())
        dialogs.showError(localisation::dataFolderNotMade.in(systemLanguage()).arg(files.folderNotMade));
    for (const QString& catalogue : files.catalogueNotCopied)
        dialogs.showError(localisation::catalogueNotCopied.in(systemLanguage()).arg(catalogue));
    // The first start of a day keeps the files as the last day left them; held by this program alone now.
    const backup::DataFiles data(files.place.folder, QFileInfo(files.place.fileBase).fileName());
    if (files.folderNotMade.isEmpty()) {
        try {
            backup::Backups(data).makeDaily(QDate::currentDate());
        } catch (const platform::Error& e) {
            dialogs.showError(localisation::dailyBackupFailed.in(systemLanguage()).arg(e.message()));
        }
    }

    // A restore or an import of all data closes the window, which then opens on the new files.
    for (bool open = true; open;) {
        try {
            MainWindow window(files.place, dialogs);
            dialogs.setParent(&window);
            const std::unique_ptr<PaintProbe> probe = PaintProbe::fromEnvironment();  // for the benchmarks
            if (probe) {
                // The controls the benchmarks aim at, by the names they know them by.
                const auto control = [&window](const char* name) {
                    return window.findChild<QWidget*>(QLatin1String(name));
                };
                auto* grid = window.findChild<QAbstractItemView*>(QStringLiteral("ProductStringGrid"));
                probe->watch(window, *grid, {grid, control("SearchEdit"), control("LanguageComboBox")});
            }
            const platform::TerminationRequests terminations([&window] { endSession(window); });
            instance.onHandedOver([&window](const QStringList& handed) {
                bringToFront(window);
                loadHandedOver(window, handed);
            });
            window.show();
            for (const QString& mealList : std::exchange(line.mealLists, {}))
                platform::events::invoke([&] { window.loadMealList(mealList); });
            application.exec();
            instance.onHandedOver(nullptr);
            dialogs.setParent(nullptr);
            // A session that ends while the window opens again ends the program.
            open = window.reopenRequested() && !window.endRequested();
        } catch (...) {
            instance.onHandedOver(nullptr);
            // An error during start-up ends the program after the user has seen it.
            dialogs.setParent(nullptr);
            dialogs.showError(platform::events::messageOf(std::current_exception()));
            open = false;
        }
    }
    return 0;
}
