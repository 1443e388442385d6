#pragma once
// Opens a page of the program's help book in the user's browser. The book
// is a folder of HTML pages, named by the setting "help/book" (a path;
// relative to the program's folder, "help" when unset). An empty path is
// the book's start page "index.html"; an anchor becomes the address's
// fragment. A missing book or page, or a browser that cannot be started,
// gives one error box.

#include <QString>

class HelpRunner {
public:
    static void OpenHelpMachO(const QString &path, const QString &anchor);
    // The book's folder as the setting names it, made absolute.
    static QString BookFolder();
};
