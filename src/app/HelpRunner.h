#pragma once
// Opens the program's help at a page and anchor; two empty texts open it at
// its start page. Stand-in: the program has no help book yet, so the call is
// only counted (the menus' help command completes it).

#include <QString>

class HelpRunner {
public:
    static void OpenHelpMachO(const QString &path, const QString &anchor);
    static int openCount();
    static QString lastPath();

private:
    static int s_count;
    static QString s_lastPath;
};
