// The ten menus as the program has always shown them: names, indexes,
// texts and shortcuts are the contract with the commands and the refresh,
// typos included. There is no application menu on Linux, so Quit,
// Preferences and About stand first in "Database".

#include "menus/MenuBar1.h"

#include <QMenu>

namespace {
// One menu entry as literals, which the loops below convert with fromLatin1, so a character
// outside Latin-1 would come out garbled. Index -1 stands for no array and an empty shortcut for
// none; a text of "-" becomes a separator just in the loops that test for it.
struct Row {
    const char *name;
    int index;
    const char *text;
    const char *shortcut;
};
} // namespace

// title appends the menu to m_menus and add appends to the menu it is given, so the order of calls
// here is the order on screen. Quit, Preferences and About stay out of the table because each
// needs its action back to set a role.
void MenuBar1::Untitled0()
{
    QMenu *m = title(QStringLiteral("FileMenu"), QStringLiteral("Database"));
    QAction *quit = add(m, QStringLiteral("FileQuit"), -1, QStringLiteral("Quit"), QStringLiteral("Cmd+Q"));
    // An explicit role replaces Qt's default of guessing from the item's text. Qt acts on roles on
    // macOS, where such items move to the application menu.
    quit->setMenuRole(QAction::QuitRole);
    add(m, QStringLiteral("Pref"), -1, QStringLiteral("Preferences"), QStringLiteral("Cmd+,"))
        ->setMenuRole(QAction::PreferencesRole);
    add(m, QStringLiteral("devInfo"), -1, QStringLiteral("About Brackwell"))->setMenuRole(QAction::AboutRole);
    // Row order sets the place in the menu, while the index is the identity used for lookup. Here
    // index 5 stands between 2 and 3, so to move an entry, move its row and leave its number
    // alone.
    const Row rows[] = {{"store", 0, "Fetch the Database", "Cmd+F"},
                        {"store", 1, "Backup the Database", "Cmd+B"},
                        {"store", 2, "Restore the Database", ""},
                        {"store", 5, "Defragment the Database", ""},
                        {"store", 3, "Begin Timed Autofetch", "Cmd+B"},
                        {"store", 4, "Fetch History", "Cmd+H"},
                        {"store", 6, "Export Fetch as 'daily.csv' File", ""}};
    for (const Row &r : rows)
        add(m, QString::fromLatin1(r.name), r.index, QString::fromLatin1(r.text), QString::fromLatin1(r.shortcut));
    // The submenu is attached while still empty, after the table loop and before store 7, which
    // puts it between those two in the menu. Its rows can be filled in later without changing that
    // place.
    QMenu *multi = submenu(m, QStringLiteral("multiM"), QStringLiteral("Multiple Record Selection Utilities"));
    add(m, QStringLiteral("store"), 7, QStringLiteral("Switch to Fetching Equities Tab"), QStringLiteral("Cmd+Z"));
    // Indexes 7 and 8 are shown between 2 and 3, next to the other selection commands; the numbers
    // do not follow the rows.
    const Row multiRows[] = {{"mrsM", 0, "Set Multiple Selection On", "Cmd+M"},
                             {"mrsM", 1, "Select All Records", ""},
                             {"mrsM", 2, "DeSelect All Records", ""},
                             {"mrsM", 7, "Select Searched String", ""},
                             {"mrsM", 8, "Add Selected Records to Active Fetch List", ""},
                             {"mrsM", 3, "Remove Records", ""},
                             {"mrsM", 4, "Remove and Archive Records", ""},
                             {"mrsM", 5, "Archive Records Only", ""},
                             {"mrsM", 6, "Fetch Records' Four History", ""},
                             {"mrsM", 9, "Sort the Equty List Alphabetically", ""}};
    // These go into multi, not m, so the submenu becomes their recorded parent. They are recorded
    // after store 7, although the submenu stands above it.
    for (const Row &r : multiRows)
        add(multi, QString::fromLatin1(r.name), r.index, QString::fromLatin1(r.text),
            QString::fromLatin1(r.shortcut));
}

// Mixes two item arrays with separators that have names of their own (u0 to u3) and index -1. Such
// a separator can be looked up by name alone and takes no number from erec or fetchAuto.
void MenuBar1::Untitled1()
{
    QMenu *m = title(QStringLiteral("recordMenu"), QStringLiteral("Records"));
    // A lookup of "erec" without an index finds the first row recorded, which is index 1 and not
    // "Save a Record" at index 0. The last row's "fetchauto" belongs to the same array as
    // "fetchAuto", since names are lowercased before they are stored and looked up.
    const Row rows[] = {{"erec", 1, "Edit Cost/Volume Equity By Hand", "Cmd+Shift+E"},
                        {"erec", 2, "Edit a Record", "Cmd+E"},
                        {"erec", 3, "Remove a Record", "Cmd+R"},
                        {"erec", 4, "Fetch Equity's Four Year History", "Cmd+Y"},
                        {"erec", 5, "Check the Symbol of an Equity", "Cmd+/"},
                        {"erec", 6, "Search for a Company name", "Cmd+Shift+I"},
                        {"erec", 7, "Quick Fetch an Equity", "Cmd+K"},
                        {"erec", 8, "Add an Equity to Active Fetch List", "Cmd+Shift+F"},
                        {"u2", -1, "-", ""},
                        {"erec", 0, "Save a Record", "Cmd+S"},
                        {"u3", -1, "-", ""},
                        {"erec", 9, "Clear - Reset", "Cmd+C"},
                        {"u1", -1, "-", ""},
                        {"fetchAuto", 0, "Select All Equities", "Cmd+A"},
                        {"u0", -1, "-", ""},
                        {"fetchAuto", 2, "Select All Canadian Equities", "Cmd+Shift+C"},
                        {"fetchAuto", 3, "Select All American Equities", "Cmd+Shift+U"},
                        {"fetchAuto", 4, "Select All Australian Equities", "Cmd+Shift+A"},
                        {"fetchAuto", 5, "Select All British Equities", "Cmd+Shift+B"},
                        {"fetchauto", 1, "Select/DeSelect a Single Record", "Cmd+D"}};
    for (const Row &r : rows) {
        // addSeparator leaves the text empty and marks the action as a separator. Passed to add
        // instead, the row would be an ordinary item reading "-".
        if (QString::fromLatin1(r.text) == QStringLiteral("-"))
            addSeparator(m, QString::fromLatin1(r.name), r.index);
        else
            add(m, QString::fromLatin1(r.name), r.index, QString::fromLatin1(r.text),
                QString::fromLatin1(r.shortcut));
    }
}

void MenuBar1::Untitled2()
{
    QMenu *m = title(QStringLiteral("notesMenu"), QStringLiteral("Notes"));
    // Copy and Paste, indexes 5 and 6, are shown ahead of 3 and 4.
    const Row rows[] = {{"noteM", 0, "Work with Journal", "Cmd+J"},
                        {"noteM", 1, "Open a Record's Note", "Cmd+N"},
                        {"noteM", 2, "Stamp Note with Date", "Cmd+Shift+D"},
                        {"noteM", 5, "Copy Selected Text", "Cmd+Shift+C"},
                        {"noteM", 6, "Paste Selected Test", "Cmd+Shift+V"},
                        {"noteM", 3, "Save this Note", "Cmd+Shift+S"},
                        {"noteM", 4, "Remove Note from NotePad", "Cmd+Shift+R"},
                        {"noteM", 7, "Close the NotePad", ""}};
    // This loop has no separator test, so a row with the text "-" would show as a plain item.
    for (const Row &r : rows)
        add(m, QString::fromLatin1(r.name), r.index, QString::fromLatin1(r.text), QString::fromLatin1(r.shortcut));
}

void MenuBar1::Untitled3()
{
    QMenu *m = title(QStringLiteral("tablesMenu"), QStringLiteral("Tables"));
    // Index and row position agree here, 0 to 4; lookups still go by the index, so a row put in
    // between needs an unused number, not a renumbering.
    const Row rows[] = {{"tableM", 0, "Open a Record's Table", "Cmd+T"},
                        {"tableM", 1, "Show the Prevous Year", "Cmd+Shift+P"},
                        {"tableM", 2, "Show the Next Year", "Cmd+Shift+N"},
                        {"tableM", 3, "Remove this Table", "Cmd+Shift+M"},
                        {"tableM", 4, "Close the Table Window", ""}};
    for (const Row &r : rows)
        add(m, QString::fromLatin1(r.name), r.index, QString::fromLatin1(r.text), QString::fromLatin1(r.shortcut));
}

// Builds the fixed part of the menu; chart items are added to the AddThis array at run time by
// MenuBar1::addArrayItem.
void MenuBar1::Untitled4()
{
    QMenu *m = title(QStringLiteral("graphsMenu"), QStringLiteral("Graphs"));
    add(m, QStringLiteral("mkgrph"), -1, QStringLiteral("Select a Equity"), QStringLiteral("Cmd+G"));
    add(m, QStringLiteral("grClose"), -1, QStringLiteral("Close All Graphs"), QStringLiteral("Cmd+Shift+G"));
    // The array needs a member from the start, because addArrayItem copies the name and parent
    // menu from an existing one and returns -1 when there is none.
    add(m, QStringLiteral("AddThis"), 0, QStringLiteral("      Opened Graphs"));
    // As member 1 of the array, the separator makes the first chart item number 2 and gives it its
    // place: new members go in right after the array's last one. Nothing follows it in this menu,
    // so they land at the end.
    addSeparator(m, QStringLiteral("AddThis"), 1);
}

void MenuBar1::Untitled5()
{
    QMenu *m = title(QStringLiteral("infoMenu"), QStringLiteral("Info"));
    add(m, QStringLiteral("infoM"), -1, QStringLiteral("Select an Equity"), QStringLiteral("Cmd+I"));
}

void MenuBar1::Untitled6()
{
    QMenu *m = title(QStringLiteral("indicesMenu"), QStringLiteral("Indices"));
    // In Qt menu texts "&&" shows as one ampersand, so the first row reads "S&P/TSX"; a single "&"
    // would mark the next letter as a mnemonic. The action's text() still returns both characters.
    const Row rows[] = {{"indM", 0, "S&&P/TSX Composite Index", "Cmd+Shift+T"},
                        {"indM", 1, "NYSE - Dow Jones Industrial Average", "Cmd+Shift+J"},
                        {"indM", 2, "Amex Composite Index", "Cmd+Shift+A"},
                        {"indM", 3, "Nasdaq Composite Index", "Cmd+Shift+Q"},
                        {"indM", 4, "S&&P/ASX 200 Composite Index", "Cmd+Shift+X"},
                        {"indM", 5, "FTSE London Stock Exchange Index", "Cmd+Shift+K"},
                        {"indM", 6, "Composite, DJIA or Index Information", ""}};
    for (const Row &r : rows)
        add(m, QString::fromLatin1(r.name), r.index, QString::fromLatin1(r.text), QString::fromLatin1(r.shortcut));
}

void MenuBar1::Untitled7()
{
    QMenu *m = title(QStringLiteral("currencyMenu"), QStringLiteral("Currency"));
    // Rows are grouped by the currency converted from, so the pound targets 6, 7 and 8 close the
    // first three groups and the indexes run 0, 1, 6, 2, 3, 7, 4, 5, 8 and then 9 to 11.
    const Row rows[] = {{"curM", 0, "Canadian Dollar to US Dollar", ""},
                        {"curM", 1, "Canadian Dollar to Australian Dollar", ""},
                        {"curM", 6, "Canadian Dollar to British Pound", ""},
                        {"curM", 2, "US Dollar to Canadian Dollar", ""},
                        {"curM", 3, "US Dollar to Australian Dollar", ""},
                        {"curM", 7, "US Dollar to British Pound", ""},
                        {"curM", 4, "Australian Dollar to Canadian Dollar", ""},
                        {"curM", 5, "Australian Dollar to US Dollar", ""},
                        {"curM", 8, "Australian Dollar to British Pound", ""},
                        {"curM", 9, "British Pound to Canadian Dollar", ""},
                        {"curM", 10, "British Pound to US Dollar", ""},
                        {"curM", 11, "British Pound to Australian Dollar", ""}};
    // The shortcut column is not passed on, so a key written in this table would have no effect;
    // the loop would have to hand over r.shortcut as well.
    for (const Row &r : rows)
        add(m, QString::fromLatin1(r.name), r.index, QString::fromLatin1(r.text));
}

void MenuBar1::Untitled8()
{
    QMenu *m = title(QStringLiteral("archiveMenu"), QStringLiteral("Archives"));
    // The separators are members 11 and 12 of archM itself, unlike those in Records, so code that
    // walks the array by index meets them too. Index 10 is shown before 9. "mirrorbase" and
    // "mirrorBase" form one array, as case is ignored.
    const Row rows[] = {{"archM", 0, "Open Archive Utility", ""},
                        {"archM", 1, "Make the default XML file", ""},
                        {"archM", 2, "Import the default XML File", ""},
                        {"archM", 3, "Create a Mirror of the Brackwell Database", ""},
                        {"archM", 4, "Restore the Archive Database", ""},
                        {"archM", 11, "-", ""},
                        {"archM", 5, "Expand && Collapse a Record", ""},
                        {"archM", 6, "Select/DeSelect All Records", ""},
                        {"archM", 7, "Select/DeSelect a Single Record", ""},
                        {"archM", 8, "Remove Selected Records", ""},
                        {"archM", 10, "Restore and Remove Records", ""},
                        {"archM", 9, "Restore Selected Records (New)", ""},
                        {"archM", 12, "-", ""},
                        {"archM", 13, "Close the Archive Utility", ""},
                        {"mirrorbase", 0, "Make XML Mirrorw/Note", ""},
                        {"mirrorBase", 1, "Load XML Mirror w/Note", ""}};
    for (const Row &r : rows) {
        if (QString::fromLatin1(r.text) == QStringLiteral("-"))
            addSeparator(m, QString::fromLatin1(r.name), r.index);
        else
            add(m, QString::fromLatin1(r.name), r.index, QString::fromLatin1(r.text));
    }
}

void MenuBar1::Untitled9()
{
    QMenu *m = title(QStringLiteral("SettingsMenu"), QStringLiteral("Settings"));
    add(m, QStringLiteral("sCaption"), -1, QStringLiteral("Hide Icon Captions"));
    // The submenu's own menu action is recorded under "sheight" with index -1, so the whole
    // submenu can be found by name like any item.
    QMenu *height = submenu(m, QStringLiteral("sheight"), QStringLiteral("Change Window Height"));
    // The parser drops the first four characters, "Cmd+", and reads the next one as the key:
    // "Cmd++" leaves "+" for the plus key, and "Cmd+-" below leaves "-" for minus.
    add(height, QStringLiteral("hght"), 0, QStringLiteral("Longer"), QStringLiteral("Cmd++"));
    add(height, QStringLiteral("hght"), 1, QStringLiteral("Shorter"), QStringLiteral("Cmd+-"));
    add(height, QStringLiteral("hght"), 2, QStringLiteral("Reset Prefences"), QStringLiteral("Cmd+P"));
    add(m, QStringLiteral("sscrn"), -1, QStringLiteral("Synchronize Table Window Height"));
    QMenu *holidays = submenu(m, QStringLiteral("sHolidays"), QStringLiteral("Exclude Holidays"));
    // The setM array is spread over five submenus: 0 and 1 here, 2 to 4 for the timeout, 5 to 8
    // for the autofetch period, 9 to 14 for the history days and 15 to 22 for the markets. The
    // ranges must not overlap, because lookup goes by name and index without regard to the
    // submenu.
    add(holidays, QStringLiteral("setM"), 0, QStringLiteral("Yes"));
    add(holidays, QStringLiteral("setM"), 1, QStringLiteral("No"));
    QMenu *market = submenu(m, QStringLiteral("sMarket"), QStringLiteral("Market of Choice"));
    // The position in this list fixes the index, 15 + i: the first market is 15, "Nasdaq NM" is 19
    // and the last is 22. Reordering the texts would therefore attach them to other indexes, and
    // the loop's bound of 8 has to match their number.
    const char *markets[] = {"TSX - Toronto Stock Exchange", "TSX Venture Stock Exchange",
                             "NYSE - New York Stock Exchange", "Amex - American Stock Exchange",
                             "Nasdaq NM", "Nasdaq SC", "ASX - Australian Securities Exchange",
                             "LSE - London Stock Exchange"};
    for (int i = 0; i < 8; ++i)
        add(market, QStringLiteral("setM"), 15 + i, QString::fromLatin1(markets[i]));
    QMenu *internet = submenu(m, QStringLiteral("sInternet"), QStringLiteral("Internet Timeout Setting"));
    // Gives 15, 30 and 45 seconds for indexes 2, 3 and 4. A fourth step would take index 5, which
    // the autofetch period already uses.
    for (int i = 0; i < 3; ++i)
        add(internet, QStringLiteral("setM"), 2 + i, QString::number(15 * (i + 1)) + QStringLiteral(" seconds"));
    QMenu *period = submenu(m, QStringLiteral("sTimeperiod"), QStringLiteral("Set Time Period for Autofetch"));
    // Gives 15, 30, 45 and 60 minutes for indexes 5 to 8, right up to where the history days
    // begin.
    for (int i = 0; i < 4; ++i)
        add(period, QStringLiteral("setM"), 5 + i, QString::number(15 * (i + 1)) + QStringLiteral(" minutes"));
    QMenu *history =
        submenu(m, QStringLiteral("sHistory"), QStringLiteral("Set # of Days for Price History Retrieval"));
    // Gives 5 to 30 days in steps of five: index 9 is 5 days, and the last pass, i = 5, makes
    // index 14 with 30 days. The markets start at 15, so there is no room for a seventh.
    for (int i = 0; i < 6; ++i)
        add(history, QStringLiteral("setM"), 9 + i, QString::number(5 * (i + 1)) + QStringLiteral(" days"));
    add(m, QStringLiteral("xmlSet"), -1, QStringLiteral("Make XML - Make XML As.../Import XML From..."));
}
