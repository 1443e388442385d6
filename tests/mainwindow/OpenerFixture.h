#pragma once
// The base of the window openers' tests: the main window with an equity
// list, test screens, the message-box recorder, and afterwards every window
// an opener made gone and the Graphs menu back to its heading.

#include "MainWindowFixture.h"

#include "mainwindow/EquityCells.h"
#include "mainwindow/WindowOpeners.h"
#include "app/App.h"
#include "menus/GraphsMenu.h"
#include "store/globalStuff.h"
#include "support/MessageRecorder.h"
#include "charts/GraphWindow.h"
#include "windows/NotePadWin.h"
#include "windows/TableWindow.h"

#include <QApplication>

class OpenerTest : public MainWindowTest {
protected:
    MessageRecorder boxes;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        App::_ApplicationAddMenuHandlers();
        GraphsMenu::instance().reset();
        globalStuff::curSymbol = QStringList{"$", "£", "p"};
        plat::Timer::setScale(0.01);
        w = mainWindow::instance();
    }
    void TearDown() override
    {
        closeCharts();
        NotePadWin::destroyInstance();
        TableWindow::destroyInstance();
        GraphsMenu::instance().reset();
        MainWindowTest::TearDown();
    }
    static void closeCharts()
    {
        for (QWidget *t : QApplication::topLevelWidgets())
            if (qobject_cast<GraphWindow *>(t) && t->isVisible())
                t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // An equity-list row: text, id, market, cost, target, note mark.
    void listRow(const QString &text, const QString &id, const QString &market, const QString &cost = {},
                 const QString &target = {}, const QString &note = {})
    {
        QStringList cells(EquityCell::Count);
        cells[EquityCell::Text] = text;
        cells[EquityCell::EquityId] = id;
        cells[EquityCell::Market] = market;
        cells[EquityCell::Cost] = cost;
        cells[EquityCell::Target] = target;
        cells[EquityCell::Note] = note;
        w->equityLB->AddRow(cells);
    }
    static QString limitBox(const QString &what, const QString &sentence)
    {
        return QStringLiteral("Brackwell\r") + what + QStringLiteral("\r\r") + sentence;
    }
};
