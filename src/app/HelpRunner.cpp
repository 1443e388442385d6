#include "app/HelpRunner.h"

int HelpRunner::s_count = 0;
QString HelpRunner::s_lastPath;

void HelpRunner::OpenHelpMachO(const QString &path, const QString &)
{
    ++s_count;
    s_lastPath = path;
}

int HelpRunner::openCount()
{
    return s_count;
}

QString HelpRunner::lastPath()
{
    return s_lastPath;
}
