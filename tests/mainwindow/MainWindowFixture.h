#pragma once
// The base of the main window's tests: a fresh data folder and shared state
// before each test; afterwards the window gone and everything a test may have
// changed put back (shared state, test screens, cursors, the timer scale).

#include "mainwindow/mainWindow.h"
#include "platform/system/Timer.h"
#include "platform/ui/Screens.h"
#include "support/GlobalState.h"
#include "support/TempDataFolder.h"
#include "windows/SampleWindow.h"

#include <QApplication>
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
        if (SampleWindow::exists())
            SampleWindow::destroyInstance();
        mainWindow::destroyInstance();
        ResetGlobalStuff();
        plat::ClearTestScreens();
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        plat::Timer::setScale(1.0);
    }

    // A fresh database brings the first-run sample offer in front of the
    // shown window; tests of the window's own keys and focus dismiss it.
    void dismissSampleOffer()
    {
        if (SampleWindow::exists())
            SampleWindow::instance()->close();
        // The activation changes the offer brought are over before the test
        // starts: a late deactivation would end what the test sets up.
        QApplication::processEvents();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
    }
};
