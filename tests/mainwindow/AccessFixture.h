#pragma once
// The base of the tests that read the program's windows as a screen reader
// does, through Qt's accessible interfaces: the main window shown on a large
// test screen, and afterwards every window a test opened gone.

#include "OpenerFixture.h"

#include "charts/StochWindow.h"
#include "windows/ArchiveWindow.h"
#include "windows/Editwindow.h"
#include "windows/PrefWindow.h"
#include "windows/SampleWindow.h"
#include "windows/SplashWindow.h"
#include "windows/WaitSheet.h"
#include "windows/Waitwindow.h"

#include <QAccessible>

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
};
