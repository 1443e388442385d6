#pragma once
// The base of the main window's tests: a fresh data folder and shared state
// before each test; afterwards the window gone and everything a test may have
// changed put back (shared state, test screens, cursors, the timer scale).

#include "mainwindow/mainWindow.h"
#include "platform/system/Timer.h"
#include "platform/ui/Screens.h"
#include "support/GlobalState.h"
#include "support/SampleOffer.h"
#include "support/TempDataFolder.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

class MainWindowTest : public ::testing::Test {
protected:
    TempDataFolder data;
    mainWindow *w = nullptr;

    void SetUp() override
    {
        mainWindow::destroyInstance();
        ResetGlobalStuff();
    }
    void TearDown() override
    {
        ForgetSampleOffer();
        mainWindow::destroyInstance();
        ResetGlobalStuff();
        plat::ClearTestScreens();
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        plat::Timer::setScale(1.0);
    }

    void dismissSampleOffer() { DismissSampleOffer(w); }
};
