// The program's top-level windows and dialogs, opened one by one from the
// list below in one run: each is checked for texts that do not fit, covered
// or cut texts, texts below the floor and overlaps not stacked by design,
// and each menu of a window's bar for items not drawn whole and stray
// texts. The run fails on any window shown during it that was not checked
// (one another window opens on the way); a window nothing here opens is not
// seen, so a new window is added to the list. The other layout tests check
// each window in more of its states.

#include "EntryFixture.h"
#include "LayoutPairs.h"

#include "charts/StochWindow.h"
#include "platform/system/Settings.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StaticText.h"
#include "store/journal.h"
#include "store/migration.h"
#include "mainwindow/WindowOpeners.h"
#include "windows/ArchiveWindow.h"
#include "windows/SampleWindow.h"
#include "windows/WaitSheet.h"
#include "windows/Waitwindow.h"
#include "support/BrowserCapture.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using charttest::kAbc;
using layoutfit::expectFits;

// The menus of a window's bar, each opened from that bar.
void expectMenusFit(QWidget *window, const QString &state)
{
    const auto faults = testsupport::menuFaults(window);
    EXPECT_TRUE(faults.empty()) << qPrintable(state) << ", its menus:\n" << qPrintable(testsupport::describe(faults));
}

class LayoutFitEveryWindow : public entrytest::EntryTest {
protected:
    void TearDown() override
    {
        for (QWidget *t : QApplication::topLevelWidgets())
            if (qobject_cast<StochWindow *>(t))
                t->close();
        ArchiveWindow::destroyInstance();
        PrefWindow::destroyInstance();
        SampleWindow::destroyInstance();
        SplashWindow::closeIfOpen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        globalStuff::aDb.reset();
        EntryTest::TearDown();
    }

    // Runs `open`, which shows a modal window and returns once it has
    // closed; meanwhile the modal window is checked and then closed by
    // `close`.
    template <class Close>
    static void whileModal(const QString &state, const std::function<void()> &open, Close close,
                           const std::function<layoutfit::Pairs(QWidget *)> &stacked = {})
    {
        bool checked = false;
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr) << state.toStdString();
            expectFits(modal, state, stacked ? stacked(modal) : layoutfit::Pairs{});
            checked = true;
            close(modal);
        });
        open();
        EXPECT_TRUE(checked) << state.toStdString() << ": no modal window showed";
    }
};

TEST_F(LayoutFitEveryWindow, EveryWindowTheProgramShows)
{
    testsupport::ShownWindows windows;
    // Prices of four digits: the widest price labels beside the axis.
    for (int month : {5, 6})
        storeMonth(kAbc, month, 2024,
                   charttest::monthText(charttest::monthLength(2024, month),
                                        [](int d) { return QStringLiteral("%1.25*%2").arg(1200 + d).arg(100 * d); }),
                   charttest::monthText(charttest::monthLength(2024, month), [](int d) {
                       return QStringLiteral("%1*%2").arg(1199 + d).arg(1201 + d);
                   }));

    // The main window on both tabs.
    for (int tab : {0, 1}) {
        w->equityTP->setCurrentIndex(tab);
        expectFits(w, QStringLiteral("the main window, tab %1").arg(tab), layoutfit::mainWindowPairs(w));
    }
    w->equityTP->setCurrentIndex(0);
    expectMenusFit(w, QStringLiteral("the main window"));

    // The chart at each period on a large screen and a small one, and the
    // stochastic window over it.
    for (const QSize screen : {QSize(1600, 1000), QSize(1152, 870)}) {
        setScreen(screen.width(), screen.height());
        GraphWindow *chart = open(kAbc);
        ASSERT_NE(chart, nullptr);
        for (int period = 0; period < chart->PUMtime->count(); ++period) {
            chart->PUMtime->setCurrentIndex(period);
            expectFits(chart, QStringLiteral("the chart on %1 x %2, %3")
                                  .arg(screen.width())
                                  .arg(screen.height())
                                  .arg(chart->PUMtime->currentText()));
        }
        expectMenusFit(chart, QStringLiteral("the chart on %1 x %2").arg(screen.width()).arg(screen.height()));
        auto *stoch = new StochWindow(chart);
        expectFits(stoch, QStringLiteral("the stochastic window on %1 x %2").arg(screen.width()).arg(screen.height()),
                   layoutfit::stochasticPairs(stoch));
        stoch->close();
        chart->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    setScreen(1600, 1000);

    // The table and the NotePad with a note and the journal.
    openTable(QStringLiteral("ABC Corp"), kAbc, 2024, QStringLiteral("2"));
    expectFits(table(), QStringLiteral("the table window"));
    expectMenusFit(table(), QStringLiteral("the table window"));
    TableWindow::destroyInstance();
    globalStuff::DoDynNotesNB(QStringLiteral("ABC Corp"), kAbc, QStringLiteral("2"), QStringLiteral("A note."));
    globalStuff::OpenJournal();
    expectFits(NotePadWin::instance(), QStringLiteral("the NotePad"), layoutfit::notePadPairs(NotePadWin::instance()));
    expectMenusFit(NotePadWin::instance(), QStringLiteral("the NotePad"));
    NotePadWin::destroyInstance();

    // The six pages of the preferences, and the clean-up sheet they open.
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Charts")));
    plat::SetSetting(globalStuff::kOldDataFolderKey, home.path() + QStringLiteral("/Charts"));
    PrefWindow *p = PrefWindow::instance();
    QCoreApplication::processEvents();
    for (int page = 0; page < 6; ++page) {
        p->nbPref->NBHeader()->selectTab(page);
        expectFits(p, QStringLiteral("the preferences, page %1").arg(page + 1), layoutfit::preferencesPairs(p));
    }
    ASSERT_TRUE(p->prefMVpb[2]->isEnabled());
    whileModal(QStringLiteral("the wait sheet"), [p] { p->prefMVpb[2]->click(); },
               [](QWidget *) { WaitSheet::instance()->pbw[2]->click(); }, // Cancel
               [](QWidget *) { return layoutfit::cleanupSheetPairs(WaitSheet::instance()); });
    PrefWindow::destroyInstance();

    // The archive.
    data.write(QStringLiteral("charts archive.xml"), "<dump/>");
    ArchiveWindow::InstallListHook();
    ArchiveWindow *archive = ArchiveWindow::instance();
    QCoreApplication::processEvents();
    expectFits(archive, QStringLiteral("the archive window"));
    expectMenusFit(archive, QStringLiteral("the archive window"));
    archive->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The removal choices, for the selected equity.
    w->equityLB->setListIndex(0);
    globalStuff::EditRecID = kAbc;
    whileModal(QStringLiteral("the Remove window"), [this] { w->RemoveEquity(); }, [](QWidget *) {
        Waitwindow *ww = Waitwindow::instance();
        ww->TBRemove1_Action(ww->TBRemove1->TR4); // Close: nothing is removed
    });

    // The manual entry, the sample offer and the about box.
    expectFits(shown(), QStringLiteral("the manual entry"), layoutfit::entryPairs(Editwindow::instance()));
    Editwindow::destroyInstance();
    SampleWindow *sample = SampleWindow::instance();
    sample->show();
    expectFits(sample, QStringLiteral("the sample offer"));
    SampleWindow::destroyInstance();
    SplashWindow *about = SplashWindow::instance();
    expectFits(about, QStringLiteral("the about box"), layoutfit::aboutPairs(about));
    SplashWindow::closeIfOpen();

    // The back-up's wait window, while the back-up runs.
    bool waitChecked = false;
    QTimer::singleShot(0, [&] {
        if (Waitwindow::exists() && Waitwindow::instance()->isVisible()) {
            expectFits(Waitwindow::instance(), QStringLiteral("the wait window"));
            waitChecked = true;
        }
    });
    ASSERT_TRUE(App::_store_Action(1));
    EXPECT_TRUE(waitChecked);

    // The restore's question is the platform's own message box, shown for
    // real here: the recorder steps aside while it is open.
    const plat::MessageHandler recorder = plat::SetMessageHandler({});
    whileModal(QStringLiteral("the restore question"), [] { App::_store_Action(2); }, [](QWidget *box) {
        auto *message = qobject_cast<QMessageBox *>(box);
        ASSERT_NE(message, nullptr);
        message->button(QMessageBox::Cancel)->click();
    });
    // So is the box that names the address of a company search no browser
    // opened, an address wider than any box.
    {
        BrowserCapture browser;
        browser.setRefusing(true);
        w->ed[1]->setText(QStringLiteral("Granite"));
        w->cvInfoMain->setBackdrop(globalStuff::infoicon[0]); // the network is up
        whileModal(QStringLiteral("the address no browser opened"), [this] { w->PBAction(8); }, [](QWidget *box) {
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        });
        EXPECT_EQ(browser.opened().size(), 1);
    }
    plat::SetMessageHandler(recorder);

    // Every window shown meanwhile was checked.
    EXPECT_TRUE(windows.unchecked().isEmpty()) << "shown but not checked:\n"
                                             << qPrintable(windows.unchecked().join(QLatin1Char('\n')));
}

} // namespace
