#include "app/HelpRunner.h"

int HelpRunner::s_count = 0;
QString HelpRunner::s_lastPath;

// Stand-in until the help book and the menus' help command.
void HelpRunner::OpenHelpMachO(const QString &path, const QString &)
{
    ++s_count;
    s_lastPath = path;
}

// Stand-in until the help book (tests read the count meanwhile).
int HelpRunner::openCount()
{
    return s_count;
}

// Stand-in until the help book (tests read the page meanwhile).
QString HelpRunner::lastPath()
{
    return s_lastPath;
}
