// Esc during a batch run, by each of its two paths (the key watcher, which
// winds the run down through its flags, and the window's key handler, which
// cancels at once), in the equity loop, in the index phase and before the
// first row; and a page that arrives after the Esc.

#include "FetchRunFixture.h"

#include "platform/system/Wait.h"

#include <QKeyEvent>

namespace {
const QString kLastFetch = QStringLiteral("\rLast Fetch... Jun 15, 2007 - 4:05pm...");
const QString kDjiaQuery = QStringLiteral("/globe-investor/markets/indexes/summary/?q=DJIA-I");
} // namespace

// Both paths, with the first equity's row in: the run stops, and the index
// row of that equity's market still follows.
TEST_F(FetchRunTest, EscInTheEquityLoopKeepsTheRowsAndTheirIndexRows)
{
    for (const bool watcher : {true, false}) {
        SCOPED_TRACE(watcher ? "key watcher" : "window key handler");
        server.clearRequests();
        server.serveHanging(kXyzPage);
        check({kIbmRow, kXyzRow});
        onRequest(kXyzPage, [this, watcher] {
            if (watcher)
                pressEscape();
            else
                w->Event_KeyDown(Qt::Key_Escape, Qt::NoModifier);
        });
        w->DoSomeFetch();

        EXPECT_EQ(pageRequests(), (QStringList{kIbmPage, kXyzPage, kDjiaQuery}));
        EXPECT_EQ(status(), kLastFetch);
        EXPECT_EQ(rowsContaining("IBM - Intl Business Machines... Last Trade:"), 1);
        EXPECT_EQ(rowsContaining("XYZ"), 0);
        EXPECT_EQ(rowsContaining("Dow Jones Industrial Average"), 1);
        EXPECT_TRUE(w->fetchPW1->isHidden());
        EXPECT_FALSE(w->shortcircuit);
        EXPECT_TRUE(w->shortonce);
        w->aevents.reset();
    }
}

TEST_F(FetchRunTest, EscBeforeTheFirstRowRebuildsTheListWithoutIndexRows)
{
    for (const bool watcher : {true, false}) {
        SCOPED_TRACE(watcher ? "key watcher" : "window key handler");
        server.clearRequests();
        server.serveHanging(kIbmPage);
        check({kIbmRow, kXyzRow});
        onRequest(kIbmPage, [this, watcher] {
            if (watcher)
                pressEscape();
            else
                w->Event_KeyDown(Qt::Key_Escape, Qt::NoModifier);
        });
        w->DoSomeFetch();

        EXPECT_EQ(pageRequests(), QStringList{kIbmPage});
        // The watcher's Esc leaves a bare line break; the window's keeps the
        // progress text.
        EXPECT_EQ(status(), watcher ? QStringLiteral("\r") : QStringLiteral("\rFetching.... 1/ 2"));
        ASSERT_EQ(equityRows(), 2) << listing();
        EXPECT_EQ(rowsContaining("Last Trade:"), 0);
        EXPECT_EQ(lb->Cell(rowContaining("IBM"), FetchCell::EquityId), QStringLiteral("20070101.100000"));
        EXPECT_FALSE(anyChecked());
        EXPECT_TRUE(globalStuff::countRecords.empty());
        EXPECT_EQ(lb->ColumnAlignment(FetchCell::Text), plat::Listbox::AlignLeft);
        w->aevents.reset();
    }
}

TEST_F(FetchRunTest, EscInTheIndexPhaseSkipsTheRemainingIndices)
{
    for (const bool watcher : {true, false}) {
        SCOPED_TRACE(watcher ? "key watcher" : "window key handler");
        server.clearRequests();
        server.serveHanging(kDjiaPage);
        check({kXyzRow, kIbmRow, kVodRow});
        onRequest(kDjiaPage, [this, watcher] {
            if (watcher)
                pressEscape();
            else
                w->Event_KeyDown(Qt::Key_Escape, Qt::NoModifier);
        });
        w->DoSomeFetch();

        // TSX's row came before the Esc; the FTSE's slot is never reached.
        EXPECT_FALSE(pageRequests().contains("/q?s=%5EFTSE"));
        EXPECT_EQ(rowsContaining("S&P/TSX Composite Index"), 1);
        EXPECT_EQ(rowsContaining("Dow Jones"), 0);
        EXPECT_EQ(status(), kLastFetch);
        EXPECT_EQ(rowsContaining("Last Trade:"), 4);
        EXPECT_TRUE(w->fetchPW1->isHidden());
        w->aevents.reset();
    }
}

TEST_F(FetchRunTest, APageArrivingAfterEscAddsNoRow)
{
    server.serveHeld(kIbmPage, pages::yahooPage(3));
    check({kIbmRow});
    onRequest(kIbmPage, [this] { pressEscape(); });
    w->DoSomeFetch();
    const int before = rows();

    // The page is sent all the same; nothing takes it in.
    ASSERT_EQ(server.release(kIbmPage), 1);
    ASSERT_TRUE(server.waitForReply(kIbmPage));
    // The stream that asked for it let go of it: nothing is left to read it.
    ASSERT_TRUE(plat::WaitUntil([] { return globalStuff::stream.isNull(); }, 5000));
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(rowsContaining("Last Trade:"), 0);
}

namespace {
// Counts the Esc presses that reach the object it watches.
class EscCount : public QObject {
public:
    int seen = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            ++seen;
        return false;
    }
};
} // namespace

// The watcher consumes the Esc it acts on: the window's own key handler
// never sees it. Released, it lets the key travel on to the window, whose
// handler cancels the quick quote on the portfolio tab by itself.
TEST_F(FetchRunTest, TheWatcherConsumesEsc)
{
    EscCount window;
    w->installEventFilter(&window);
    w->aevents.reset(new MyCarbonApplicationEventsMBS);
    w->aevents->Listen();
    w->equityTP->setCurrentIndex(0);
    w->runAfetch = true;
    w->quickGB->setTitle("DJIA");
    w->fetchPW0->show(); // the quick quote under way
    pressEscape();
    EXPECT_TRUE(globalStuff::KillFetch);
    EXPECT_EQ(w->quickGB->title(), QStringLiteral("Quick Fetch"));
    EXPECT_EQ(window.seen, 0);

    w->aevents.reset();
    globalStuff::KillFetch = false;
    globalStuff::qwkOn = true;
    pressEscape();
    EXPECT_EQ(window.seen, 1);
    EXPECT_TRUE(globalStuff::KillFetch);
    EXPECT_FALSE(globalStuff::qwkOn);
    w->removeEventFilter(&window);
}
