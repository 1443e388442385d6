// Applying the preferences: the working copies into the globals and the
// preferences record, the main window resized, the window closed; Cancel
// changing nothing; Clean and its sheet; the text sizes per screen.

#include "PrefFixture.h"

#include "menus/MenuItems.h"
#include "platform/system/Settings.h"
#include "platform/ui/Listbox.h"
#include "store/migration.h"
#include "store/prefs.h"
#include "windows/WaitSheet.h"
#include "support/WhenShown.h"

#include <QTemporaryDir>
#include <QTimer>

TEST_F(PrefTest, SavingWithoutChangesRewritesTheSameRecord)
{
    const QString caption = menus::sCaption()->text();
    open();
    p->prefMVpb[1]->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(PrefWindow::exists());
    EXPECT_EQ(record(), QStringLiteral("5 0 1 0 1 0 0|0 0|1 0 0 0 0 0 1"));
    EXPECT_EQ(globalStuff::windowsizeposition, QStringLiteral("5 0 0"));
    EXPECT_EQ(menus::sCaption()->text(), caption) << "captions unchanged: no flip";
    EXPECT_EQ(industryRows(), QStringList({"a:Alpha", "b:Beta", "c:Gamma"}));
    EXPECT_EQ(perf(QStringLiteral("20080101.000003")), QStringLiteral("cSell3"));
}

TEST_F(PrefTest, SavingAppliesEveryPageAndResizesTheMainWindow)
{
    const QString caption = menus::sCaption()->text();
    open();
    p->prefMvCB[0]->click();                 // flags
    p->prefMvCB[1]->click();                 // exclude holidays
    p->prefMvMenu[0]->setCurrentIndex(2);    // 45 secs
    page(M);
    p->prefMvMenu[0]->setCurrentIndex(2);    // 65%
    p->prefMvMenu[1]->setCurrentIndex(5);    // Nasdaq  - SC
    p->prefMvCB[1]->click();                 // keep the position
    page(U);
    p->prefMvMenu[0]->setCurrentIndex(5);    // 30 days
    p->prefMvMenu[1]->setCurrentIndex(3);    // 60 minutes
    p->prefMvCB[1]->click();                 // captions off
    page(T);
    p->prefMvMenu[0]->setCurrentIndex(4);    // 12.5%
    p->prefMvMenu[2]->setCurrentIndex(2);    // Full
    p->prefMvCB[1]->click();                 // table height follows
    p->prefMvCB[0]->click();                 // XML dialogs
    page(N);
    p->prefMVHelp->click();                  // help tags
    p->prefMvCB[0]->click();                 // the close icon no longer quits
    w->move(33, 44);
    const int available = plat::ScreenAvailableRect(0).height();
    p->prefMVpb[1]->click();

    using namespace globalStuff;
    EXPECT_EQ(holidays, QStringLiteral("0 5 1 1 4 2 0"));
    EXPECT_EQ(windowsizeposition,
              QStringLiteral("6 %1  %2").arg(w->geometry().top()).arg(w->geometry().left()));
    EXPECT_EQ(svInt, QStringLiteral("2"));
    EXPECT_EQ(dayhist, 5);
    EXPECT_EQ(autotime, 4);
    EXPECT_EQ(settimeperiod, 4);
    EXPECT_TRUE(FlagsOn);
    EXPECT_EQ(saveload, QStringLiteral("1"));
    EXPECT_EQ(setgraphlow, 4);
    EXPECT_EQ(setStoch, 2);
    EXPECT_TRUE(setsynchtable);
    EXPECT_FALSE(closeforreal);
    EXPECT_EQ(setTagsOn, 1);
    EXPECT_NE(menus::sCaption()->text(), caption) << "the caption change flips the captions once";
    const QString stored = record();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("6 2 %1 5 4 1 1|").arg(captionSet))) << stored.toStdString();
    EXPECT_TRUE(stored.endsWith(QStringLiteral("|0 5 1 1 4 2 0"))) << stored.toStdString();
    EXPECT_EQ(pixelheight, int(0.65 * available - 55)) << "the main window is sized again";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(PrefWindow::exists());
}

TEST_F(PrefTest, CancelLeavesRecordTableAndDictionaryAsTheyWere)
{
    globalStuff::SavePrefs();
    const QString before = record();
    const QStringList sectors = industryRows();
    const QStringList dict = dictionary();
    open();
    p->prefMvCB[0]->click();
    page(O);
    p->PrefMVEDList->setText(QStringLiteral("Delta"));
    p->PrefMVPBList[0]->click();
    boxes.queueAnswer(1);
    p->PrefMVPBList[3]->click(); // Reset, OK: the dictionary holds the defaults now
    EXPECT_EQ(globalStuff::IndustryDict.Count(), 20);
    p->prefMVpb[0]->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(PrefWindow::exists());
    EXPECT_EQ(record(), before);
    EXPECT_EQ(industryRows(), sectors);
    EXPECT_EQ(dictionary(), dict);
    EXPECT_FALSE(globalStuff::FlagsOn);
    EXPECT_EQ(perf(QStringLiteral("20080101.000001")), QStringLiteral("aBuy1"));
}

TEST_F(PrefTest, CleanIsEnabledOnlyWhenTheOldFolderExistsAndOpensItsSheet)
{
    QTemporaryDir home;
    plat::SetSetting(globalStuff::kOldDataFolderKey, home.path() + QStringLiteral("/Charts"));
    open();
    EXPECT_FALSE(p->prefMVpb[2]->isEnabled());
    PrefWindow::destroyInstance();

    QDir(home.path()).mkdir(QStringLiteral("Charts"));
    open();
    page(N);
    ASSERT_TRUE(p->prefMVpb[2]->isEnabled());
    QString title, removeCaption, text;
    testsupport::WhenShown<WaitSheet> answer([&](WaitSheet *sheet) {
        title = sheet->windowTitle();
        removeCaption = sheet->pbw[1]->text();
        text = sheet->st1->text();
        sheet->pbw[2]->click(); // Cancel
    });
    p->prefMVpb[2]->click();
    EXPECT_EQ(title, QStringLiteral("Cleanup of Unnecessary Files"));
    EXPECT_EQ(removeCaption, QStringLiteral("Remove Files"));
    EXPECT_EQ(text, WaitSheet::cleanupText());
    EXPECT_TRUE(PrefWindow::exists()) << "the preferences stay open";
    EXPECT_TRUE(QDir(home.path() + QStringLiteral("/Charts")).exists());
    EXPECT_TRUE(p->prefMVpb[2]->isEnabled());
}

TEST_F(PrefTest, TextSizesFollowTheScreenTheWindowStandsOn)
{
    plat::SetTestScreens({QRect(0, 0, 1920, 1200), QRect(1920, 0, 1100, 1000), QRect(3020, 0, 1200, 900)}, {});
    open();
    struct Case {
        QPoint at;
        int screen, size, listHeight;
    } cases[] = {
        {{100, 100}, 0, 12, 184},
        {{2000, 100}, 1, 11, 188},
        {{3100, 100}, 2, 12, 184},
        {{-9000, -9000}, 2, 12, 184}, // on no screen: the last one's sizes stay
        {{2000, 50}, 1, 11, 188},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screen);
        p->move(c.at);
        QCoreApplication::processEvents();
        EXPECT_EQ(p->preffocus(), c.screen);
        EXPECT_EQ(p->prefMvText[0]->textSize(), c.size);
        EXPECT_EQ(p->prefMVList->height(), c.listHeight);
        // The tabs' labels take the largest size, up to the screen's, at
        // which the strip leaves the page its width.
        EXPECT_EQ(strip().hdrLabelSize, std::min(c.size, 10));
        EXPECT_EQ(p->prefST[0]->textSize(), c.size - 1);
        EXPECT_EQ(p->prefMVpb[1]->font().pixelSize(), c.size);
    }
}

// Each height step on a screen of 1000 rows, with and without a bar at its
// top: after Save Preferences and after a restart (a new main window over
// the saved record) the window's frame, menu bar and toolbar included, lies
// within the screen's available area.
TEST_F(PrefTest, AtEveryHeightTheMainWindowStaysOnTheScreenAfterASaveAndARestart)
{
    const QRect screen(0, 0, 1600, 1000);
    const QRect areas[] = {screen, QRect(0, 30, 1600, 970)};
    const char *steps[] = {"95%", "80%", "65%", "50%"};
    for (const QRect &area : areas) {
        for (const char *step : steps) {
            SCOPED_TRACE(QStringLiteral("%1 of %2 rows from row %3").arg(QLatin1String(step)).arg(area.height())
                             .arg(area.top()).toStdString());
            plat::SetTestScreens({screen}, {area});
            mainWindow::destroyInstance();
            w = mainWindow::instance();
            w->show();
            QCoreApplication::processEvents();
            // The position not kept, whatever the window system did at the show.
            globalStuff::windowsizeposition = QStringLiteral("5 0 0");
            open();
            page(M);
            p->prefMvMenu[0]->setCurrentIndex(p->prefMvMenu[0]->findText(QLatin1String(step)));
            p->prefMVpb[1]->click();
            QCoreApplication::processEvents();
            EXPECT_TRUE(area.contains(w->frameGeometry()))
                << "after the save: " << w->frameGeometry().top() << " to " << w->frameGeometry().bottom();
            // The program's move is not the user's: the position stays unkept.
            EXPECT_EQ(globalStuff::windowsizeposition, QLatin1Char(step[0]) + QStringLiteral(" 0 0"));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

            mainWindow::destroyInstance();
            globalStuff::ReadPrefs();
            ASSERT_EQ(globalStuff::windowsizeposition, QLatin1Char(step[0]) + QStringLiteral(" 0 0"));
            w = mainWindow::instance();
            w->show();
            QCoreApplication::processEvents();
            EXPECT_TRUE(area.contains(w->frameGeometry()))
                << "after the restart: " << w->frameGeometry().top() << " to " << w->frameGeometry().bottom();
        }
    }
}
