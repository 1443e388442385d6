#pragma once
// The menus over a main window with a portfolio for the commands that act
// on the equity in front: equities in the database and in both lists, an
// index row and a section row in the update list, the message recorder and
// the browser capture; afterwards the NotePad, the table window and every
// chart gone.

#include "MenuFixture.h"

#include "charts/GraphWindow.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "menus/MenuDispatch.h"
#include "store/MyDB.h"
#include "support/BrowserCapture.h"
#include "support/FixedClock.h"
#include "support/MessageRecorder.h"
#include "support/ShownInFront.h"
#include "windows/NotePadWin.h"
#include "windows/TableWindow.h"

#include <QTest>

#include <functional>

class WindowCommandTest : public MenuTest {
protected:
    // The main window's activation sets the default year from the clock.
    FixedClock clock{2008, 6, 2, 12, 0};
    MessageRecorder boxes;
    BrowserCapture browser;

    // Equity-list rows 1 to 5 under two sector headings (rows 0 and 3);
    // update-list rows as LoadMainList mirrors them.
    static inline const QString kAbx = QStringLiteral("20070101.000001"); // TSX
    static inline const QString kIbm = QStringLiteral("20070101.000002"); // NYSE, flagged
    static inline const QString kBhp = QStringLiteral("20070101.000003"); // ASX
    static inline const QString kBp = QStringLiteral("20070101.000005");  // LSE
    static inline const QString kSu = QStringLiteral("20070101.000006");  // TSX Venture

    void SetUp() override
    {
        MenuTest::SetUp();
        globalStuff::curSymbol = QStringList{"$", "£", "p"};
        globalStuff::mSetyear = 2008;
        plat::Timer::setScale(0.01);
    }
    void TearDown() override
    {
        closeCharts();
        NotePadWin::destroyInstance();
        TableWindow::destroyInstance();
        MenuTest::TearDown();
    }

    static void closeCharts()
    {
        for (QWidget *t : QApplication::topLevelWidgets())
            if (qobject_cast<GraphWindow *>(t) && t->isVisible())
                t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GraphsMenu::instance().reset();
        globalStuff::activeindex.clear();
        globalStuff::Removemenu = 0;
    }
    static void storeNote(const QString &id, const QString &note)
    {
        globalStuff::mDb->SqlExecute(QStringLiteral("update Equity set NoteDB = ? where equityIDDB = ?"), {note, id});
    }

    void header(const QString &name, const QString &letter)
    {
        QStringList cells(EquityCell::Count);
        cells[EquityCell::Text] = name + QStringLiteral(" Sector...");
        cells[EquityCell::SortKey] = letter;
        w->equityLB->AddRow(cells);
    }
    // An equity in the database (with its note) and in the equity list.
    void equity(const QString &text, const QString &id, const QString &market, const QString &note = {})
    {
        QStringList cells(EquityCell::Count);
        cells[EquityCell::Text] = text;
        cells[EquityCell::EquityId] = id;
        cells[EquityCell::Market] = market;
        cells[EquityCell::Note] = note.isEmpty() ? QString() : QStringLiteral("y");
        cells[EquityCell::SortKey] = QStringLiteral("c") + text;
        w->equityLB->AddRow(cells);
        globalStuff::mDb->SqlExecute(QStringLiteral("insert into Equity (DescriptDB, equityIDDB, NoteDB) values (?, ?, ?)"),
                                     {text, id, note});
    }
    void portfolio()
    {
        header(QStringLiteral("Mining"), QStringLiteral("c"));
        equity(QStringLiteral("ABX - Barrick .....1.00.....Hold"), kAbx, "0", QStringLiteral("gold"));
        equity(QStringLiteral("*IBM - Intl Business .....2.00.....Buy"), kIbm, "2");
        header(QStringLiteral("Oil"), QStringLiteral("f"));
        equity(QStringLiteral("BHP - Bhp Billiton .....3.00.....Hold"), kBhp, "6");
        equity(QStringLiteral("BP - British Petroleum .....5.00.....Sell"), kBp, "7", QStringLiteral("sell"));
        equity(QStringLiteral("SU - Suncor .....6.00.....Hold"), kSu, "1");
        w->LoadMainList();
    }
    // An index row as the batch update adds it.
    int indexRow(const QString &name)
    {
        w->fetchLB->AddRow(name + QStringLiteral("   Last Trade: 12,000.00 Chng: +1.00"));
        return w->fetchLB->LastIndex();
    }
    // A section row ("Exchange Indices...").
    int sectionRow(const QString &text)
    {
        w->fetchLB->AddRow(text);
        return w->fetchLB->LastIndex();
    }
    int fetchRowOf(const QString &id) const
    {
        for (int r = 0; r < w->fetchLB->ListCount(); ++r)
            if (w->fetchLB->Cell(r, FetchCell::EquityId) == id)
                return r;
        return -1;
    }
    // The update tab rebuilds the update list when it comes to the front:
    // rows are read and added after it.
    void showTab(int tab)
    {
        w->equityTP->setCurrentIndex(tab);
        QApplication::processEvents();
    }

    // A Ctrl key through the menus to the main window, as the user types it.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::ControlModifier)
    {
        EXPECT_TRUE(testsupport::showInFront(w));
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        QTest::keyClick(target, k, mods);
    }
    // Brings a window of the program to the front, as its activation marks
    // it in focuswindow.
    static void front(QWidget *window, menus::front::Number focus)
    {
        EXPECT_TRUE(testsupport::showInFront(window));
        globalStuff::focuswindow = focus;
    }
    // An item chosen from its menu after the refresh; false when the refresh
    // left it disabled or hidden.
    static bool choose(QAction *item)
    {
        EnableMenuItems();
        if (!item || !item->isEnabled())
            return false;
        item->trigger();
        return true;
    }
    // An item of an array without an accessor (the currency items).
    static QAction *item(const QString &name, int index)
    {
        for (const MenuBar1::Item &i : MenuBar1::instance().items())
            if (i.name.compare(name, Qt::CaseInsensitive) == 0 && i.index == index)
                return i.action;
        return nullptr;
    }

    // The chart windows open, by title.
    static QStringList chartTitles()
    {
        QStringList titles;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (qobject_cast<GraphWindow *>(t) && t->isVisible())
                titles << t->windowTitle();
        titles.sort();
        return titles;
    }
};
