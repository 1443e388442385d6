#pragma once
// How the layout tests check a window in one of its states: laid out and
// painted as a person would see it, every fault fails the test (with a shot
// of the window kept in the temporary folder for a look), every small text
// is printed for a look, and the window counts as checked for the test that
// must reach every window.

#include "support/LayoutCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QWidget>
#include <gtest/gtest.h>
#include <iostream>

namespace layoutfit {

using Pairs = std::vector<testsupport::StackedPair>;

inline void expectFits(QWidget *window, const QString &state, const Pairs &stacked = {})
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    (void)window->grab();
    const auto faults = testsupport::layoutFaults(window, stacked);
    if (!faults.empty()) {
        QString file = state;
        file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
        window->grab().save(QDir::temp().filePath(QStringLiteral("layout-%1.png").arg(file)));
    }
    EXPECT_TRUE(faults.empty()) << qPrintable(state) << ":\n" << qPrintable(testsupport::describe(faults));
    for (const testsupport::LayoutFault &small : testsupport::smallTexts(window))
        std::cout << "small text, " << qPrintable(state) << ": " << qPrintable(small.widget) << ": "
                  << qPrintable(small.what) << "\n";
    if (testsupport::ShownWindows *shown = testsupport::ShownWindows::current())
        shown->checked(window);
}

} // namespace layoutfit
