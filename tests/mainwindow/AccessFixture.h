#pragma once
// The base of the tests that read the program's windows as a screen reader
// does, through Qt's accessible interfaces: the main window shown on a large
// test screen, and afterwards every window a test opened gone.

#include "OpenerFixture.h"

#include "charts/StochWindow.h"
#include "mainwindow/EquityRows.h"
#include "windows/ArchiveWindow.h"
#include "windows/Editwindow.h"
#include "windows/PrefWindow.h"
#include "windows/SampleWindow.h"
#include "windows/SplashWindow.h"
#include "windows/WaitSheet.h"
#include "windows/Waitwindow.h"

#include <QAccessible>
#include <vector>

inline QAccessibleInterface *accessOf(QObject *o) { return QAccessible::queryAccessibleInterface(o); }

inline QString nameOf(QObject *o) { return accessOf(o)->text(QAccessible::Name); }

class WindowsAccessTest : public OpenerTest {
protected:
    void SetUp() override
    {
        OpenerTest::SetUp();
        plat::SetTestScreens({QRect(0, 0, 1600, 1200)}, {});
        w->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        for (QWidget *t : QApplication::topLevelWidgets())
            if (qobject_cast<StochWindow *>(t))
                t->close();
        WaitSheet::destroyInstance();
        Waitwindow::destroyInstance();
        Editwindow::destroyInstance();
        SampleWindow::destroyInstance();
        ArchiveWindow::destroyInstance();
        PrefWindow::destroyInstance();
        SplashWindow::closeIfOpen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OpenerTest::TearDown();
    }

    // Five equities, as the list makes their rows, under a sector header:
    // the first held (a cost), the second with a note.
    static const std::vector<equityrows::Record> &portfolio()
    {
        static const std::vector<equityrows::Record> records = {
            {"ABC - Abc Corp", "14.00", "9.50", "", "0.40", "aBuy2", "20070101.000001", "10.00", ""},
            {"DEF - Def Ltd", "4.00", "2.00", "", "", "aHold0", "20070101.000002", "", "to read"},
            {"GHI - Ghi plc", "1.10", "0.80", "", "", "aSell7", "20070101.000003", "", ""},
            {"JKL - Jkl Mines", "0.60", "0.30", "", "", "aHold6", "20070101.000004", "", ""},
            {"MNO - Mno Inc", "90.00", "60.00", "", "", "aBuy3", "20070101.000005", "", ""},
        };
        return records;
    }
    void listPortfolio()
    {
        w->equityLB->AddRow(QStringLiteral("Banks Sector..."));
        for (const equityrows::Record &r : portfolio())
            w->equityLB->AddRow(equityrows::buildRow(r));
        QApplication::processEvents();
    }
};
