#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for. The window itself takes no options: these serve the desktop, which
// opens a meal list file by naming it, and scripts, which ask for the version.
struct CommandLine {
    enum class Action { Run, Help, Version, Refuse };
    Action action = Action::Run;
    QStringList mealLists;  // to load at start, in order, as the Load menu loads a chosen file
    QString refused;        // the argument that was not understood
};

// arguments without the program's own name. --version and --help win over anything else given with them.
CommandLine parseCommandLine(const QStringList& arguments);
