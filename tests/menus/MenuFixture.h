#pragma once
// The menus over a main window: the commands bound, the network up through
// the reachability switch, test pictures in the icon globals, and helpers
// that fill the two lists and read an item's state back as one text.

#include "app/App.h"
#include "app/Reachability.h"
#include "mainwindow/mainWindow.h"
#include "menus/GraphsMenu.h"
#include "menus/MenuBar1.h"
#include "menus/MenuDispatch.h"
#include "menus/MenuItems.h"
#include "platform/system/Timer.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/Screens.h"
#include "store/databases.h"
#include "store/globalStuff.h"
#include "support/GlobalState.h"
#include "support/SampleOffer.h"
#include "support/TempDataFolder.h"
#include "support/ShownInFront.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <gtest/gtest.h>

class MenuTest : public ::testing::Test {
protected:
    TempDataFolder data;
    mainWindow *w = nullptr;

    static QImage solid(const QColor &c)
    {
        QImage img(14, 14, QImage::Format_ARGB32);
        img.fill(c);
        return img;
    }

    void SetUp() override
    {
        mainWindow::destroyInstance();
        ResetGlobalStuff();
        App::menuCommandLog.clear();
        App::_ApplicationAddMenuHandlers();
        Reachability::setTestNetworkUp(true);
        globalStuff::infoicon = {solid(Qt::blue), solid(Qt::gray)};
        globalStuff::graphicon = solid(Qt::darkYellow);
        globalStuff::holidays = QStringLiteral("1 0");
        globalStuff::svInt = QStringLiteral("0");
        globalStuff::settimeperiod = 1;
        globalStuff::retrvdays = 5;
        globalStuff::FlagsOn = true;
        globalStuff::InDbName = globalStuff::kMainDbName;
        globalStuff::OpenOrCreate();
        w = mainWindow::instance();
        w->show();
        DismissSampleOffer(w);
        ASSERT_TRUE(testsupport::showInFront(w));
        QApplication::processEvents(); // the refresh that follows an activation
        GraphsMenu::instance().reset();
    }
    void TearDown() override
    {
        GraphsMenu::instance().reset();
        ForgetSampleOffer();
        mainWindow::destroyInstance();
        ResetGlobalStuff();
        Reachability::setTestNetworkUp(std::nullopt);
        plat::ClearTestScreens();
        plat::Timer::setScale(1.0);
        // Items a refresh or a test hid or renamed are left as the next
        // refresh sets them; the texts a test wrote by hand go back.
        menus::sCaption()->setText(QStringLiteral("Hide Icon Captions"));
    }

    // An equity-list row as the list writes it.
    static QString equityRow(const QString &name)
    {
        return name + QStringLiteral(" .....12.00.....10.00.....15.00.....1.20.....Good");
    }
    void equities(const QStringList &texts, int selected = -1)
    {
        for (const QString &t : texts)
            w->equityLB->AddRow(t);
        if (selected >= 0)
            w->equityLB->setListIndex(selected);
    }
    void fetchRows(const QStringList &texts, int selected = -1)
    {
        for (const QString &t : texts)
            w->fetchLB->AddRow(t);
        if (selected >= 0)
            w->fetchLB->setListIndex(selected);
    }

    // "E" or "D", "V" or "H", then the text ("-" for a separator), "+"
    // when checked.
    static QString state(QAction *a)
    {
        if (!a)
            return QStringLiteral("missing");
        return QString(a->isEnabled() ? QStringLiteral("E") : QStringLiteral("D"))
            + (a->isVisible() ? QStringLiteral("V ") : QStringLiteral("H "))
            + (a->isSeparator() ? QStringLiteral("-") : a->text())
            + (a->isChecked() ? QStringLiteral(" +") : QString());
    }
};
