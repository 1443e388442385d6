// The ten menus as built: order, names, indexes, texts, shortcuts and
// separators, menu by menu; nothing hidden, checked or iconed.

#include "menus/MenuBar1.h"
#include "menus/MenuItems.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// "name index text shortcut" per shown entry; index "-" for none; a
// submenu's entries follow it, indented by ">".
struct Entry {
    // The tables fill all four fields with literals; walk() fills the index alone, leaves the
    // pointers null and puts the strings in keep instead.
    const char *name;
    int index;
    const char *text;
    const char *shortcut;
};

// The entries of one menu in shown order, submenus walked in place.
void walk(const MenuBar1 &bar, QMenu *menu, std::vector<Entry> &out, std::vector<QByteArray> &keep,
          int depth = 0)
{
    for (QAction *a : menu->actions()) {
        // An action without an item ends this walk but not the test: a fatal check can only return
        // from a void function, which is why results go out by reference. The caller then has too
        // few entries and stops at its size check.
        const MenuBar1::Item *item = bar.itemOf(a);
        ASSERT_NE(item, nullptr) << a->text().toStdString();
        // One entry pushes three strings, so those of entry i stand at 3*i, 3*i+1 and 3*i+2; these
        // pushes and the one to out must stay in step. At depth 1 the name mrsM becomes >mrsM.
        keep.push_back(QByteArray(depth, '>') + item->name.toUtf8());
        // A separator, "-" in the tables, has no text of its own.
        keep.push_back(a->isSeparator() ? QByteArray("-") : item->action->text().toUtf8());
        keep.push_back(item->shortcut.toUtf8());
        out.push_back({nullptr, item->index, nullptr, nullptr});
        // The parent has been pushed already, so multiM is followed by the >mrsM entries and then
        // by store 7, its own neighbour. Nested walks append to the same two vectors, so the
        // numbering runs on.
        if (item->menu)
            walk(bar, item->menu, out, keep, depth + 1);
    }
}

struct MenuCase {
    const char *title;
    const char *text;
    // In the flat form walk() produces, submenu entries counted in: FileMenu has 22, ten of them
    // from its submenu.
    std::vector<Entry> entries;
};

// The cases stand in the order of bar->menus(), because the test pairs the two by position; a menu
// moved in the bar has to be moved here too.
const std::vector<MenuCase> &menusAsBuilt()
{
    // Built on the first call and kept, so references to its cases stay valid. Entries follow the
    // shown order, not the index: store 5 comes between 2 and 3. The setM entries of five submenus
    // share one run of indexes, 0 to 22, with 2 to 4 under sInternet. A doubled && is how Qt
    // writes a plain ampersand in a menu text. Case matters in these names: fetchauto 1 is spelt
    // differently from its fetchAuto neighbours.
    static const std::vector<MenuCase> cases = {
        {"FileMenu", "Database",
         {{"FileQuit", -1, "Quit", "Cmd+Q"}, {"Pref", -1, "Preferences", "Cmd+,"},
          {"devInfo", -1, "About Brackwell", ""}, {"store", 0, "Fetch the Database", "Cmd+F"},
          {"store", 1, "Backup the Database", "Cmd+B"}, {"store", 2, "Restore the Database", ""},
          {"store", 5, "Defragment the Database", ""}, {"store", 3, "Begin Timed Autofetch", "Cmd+B"},
          {"store", 4, "Fetch History", "Cmd+H"}, {"store", 6, "Export Fetch as 'daily.csv' File", ""},
          {"multiM", -1, "Multiple Record Selection Utilities", ""},
          {">mrsM", 0, "Set Multiple Selection On", "Cmd+M"}, {">mrsM", 1, "Select All Records", ""},
          {">mrsM", 2, "DeSelect All Records", ""}, {">mrsM", 7, "Select Searched String", ""},
          {">mrsM", 8, "Add Selected Records to Active Fetch List", ""}, {">mrsM", 3, "Remove Records", ""},
          {">mrsM", 4, "Remove and Archive Records", ""}, {">mrsM", 5, "Archive Records Only", ""},
          {">mrsM", 6, "Fetch Records' Four History", ""}, {">mrsM", 9, "Sort the Equty List Alphabetically", ""},
          {"store", 7, "Switch to Fetching Equities Tab", "Cmd+Z"}}},
        {"recordMenu", "Records",
         {{"erec", 1, "Edit Cost/Volume Equity By Hand", "Cmd+Shift+E"}, {"erec", 2, "Edit a Record", "Cmd+E"},
          {"erec", 3, "Remove a Record", "Cmd+R"}, {"erec", 4, "Fetch Equity's Four Year History", "Cmd+Y"},
          {"erec", 5, "Check the Symbol of an Equity", "Cmd+/"}, {"erec", 6, "Search for a Company name", "Cmd+Shift+I"},
          {"erec", 7, "Quick Fetch an Equity", "Cmd+K"}, {"erec", 8, "Add an Equity to Active Fetch List", "Cmd+Shift+F"},
          {"u2", -1, "-", ""}, {"erec", 0, "Save a Record", "Cmd+S"}, {"u3", -1, "-", ""},
          {"erec", 9, "Clear - Reset", "Cmd+C"}, {"u1", -1, "-", ""}, {"fetchAuto", 0, "Select All Equities", "Cmd+A"},
          {"u0", -1, "-", ""}, {"fetchAuto", 2, "Select All Canadian Equities", "Cmd+Shift+C"},
          {"fetchAuto", 3, "Select All American Equities", "Cmd+Shift+U"},
          {"fetchAuto", 4, "Select All Australian Equities", "Cmd+Shift+A"},
          {"fetchAuto", 5, "Select All British Equities", "Cmd+Shift+B"},
          {"fetchauto", 1, "Select/DeSelect a Single Record", "Cmd+D"}}},
        {"notesMenu", "Notes",
         {{"noteM", 0, "Work with Journal", "Cmd+J"}, {"noteM", 1, "Open a Record's Note", "Cmd+N"},
          {"noteM", 2, "Stamp Note with Date", "Cmd+Shift+D"}, {"noteM", 5, "Copy Selected Text", "Cmd+Shift+C"},
          {"noteM", 6, "Paste Selected Test", "Cmd+Shift+V"}, {"noteM", 3, "Save this Note", "Cmd+Shift+S"},
          {"noteM", 4, "Remove Note from NotePad", "Cmd+Shift+R"}, {"noteM", 7, "Close the NotePad", ""}}},
        {"tablesMenu", "Tables",
         {{"tableM", 0, "Open a Record's Table", "Cmd+T"}, {"tableM", 1, "Show the Prevous Year", "Cmd+Shift+P"},
          {"tableM", 2, "Show the Next Year", "Cmd+Shift+N"}, {"tableM", 3, "Remove this Table", "Cmd+Shift+M"},
          {"tableM", 4, "Close the Table Window", ""}}},
        {"graphsMenu", "Graphs",
         {{"mkgrph", -1, "Select a Equity", "Cmd+G"}, {"grClose", -1, "Close All Graphs", "Cmd+Shift+G"},
          {"AddThis", 0, "      Opened Graphs", ""}, {"AddThis", 1, "-", ""}}},
        {"infoMenu", "Info", {{"infoM", -1, "Select an Equity", "Cmd+I"}}},
        {"indicesMenu", "Indices",
         {{"indM", 0, "S&&P/TSX Composite Index", "Cmd+Shift+T"},
          {"indM", 1, "NYSE - Dow Jones Industrial Average", "Cmd+Shift+J"},
          {"indM", 2, "Amex Composite Index", "Cmd+Shift+A"}, {"indM", 3, "Nasdaq Composite Index", "Cmd+Shift+Q"},
          {"indM", 4, "S&&P/ASX 200 Composite Index", "Cmd+Shift+X"},
          {"indM", 5, "FTSE London Stock Exchange Index", "Cmd+Shift+K"},
          {"indM", 6, "Composite, DJIA or Index Information", ""}}},
        {"currencyMenu", "Currency",
         {{"curM", 0, "Canadian Dollar to US Dollar", ""}, {"curM", 1, "Canadian Dollar to Australian Dollar", ""},
          {"curM", 6, "Canadian Dollar to British Pound", ""}, {"curM", 2, "US Dollar to Canadian Dollar", ""},
          {"curM", 3, "US Dollar to Australian Dollar", ""}, {"curM", 7, "US Dollar to British Pound", ""},
          {"curM", 4, "Australian Dollar to Canadian Dollar", ""}, {"curM", 5, "Australian Dollar to US Dollar", ""},
          {"curM", 8, "Australian Dollar to British Pound", ""}, {"curM", 9, "British Pound to Canadian Dollar", ""},
          {"curM", 10, "British Pound to US Dollar", ""}, {"curM", 11, "British Pound to Australian Dollar", ""}}},
        {"archiveMenu", "Archives",
         {{"archM", 0, "Open Archive Utility", ""}, {"archM", 1, "Make the default XML file", ""},
          {"archM", 2, "Import the default XML File", ""}, {"archM", 3, "Create a Mirror of the Brackwell Database", ""},
          {"archM", 4, "Restore the Archive Database", ""}, {"archM", 11, "-", ""},
          {"archM", 5, "Expand && Collapse a Record", ""}, {"archM", 6, "Select/DeSelect All Records", ""},
          {"archM", 7, "Select/DeSelect a Single Record", ""}, {"archM", 8, "Remove Selected Records", ""},
          {"archM", 10, "Restore and Remove Records", ""}, {"archM", 9, "Restore Selected Records (New)", ""},
          {"archM", 12, "-", ""}, {"archM", 13, "Close the Archive Utility", ""},
          {"mirrorbase", 0, "Make XML Mirrorw/Note", ""}, {"mirrorBase", 1, "Load XML Mirror w/Note", ""}}},
        {"SettingsMenu", "Settings",
         {{"sCaption", -1, "Hide Icon Captions", ""}, {"sheight", -1, "Change Window Height", ""},
          {">hght", 0, "Longer", "Cmd++"}, {">hght", 1, "Shorter", "Cmd+-"}, {">hght", 2, "Reset Prefences", "Cmd+P"},
          {"sscrn", -1, "Synchronize Table Window Height", ""}, {"sHolidays", -1, "Exclude Holidays", ""},
          {">setM", 0, "Yes", ""}, {">setM", 1, "No", ""}, {"sMarket", -1, "Market of Choice", ""},
          {">setM", 15, "TSX - Toronto Stock Exchange", ""}, {">setM", 16, "TSX Venture Stock Exchange", ""},
          {">setM", 17, "NYSE - New York Stock Exchange", ""}, {">setM", 18, "Amex - American Stock Exchange", ""},
          {">setM", 19, "Nasdaq NM", ""}, {">setM", 20, "Nasdaq SC", ""},
          {">setM", 21, "ASX - Australian Securities Exchange", ""}, {">setM", 22, "LSE - London Stock Exchange", ""},
          {"sInternet", -1, "Internet Timeout Setting", ""}, {">setM", 2, "15 seconds", ""},
          {">setM", 3, "30 seconds", ""}, {">setM", 4, "45 seconds", ""},
          {"sTimeperiod", -1, "Set Time Period for Autofetch", ""}, {">setM", 5, "15 minutes", ""},
          {">setM", 6, "30 minutes", ""}, {">setM", 7, "45 minutes", ""}, {">setM", 8, "60 minutes", ""},
          {"sHistory", -1, "Set # of Days for Price History Retrieval", ""}, {">setM", 9, "5 days", ""},
          {">setM", 10, "10 days", ""}, {">setM", 11, "15 days", ""}, {">setM", 12, "20 days", ""},
          {">setM", 13, "25 days", ""}, {">setM", 14, "30 days", ""},
          {"xmlSet", -1, "Make XML - Make XML As.../Import XML From...", ""}}},
    };
    return cases;
}

} // namespace

// Compares the bar with the tables entry by entry and then checks the total, so an entry added to
// a menu needs both a row in its table and a new total.
TEST(MenuBarTest, EachMenuAsBuilt)
{
    const auto bar = MenuBar1::buildSeparate();
    ASSERT_EQ(bar->menus().size(), 10);
    int count = 0;
    for (int m = 0; m < 10; ++m) {
        const MenuCase &c = menusAsBuilt()[size_t(m)];
        QMenu *menu = bar->menus()[m];
        SCOPED_TRACE(c.title);
        const MenuBar1::Item *title = bar->itemOf(menu->menuAction());
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->name, QString::fromLatin1(c.title));
        EXPECT_EQ(menu->title(), QString::fromLatin1(c.text));
        std::vector<Entry> got;
        std::vector<QByteArray> texts;
        walk(*bar, menu, got, texts);
        // Fatal, because the loop below indexes both lists by i; it also catches a walk that ended
        // early.
        ASSERT_EQ(got.size(), c.entries.size());
        for (size_t i = 0; i < got.size(); ++i) {
            const Entry &want = c.entries[i];
            SCOPED_TRACE(want.text);
            // Wrapping the literal in a QByteArray compares the characters, where two char
            // pointers would compare as addresses.
            EXPECT_EQ(texts[3 * i], QByteArray(want.name));
            EXPECT_EQ(got[i].index, want.index);
            EXPECT_EQ(texts[3 * i + 1], QByteArray(want.text));
            EXPECT_EQ(texts[3 * i + 2], QByteArray(want.shortcut));
        }
        // One for the title plus its entries: FileMenu adds 1 + 22, infoMenu 1 + 1.
        count += 1 + int(got.size());
    }
    // Ten titles, seven submenu parents, the items and the separators.
    EXPECT_EQ(count, 140);
}

// Goes through the bar's items directly instead of walking the menus, so order and nesting play no
// part here.
TEST(MenuBarTest, NothingHiddenCheckedOrIconedAndShortcutsShownOnly)
{
    const auto bar = MenuBar1::buildSeparate();
    // Counts items that have a key, not different keys: Cmd+B stands on both store 1 and store 3
    // and counts twice.
    int withKeys = 0;
    for (const MenuBar1::Item &item : bar->items()) {
        SCOPED_TRACE(item.action->text().toStdString());
        EXPECT_TRUE(item.action->isVisible());
        EXPECT_TRUE(item.action->isEnabled());
        EXPECT_FALSE(item.action->isChecked());
        EXPECT_TRUE(item.action->icon().isNull());
        if (item.action->isSeparator()) {
            EXPECT_EQ(item.action->text(), QString());
        }
        // Checked for items without a key too: their action's shortcut must equal what
        // sequenceOf() makes of the empty text.
        EXPECT_EQ(item.action->shortcut(), MenuBar1::sequenceOf(item.shortcut));
        if (!item.shortcut.isEmpty()) {
            ++withKeys;
            // Shown beside the item; matched by the menus' key filter alone.
            EXPECT_EQ(item.action->shortcutContext(), Qt::WidgetShortcut);
        }
    }
    // The tables give the same sum: 8 under FileMenu, 16 under recordMenu, then 7, 4, 2, 1 and 6
    // in the next five menus, and 3 under SettingsMenu.
    EXPECT_EQ(withKeys, 47);
    EXPECT_EQ(MenuBar1::sequenceOf(QStringLiteral("Cmd+Shift+G")), QKeySequence(QStringLiteral("Ctrl+Shift+G")));
    // The second plus is the key itself and not another joiner, so splitting the text at its plus
    // signs would lose it.
    EXPECT_EQ(MenuBar1::sequenceOf(QStringLiteral("Cmd++")), QKeySequence(Qt::CTRL | Qt::Key_Plus));
}

// Looks items up by name and index on the shared bar; a miss has to come back as null, not as a
// neighbouring item.
TEST(MenuBarTest, LookupsIgnoreCaseAndFindNothingAbsent)
{
    MenuBar1 &bar = MenuBar1::instance();
    EXPECT_EQ(&bar, &MenuBar1::instance()) << "built once";
    // Asked for in lower case, stored as fetchAuto. The index picks the item, since fetchauto 1
    // answers to the same name.
    QAction *two = menus::fetchauto(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(bar.itemOf(two)->name, QStringLiteral("fetchAuto"));
    EXPECT_EQ(two->text(), QStringLiteral("Select All Canadian Equities"));
    // The archive menu has index 0 under mirrorbase and index 1 under mirrorBase; with case
    // ignored, the index alone tells them apart.
    EXPECT_EQ(bar.itemOf(menus::mirrorBase(0))->name, QStringLiteral("mirrorbase"));
    // Pointers are compared, so find() and the menus function must return the very same action,
    // not just an equal text.
    EXPECT_EQ(bar.find(QStringLiteral("SCAPTION")), menus::sCaption());
    EXPECT_EQ(menus::mrsM(7)->text(), QStringLiteral("Select Searched String"));
    // One past the last, as the store entries run from 0 to 7.
    EXPECT_EQ(menus::store(8), nullptr);
    EXPECT_EQ(menus::AddThis(57), nullptr);
    EXPECT_EQ(bar.find(QStringLiteral("nosuchitem")), nullptr);
    EXPECT_TRUE(menus::archM(11)->isSeparator());
    EXPECT_EQ(menus::archM(11)->text(), QString());
    EXPECT_EQ(menus::multiM()->text(), QStringLiteral("Multiple Record Selection Utilities"));
    // Has to be read before Create() below. The data is static and shared by the whole process, so
    // a Create() call earlier in the same run could change what is seen here.
    EXPECT_EQ(FileTypes::pText.Name, QString()) << "made by start-up only";
    FileTypes::Create();
    EXPECT_EQ(FileTypes::pText.Extensions, QStringLiteral(".xml"));
    EXPECT_EQ(FileTypes::pText.MacType, QStringLiteral("TEXT"));
}
