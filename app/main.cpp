#include <QApplication>
#include <QIcon>
#include <algorithm>

#include "app/tolvari_main_unit.h"
#include "platform/event_scope.h"

int main(int argc, char* argv[])
{
    // The program reads no command line: Qt does not get to act on one either.
    int qtArgc = std::min(argc, 1);
    QApplication application(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvari"));
    QApplication::setApplicationVersion(QStringLiteral(TOLVARI_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tolvari/tolvari.png")));
    widgets::QtDialogs dialogs;
    try {
        TTolvariMainForm window(QCoreApplication::applicationFilePath(), dialogs);
        dialogs.setParent(&window);
        window.show();
        application.exec();
    } catch (...) {
        // An error during start-up ends the program after the user has seen it.
        dialogs.setParent(nullptr);
        dialogs.showError(platform::events::messageOf(std::current_exception()));
    }
    return 0;
}
