// The canvas's click map: points on and beside every bound, with the opener
// and the arguments each reaches, and the read-out the others start.

#include "ChartFixture.h"
#include "StochFixture.h"

#include "platform/ui/ProgressWheel.h"
#include "mainwindow/mainWindow.h"
#include "platform/ui/MessageBox.h"
#include "quotes/QuoteUrls.h"
#include "support/BrowserCapture.h"
#include "support/TempDataFolder.h"
#include "controls/NoteBookContainer.h"
#include "controls/TabPanelContainer.h"
#include "windows/NotePadWin.h"
#include "windows/TableWindow.h"

#include <QAccessible>
#include <QHash>
#include <QTest>

using namespace charttest;


namespace {

// Renders a chart and sends presses to points worked out from that rendering, then compares what
// opened and which read-out began with a table of expectations. ClickTest::paint() loads, draws,
// clears whatever earlier clicks opened and returns the geometry. A case turns that geometry into
// a point, and opened() flattens the browser pages, stochastic windows and table and note tabs
// into strings that can be compared. Geometry has to come from the latest paint, because the
// chart's kind and its margins move the bounds. Later tests reuse the same steps for the network,
// a running fetch, real Qt mouse events and the accessible buttons.
enum class ReadOut { None, Price, Volume };

// A snapshot of one paint, no longer valid once a chart of another kind is drawn. The vertical
// values are fractional, so each case rounds to the pixel just inside or just outside a bound.
struct Geo {
    // X is the canvas width plus the renderer's pixel offset; the icon columns are counted
    // leftwards from it.
    int Wc, Hc, X;
    double ML, MR, MT, B, H, TS;
};

// One row of the click map. Empty calls together with ReadOut::None mean that the press must do
// nothing at all.
struct ClickCase {
    const char *what;
    int choice;        // 0 one year, 3 year to date
    bool note;
    // A plain function pointer, so the lambdas cannot capture: a point depends on nothing but the
    // geometry it is handed after the paint.
    QPoint (*at)(const Geo &);
    // In the order opened() lists things: pages, stochastic windows, tables, notes.
    QStringList calls;
    ReadOut readOut;
};

// A table or note opened: its tab's content, id, year (tables), market and
// note.
const QString kTable = QStringLiteral("Table|ABC.UN - Abc Trust|17|2024|2|n");
// The information page: the US quote page of the symbol (market 2).
const QString kInfo = QStringLiteral("Page|/q?s=ABC.UN");
// No database is open here, so the note read for the notes window is empty.
const QStringList kNote{QStringLiteral("Note|ABC.UN - Abc Trust|17|2|")};
const QString kStoch = QStringLiteral("StochWindow|ABC.UN|2");

// Finds the first pixel inside an inclusive lower bound. With B = 400.3 the strip starts at 384.3,
// so row 385 is inside and row 384 is outside. For bounds that exclude their own value the cases
// use floor(v) + 1 instead.
int iceil(double v) { return int(std::ceil(v)); }

// The data folder, the stochastic service and the browser capture are members, so they exist
// before SetUp runs and outlive the windows that TearDown destroys.
struct ClickTest : ChartTest {
    TempDataFolder data;
    stochtest::StochService stoch;
    BrowserCapture browser;

    // What a click opened: the pages handed to the browser, the stochastic
    // windows, then the tabs of the table and note windows.
    QStringList opened() const
    {
        QStringList calls;
        // The page text carries path and query but no host, so a test that cares about the site
        // compares the host itself.
        for (const QUrl &url : browser.opened())
            calls << QStringLiteral("Page|") + BrowserCapture::pageOf(url);
        calls += stochtest::openedStochWindows();
        // Every tab becomes an entry of its own, so a second table opened by mistake lengthens the
        // list. An empty note leaves a trailing bar.
        if (TableWindow::exists())
            for (const auto &t : TableWindow::instance()->tp->Header->tabList)
                calls << QStringList{QStringLiteral("Table"), t->labelContent.toString(), t->labelID.toString(),
                                     t->labelYear, t->labelMkt, t->labelNote}.join(QLatin1Char('|'));
        // Note entries have no year field; an empty text ends the entry with a bar, as in kNote.
        if (NotePadWin::exists())
            for (const auto &t : NotePadWin::instance()->nb->NBHeader()->tabList)
                calls << QStringList{QStringLiteral("Note"), t->labelContent.toString(), t->labelID.toString(),
                                     t->labelMkt, t->labelEditField}.join(QLatin1Char('|'));
        return calls;
    }

    // Brings opened() back to an empty list, so the next comparison sees the next press alone.
    void closeOpened()
    {
        TableWindow::destroyInstance();
        NotePadWin::destroyInstance();
        stochtest::closeStochWindows();
        browser.clear();
    }
    void SetUp() override
    {
        // The base fixture comes first; the main window is then dropped so that no state of an
        // earlier test's window reaches this one.
        ChartTest::SetUp();
        mainWindow::destroyInstance();
        globalStuff::mSetyear = 2024;
    }
    void TearDown() override
    {
        // The reverse of the set-up: opened windows go first, then the main window, and the base
        // fixture last.
        closeOpened();
        mainWindow::destroyInstance();
        ChartTest::TearDown();
    }
    Geo paint(int choice, bool note)
    {
        // A move ends the read-out an earlier press may have left running; otherwise mouseClick()
        // could report the previous case.
        canvas.Event_MouseMove(0, 0);
        load(choice, 2024);
        // Set before the drawing, because the note decides whether the strip has a note picture
        // and how far left it reaches.
        canvas.stockNote = note ? QStringLiteral("n") : QString();
        shot();
        closeOpened();
        // Read after shot(): a canvas has no renderer until it has been painted, and the margins
        // belong to that paint.
        return Geo{canvas.width(), canvas.height(), canvas.width() + r().grafPixelOffset,
                   r().grafMarginLeft, r().grafMarginRight, r().grafMarginTop, Bp(), H(),
                   double(r().grafTickXTextsize)};
    }
};

TEST_F(ClickTest, ClickMapOnAndBesideEveryBound)
{
    // The points come in neighbours on either side of a bound. The note takes X - 62 to X - 54,
    // the information X - 46 to X - 31 and the table X - 26 to X - 14, and the gaps between them
    // do nothing. The pictures answer from B - 16 to B - 4; the rows from there down to B are dead
    // too, rather than starting a read-out. Without a note its columns belong to the plot again.
    const ClickCase cases[] = {
        {"table left", 0, true, [](const Geo &g) { return QPoint(g.X - 26, iceil(g.B) - 10); }, {kTable}, ReadOut::None},
        {"table right", 0, true, [](const Geo &g) { return QPoint(g.X - 14, iceil(g.B) - 10); }, {kTable}, ReadOut::None},
        {"right of the table", 0, true, [](const Geo &g) { return QPoint(g.X - 13, iceil(g.B) - 10); }, {}, ReadOut::None},
        {"info left", 0, true, [](const Geo &g) { return QPoint(g.X - 46, iceil(g.B) - 10); }, {kInfo}, ReadOut::None},
        {"info right", 0, true, [](const Geo &g) { return QPoint(g.X - 31, iceil(g.B) - 10); }, {kInfo}, ReadOut::None},
        {"between info and table", 0, true, [](const Geo &g) { return QPoint(g.X - 30, iceil(g.B) - 10); }, {}, ReadOut::None},
        {"between info and table 2", 0, true, [](const Geo &g) { return QPoint(g.X - 27, iceil(g.B) - 10); }, {}, ReadOut::None},
        {"note left", 0, true, [](const Geo &g) { return QPoint(g.X - 62, iceil(g.B) - 10); }, kNote, ReadOut::None},
        {"note right", 0, true, [](const Geo &g) { return QPoint(g.X - 54, iceil(g.B) - 10); }, kNote, ReadOut::None},
        {"between note and info", 0, true, [](const Geo &g) { return QPoint(g.X - 50, iceil(g.B) - 10); }, {}, ReadOut::None},
        {"left of the strip", 0, true, [](const Geo &g) { return QPoint(g.X - 63, iceil(g.B) - 10); }, {}, ReadOut::Price},
        {"strip top", 0, true, [](const Geo &g) { return QPoint(g.X - 20, iceil(g.B - 16)); }, {kTable}, ReadOut::None},
        {"above the strip", 0, true, [](const Geo &g) { return QPoint(g.X - 20, iceil(g.B - 16) - 1); }, {}, ReadOut::Price},
        {"pictures' bottom", 0, true, [](const Geo &g) { return QPoint(g.X - 20, int(std::floor(g.B - 4))); }, {kTable}, ReadOut::None},
        {"below the pictures", 0, true, [](const Geo &g) { return QPoint(g.X - 20, int(std::floor(g.B - 4)) + 1); }, {}, ReadOut::None},
        {"strip bottom", 0, true, [](const Geo &g) { return QPoint(g.X - 20, int(std::floor(g.B))); }, {}, ReadOut::None},
        {"where the note would be", 0, false, [](const Geo &g) { return QPoint(g.X - 54, iceil(g.B) - 10); }, {}, ReadOut::Price},
        {"info without note", 0, false, [](const Geo &g) { return QPoint(g.X - 46, iceil(g.B) - 10); }, {kInfo}, ReadOut::None},
        {"left of the plot", 0, false, [](const Geo &g) { return QPoint(int(std::floor(g.ML)), 100); }, {}, ReadOut::None},
        {"plot's left column", 0, false, [](const Geo &g) { return QPoint(int(std::floor(g.ML)) + 1, 100); }, {}, ReadOut::Price},
        {"plot's right column", 0, false, [](const Geo &g) { return QPoint(iceil(g.Wc - g.MR) - 1, 100); }, {}, ReadOut::Price},
        {"right of the plot", 0, false, [](const Geo &g) { return QPoint(iceil(g.Wc - g.MR), 100); }, {}, ReadOut::None},
        {"year to date reaches further", 3, false, [](const Geo &g) { return QPoint(iceil(g.Wc - g.MR + 7) - 1, 100); }, {}, ReadOut::Price},
        {"top of the plot", 0, false, [](const Geo &g) { return QPoint(300, int(std::floor(g.MT + 1))); }, {}, ReadOut::None},
        {"plot's top row", 0, false, [](const Geo &g) { return QPoint(300, int(std::floor(g.MT + 1)) + 1); }, {}, ReadOut::Price},
        {"plot's bottom row", 0, false, [](const Geo &g) { return QPoint(300, iceil(g.B + 1) - 1); }, {}, ReadOut::Price},
        {"date labels", 0, false, [](const Geo &g) { return QPoint(300, iceil(g.B + 1)); }, {}, ReadOut::None},
        {"band's top row", 0, false, [](const Geo &g) { return QPoint(300, int(std::floor(g.H - g.TS + 1)) + 1); }, {}, ReadOut::Volume},
        {"band's bottom row", 0, false, [](const Geo &g) { return QPoint(300, g.Hc - 2); }, {}, ReadOut::Volume},
        {"below the band", 0, false, [](const Geo &g) { return QPoint(300, g.Hc - 1); }, {}, ReadOut::None},
        {"S button left top", 3, false, [](const Geo &g) { return QPoint(g.Wc - 20, 0); }, {kStoch}, ReadOut::None},
        {"S button right bottom", 3, false, [](const Geo &g) { return QPoint(g.Wc - 8, 15); }, {kStoch}, ReadOut::None},
        {"below the S button", 3, false, [](const Geo &g) { return QPoint(g.Wc - 8, 16); }, {}, ReadOut::None},
        {"left of the S button", 3, false, [](const Geo &g) { return QPoint(g.Wc - 21, 5); }, {}, ReadOut::None},
        {"no S button in one year", 0, false, [](const Geo &g) { return QPoint(g.Wc - 14, 5); }, {}, ReadOut::None},
    };
    for (const ClickCase &c : cases) {
        // Painted anew for each case, since the period and the note change the geometry and the
        // previous case may have left windows or a read-out.
        const Geo g = paint(c.choice, c.note);
        const QPoint p = c.at(g);
        canvas.Event_MouseDown(p.x(), p.y());
        EXPECT_EQ(opened(), c.calls) << c.what << " at " << p.x() << "," << p.y();
        // Opening something and starting a read-out exclude each other: every row that lists a
        // call expects no read-out.
        EXPECT_EQ(canvas.mouseClick(), c.readOut != ReadOut::None) << c.what;
        // The number format tells the two read-outs apart: prices have two decimals, volumes none.
        if (c.readOut != ReadOut::None) {
            EXPECT_EQ(r().grafMouseFormat, c.readOut == ReadOut::Price ? QStringLiteral("###.00") : QStringLiteral("###"))
                << c.what;
        }
    }
}

TEST_F(ClickTest, StochasticButtonNeedsNetworkAndTheDisplayedYear)
{
    // Both conditions are needed: the second row fails on the network alone, the third on the year
    // alone.
    const struct { bool network; QString year; bool opens; } cases[] = {
        {true, QStringLiteral("2024"), true}, {false, QStringLiteral("2024"), false},
        {true, QStringLiteral("2023"), false},
    };
    for (const auto &c : cases) {
        network = c.network;
        canvas.stockYear = c.year;
        const Geo g = paint(3, false);
        canvas.Event_MouseDown(g.Wc - 14, 5);
        EXPECT_EQ(opened(), c.opens ? QStringList{kStoch} : QStringList()) << c.network << c.year.toStdString();
        // The global follows the network's present answer even when the button refuses: it turns
        // true again in the third case after being false in the second.
        EXPECT_EQ(globalStuff::netconnected, c.network);
    }
    EXPECT_EQ(globalStuff::stochSymbol, QStringLiteral("ABC.UN"));
    EXPECT_EQ(globalStuff::stochMkt, 2);
}

TEST_F(ClickTest, InformationRequestSetsTheQuickQuoteFlags)
{
    const Geo g = paint(0, false);
    // X - 40 lies within the information picture's columns. Nothing is repainted below, so this
    // geometry serves all three presses.
    EXPECT_TRUE(canvas.Event_MouseDown(g.X - 40, iceil(g.B) - 10));
    EXPECT_EQ(opened(), QStringList{kInfo});
    EXPECT_TRUE(globalStuff::InfoOn);
    EXPECT_FALSE(globalStuff::qwkOn);
    EXPECT_FALSE(globalStuff::KillFetch);
    EXPECT_TRUE(globalStuff::done);
    EXPECT_EQ(browser.opened().last().host(), QUrl(quotes::urls::quotePage(QString())).host());

    // A London equity opens the UK site's page of the symbol with its suffix.
    canvas.rowEX = 7;
    // The market was changed without a repaint, so the press itself must read it. Clearing first
    // leaves the second page as the only entry.
    closeOpened();
    EXPECT_TRUE(canvas.Event_MouseDown(g.X - 40, iceil(g.B) - 10));
    EXPECT_EQ(opened(), QStringList{QStringLiteral("Page|/q?s=ABC.UN.L")});
    EXPECT_EQ(browser.opened().last().host(), QUrl(quotes::urls::quotePageUk(QString())).host());

    // Without network nothing happens, and nothing is said.
    network = false;
    // Emptied so that an empty list afterwards proves the refusal.
    closeOpened();
    EXPECT_FALSE(canvas.Event_MouseDown(g.X - 40, iceil(g.B) - 10));
    EXPECT_TRUE(opened().isEmpty());
}

TEST_F(ClickTest, InformationIconDuringAFetchOnlyBeeps)
{
    const Geo g = paint(0, false);
    // The visible progress wheel stands for a running fetch. The two flags get the opposite of
    // what an accepted request leaves behind, so finding them unchanged below shows the request
    // was never begun.
    mainWindow::instance()->fetchPW1->show();
    globalStuff::KillFetch = true;
    globalStuff::done = false;
    // The counter is a running total, so the difference is what counts.
    const int beeps = plat::BeepCount();
    EXPECT_FALSE(canvas.Event_MouseDown(g.X - 40, iceil(g.B) - 10));
    EXPECT_EQ(plat::BeepCount(), beeps + 1);
    EXPECT_TRUE(opened().isEmpty());
    EXPECT_TRUE(globalStuff::KillFetch);
    EXPECT_FALSE(globalStuff::done);
    EXPECT_FALSE(globalStuff::qwkOn);
}

TEST_F(ClickTest, ContextualClicksOnlyReadTheNetwork)
{
    // These clicks travel through Qt's event delivery instead of calling the handler, which is
    // what brings the mouse button into play.
    canvas.show();
    const Geo g = paint(0, true);
    // Switched off after the paint, so a false netconnected shows that the right click asked
    // again.
    network = false;
    // With the left button the first point would open the table and the second would start a price
    // read-out.
    QTest::mouseClick(&canvas, Qt::RightButton, {}, QPoint(g.X - 20, iceil(g.B) - 10));
    QTest::mouseClick(&canvas, Qt::RightButton, {}, QPoint(300, 100));
    EXPECT_FALSE(globalStuff::netconnected);
    EXPECT_TRUE(opened().isEmpty());
    EXPECT_FALSE(canvas.mouseClick());

    // The same point with the left button does open the table, and does so without a network.
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(g.X - 20, iceil(g.B) - 10));
    EXPECT_EQ(opened(), QStringList{kTable});
}

TEST_F(ClickTest, MouseMoveEndsTheReadOut)
{
    canvas.show();
    paint(0, false);
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(300, 100));
    EXPECT_TRUE(canvas.mouseClick());
    // Ten pixels within the plot are enough; the canvas and its renderer each hold a flag, and
    // both must drop.
    QTest::mouseMove(&canvas, QPoint(310, 100));
    EXPECT_FALSE(canvas.mouseClick());
    EXPECT_FALSE(r().grafMouse);
}

TEST_F(ClickTest, NothingBeforeTheFirstPaint)
{
    stockCanvasClass fresh;
    fresh.resize(1000, 500);
    // The global and the network disagree on purpose: had a press asked the network, the global
    // would have turned false.
    globalStuff::netconnected = true;
    network = false;
    EXPECT_FALSE(fresh.Event_MouseDown(960, 390));
    EXPECT_FALSE(fresh.Event_MouseDown(300, 100));
    fresh.Event_MouseMove(301, 100);
    EXPECT_EQ(fresh.renderer(), nullptr);
    EXPECT_FALSE(fresh.mouseClick());
    EXPECT_TRUE(opened().isEmpty());
    EXPECT_TRUE(globalStuff::netconnected);
}

TEST_F(ClickTest, StochasticCanvasIgnoresTheMouse)
{
    // Named before it is shown and drawn, since the name is what sets this canvas apart from the
    // price chart in the other tests.
    canvas.setObjectName(QStringLiteral("Stochastic"));
    canvas.show();
    EXPECT_TRUE(canvas.stochCB[0]);
    shot();
    EXPECT_FALSE(canvas.stochHistory);
    // Asserted, not merely expected, because the next line dereferences it.
    ASSERT_NE(canvas.renderer(), nullptr);
    EXPECT_TRUE(canvas.renderer()->noStoch);
    network = false;
    EXPECT_FALSE(canvas.Event_MouseDown(300, 100));
    EXPECT_FALSE(canvas.mouseClick());
    EXPECT_FALSE(globalStuff::netconnected);
}

TEST(StochSymbol, TextBeforeTheFirstSeparatorWithoutItsFirstStar)
{
    // The separator needs its spaces, so a hyphen inside a symbol survives, and the first
    // separator wins. One star goes, wherever it stands: "A*B - x" gives AB, while "**A - x" keeps
    // its second star. A title without a separator is taken whole.
    const struct { const char *title, *symbol; } cases[] = {
        {"*ABC.UN - Abc Trust", "ABC.UN"}, {"BRK-B - Berkshire - B", "BRK-B"},
        {"XYZ", "XYZ"}, {"A*B - x", "AB"}, {"**A - x", "*A"}, {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(stockCanvasClass::stochSymbolOf(QString::fromLatin1(c.title)), QString::fromLatin1(c.symbol))
            << c.title;
}

} // namespace

namespace {

// A screen reader finds the chart's painted buttons where clicks hit them,
// and a press on one does what a click there does.
TEST_F(ClickTest, ThePaintedButtonsReadWhereTheyLieAndPressAsAClick)
{
    canvas.exposePaintedButtons();
    const QHash<QString, QStringList> opens = {{QStringLiteral("Stochastic chart"), {kStoch}},
                                               {QStringLiteral("Note"), kNote},
                                               {QStringLiteral("Equity information"), {kInfo}},
                                               {QStringLiteral("Price table"), {kTable}}};
    // The names stand in child order. The stochastic button depends on the period and the note
    // button on the note; the other two appear in both cases.
    const struct {
        int choice;
        bool note;
        QStringList names;
    } cases[] = {
        {3, true, {"Stochastic chart", "Note", "Equity information", "Price table"}},
        {0, false, {"Equity information", "Price table"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.choice);
        paint(c.choice, c.note);
        // The table's tab carries the note the chart has.
        const auto expected = [&](const QString &name) {
            QString call = opens.value(name).join(' ');
            // kTable ends in "|n"; cutting the last character leaves the bare bar that an empty
            // note gives.
            if (name == QLatin1String("Price table") && !c.note)
                call.chop(1);
            return call.toStdString();
        };
        QAccessibleInterface *chart = QAccessible::queryAccessibleInterface(&canvas);
        QStringList names;
        for (int i = 0; i < chart->childCount(); ++i) {
            QAccessibleInterface *b = chart->child(i);
            const QString name = b->text(QAccessible::Name);
            names << name;
            EXPECT_EQ(b->role(), QAccessible::Button) << name.toStdString();
            EXPECT_FALSE(b->state().disabled) << name.toStdString();
            // It lies where a click reaches it: a click at its centre opens
            // what a press opens.
            const QPoint centre = canvas.mapFromGlobal(b->rect().center());
            // Accessible rectangles are in screen coordinates, hence the mapping back to the
            // canvas before the press.
            canvas.Event_MouseDown(centre.x(), centre.y());
            EXPECT_EQ(opened().join(' ').toStdString(), expected(name)) << " clicked";
            // Without this the click's window would still be listed and could hide a press that
            // does nothing.
            closeOpened();
            ASSERT_EQ(b->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
            b->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            EXPECT_EQ(opened().join(' ').toStdString(), expected(name)) << " pressed";
            closeOpened();
        }
        // Comparing the whole list catches missing, extra and reordered buttons alike.
        EXPECT_EQ(names, c.names);
    }

    // Without the network the stochastic chart and the information page
    // cannot be had.
    network = false;
    paint(3, false);
    QAccessibleInterface *chart = QAccessible::queryAccessibleInterface(&canvas);
    QStringList disabled;
    // A button counts as disabled only if its state says so and it offers no action either. The
    // price table must stay out of this list, as it needs no network.
    for (int i = 0; i < chart->childCount(); ++i)
        if (chart->child(i)->state().disabled && chart->child(i)->actionInterface()->actionNames().isEmpty())
            disabled << chart->child(i)->text(QAccessible::Name);
    EXPECT_EQ(disabled, (QStringList{"Stochastic chart", "Equity information"}));
}

} // namespace
