// A refresh asked for while another runs its rules: the running one serves
// its window to its end, and the asked one follows with its own window, so
// the menus end as that window's refresh decides.

#include "WindowCommandFixture.h"

#include "mainwindow/WindowOpeners.h"
#include "menus/MenuDispatch.h"

#include <QAction>
#include <ostream>
#include <vector>

class RefreshNestingTest : public WindowCommandTest {
protected:
    // What the menus show for the window served.
    struct Served {
        int number;
        QString info, graph;
        bool tables, notes;
        bool operator==(const Served &) const = default;
        friend void PrintTo(const Served &s, std::ostream *out)
        {
            *out << "window " << s.number << ", Info \"" << s.info.toStdString() << "\", Graphs \""
                 << s.graph.toStdString() << "\", Tables " << s.tables << ", Notes " << s.notes;
        }
    };
    static Served served()
    {
        return {globalStuff::focuswindow, menus::infoM()->text(), menus::mkgrph()->text(),
                menus::tableM(3)->isEnabled(), menus::noteM(3)->isEnabled()};
    }
};

TEST_F(RefreshNestingTest, ARefreshAskedDuringTheRulesFollowsForItsWindow)
{
    portfolio();
    showTab(0);
    w->equityLB->setListIndex(1);
    globalStuff::DoDynNotesNB(QStringLiteral("BHP - Bhp Billiton"), kBhp, QStringLiteral("6"), QString());
    globalStuff::DoDynTablesETP(QStringLiteral("BP - British Petroleum"), kBp, QStringLiteral("2008"),
                                QStringLiteral("7"), QString());
    NotePadWin *notes = NotePadWin::instance();
    TableWindow *tables = TableWindow::instance();
    ASSERT_TRUE(notes->isVisible() && tables->isVisible());

    // Each window's own refresh, alone.
    menus::RefreshForWindow(tables);
    const Served forTables = served();
    menus::RefreshForWindow(notes);
    const Served forNotes = served();
    ASSERT_EQ(forTables.number, menus::front::Table);
    ASSERT_EQ(forNotes.number, menus::front::NotePad);
    ASSERT_NE(forTables.info, forNotes.info);
    ASSERT_TRUE(forTables.tables && !forTables.notes);
    ASSERT_TRUE(forNotes.notes && !forNotes.tables);

    // The table window's refresh asked for while the NotePad's names the
    // Info item (its rules half done), once.
    menus::RefreshForWindow(tables);
    QMetaObject::Connection asked;
    std::vector<int> numbersAtTheAsk;
    asked = QObject::connect(menus::infoM(), &QAction::changed, [&] {
        if (menus::infoM()->text() != forNotes.info)
            return;
        QObject::disconnect(asked);
        numbersAtTheAsk.push_back(globalStuff::focuswindow);
        menus::RefreshForWindow(tables);
        // The running refresh still serves the NotePad.
        numbersAtTheAsk.push_back(globalStuff::focuswindow);
    });
    const int before = menus::RefreshCount();
    menus::RefreshForWindow(notes);
    QObject::disconnect(asked);
    EXPECT_EQ(numbersAtTheAsk, (std::vector<int>{menus::front::NotePad, menus::front::NotePad}));
    EXPECT_EQ(menus::RefreshCount(), before + 2);
    EXPECT_EQ(served(), forTables);
}
