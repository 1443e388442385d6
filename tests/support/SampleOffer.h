#pragma once
// A fresh database brings the first-run sample offer in front of the shown
// main window. Tests of the window's own keys, focus and commands dismiss it
// and let the activation changes it brought pass before they start: a late
// deactivation of the main window would end what the test sets up.

#include "windows/SampleWindow.h"

#include <QApplication>
#include <QWidget>

inline void DismissSampleOffer(QWidget *mainWindow)
{
    if (SampleWindow::exists())
        SampleWindow::instance()->close();
    QApplication::processEvents();
    QApplication::setActiveWindow(mainWindow);
    QApplication::processEvents();
}

// After the test: no offer outlives it.
inline void ForgetSampleOffer()
{
    if (SampleWindow::exists())
        SampleWindow::destroyInstance();
}
