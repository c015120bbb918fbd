#include <QApplication>
#include <QIcon>

#include "app/tolvari_main_unit.h"
#include "platform/event_scope.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvari"));
    QApplication::setApplicationVersion(QStringLiteral(TOLVARI_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tolvari/tolvari.png")));
    platform::QtDialogs dialogs;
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
