/*
 * Turns the arguments into one action and its data in a single pass; help and refusal are settled
 * after the loop, since a later argument can still change the outcome.
 */
#include "app/command_line.h"

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine line;
    bool onlyFiles = false;
    for (const QString& argument : arguments) {
        // Returns at once, so it wins even over an earlier --help or refused argument; after "--"
        // it no longer counts as an option.
        if (!onlyFiles && (argument == u"--version" || argument == u"-v"))
            return {CommandLine::Action::Version, {}, {}};
        if (!onlyFiles && (argument == u"--help" || argument == u"-h"))
            line.action = CommandLine::Action::Help;
        else if (!onlyFiles && argument == u"--")
            onlyFiles = true;
        else if (!onlyFiles && argument.startsWith(u'-') && argument.size() > 1 &&
                 line.action == CommandLine::Action::Run)
            line = {CommandLine::Action::Refuse, {}, argument};
        else if (line.action == CommandLine::Action::Run)
            line.mealLists << argument;
    }
    if (line.action == CommandLine::Action::Help)
        return {CommandLine::Action::Help, {}, {}};
    if (line.action == CommandLine::Action::Refuse)
        line.mealLists.clear();
    return line;
}
