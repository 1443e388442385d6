#pragma once
// A clean program state for each test: empty data folder, no windows, no
// open database, the module flags these tests touch at their start values,
// message boxes recorded instead of shown.

#include "app/App.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Timer.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screens.h"
#include "store/MyDB.h"
#include "store/globalStuff.h"
#include "support/GlobalState.h"
#include "support/MessageRecorder.h"
#include "support/TempDataFolder.h"
#include "windows/SplashWindow.h"
#include "windows/WaitSheet.h"
#include "windows/Waitwindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <gtest/gtest.h>

inline void resetProgramState()
{
    if (Waitwindow::exists())
        delete Waitwindow::instance();
    if (WaitSheet::exists())
        delete WaitSheet::instance();
    if (SplashWindow::exists())
        delete SplashWindow::instance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mainWindow::destroyInstance();
    App::setFatal(false);
    App::boottext.Close();
    App::btext.clear();
    ResetGlobalStuff();
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    plat::ClearTestScreens();
    plat::Timer::setScale(1.0);
}

struct AppFixture : ::testing::Test {
    TempDataFolder data;
    MessageRecorder messages;

    void SetUp() override { resetProgramState(); }
    void TearDown() override { resetProgramState(); }
};
