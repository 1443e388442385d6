// The stochastic window: its controls, the view chosen at opening, by the
// buttons and by the arrows, closing, deactivation, and closing with the
// charts.

#include "StochFixture.h"

#include "mainwindow/WindowOpeners.h"

#include <QAccessible>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace stochtest;

namespace {

// Each test opens its sheets as children of the plain widget chart, which must be visible first. A
// sheet's stochastic canvas takes its rows from the CSV named by globalStuff::stochFolder at its
// first paint, and that paint also deletes the file. Tests that care about the state before the
// load therefore build the window themselves instead of calling open().
class StochWindowTest : public StochTest {
protected:
    QWidget chart;

    void SetUp() override
    {
        StochTest::SetUp();
        chart.show();
    }
    // Writes a fresh history for each call, because the previous sheet's first paint has deleted
    // the file. The sheet comes back already loaded, with stochHistory used up, and belongs to
    // chart unless the test closes or deletes it.
    StochWindow *open(int days = 40)
    {
        data.write(QStringLiteral("stoch.cvs"), historyCsv(days, plat::Date(2007, 3, 9), walking));
        globalStuff::stochFolder = data.file(QStringLiteral("stoch.cvs"));
        auto *s = new StochWindow(&chart);
        // The first paint reads the file.
        s->stochastic->grab();
        return s;
    }
    static std::array<bool, 3> views(const StochWindow *s)
    {
        return {s->stochastic->stochCB[0], s->stochastic->stochCB[1], s->stochastic->stochCB[2]};
    }
    // Gives the index of the first checked button, or -1 when none is, which is a state the tests
    // expect after an out-of-range preference.
    static int checked(const StochWindow *s)
    {
        for (int i = 0; i < 3; ++i)
            if (s->cbStoch[size_t(i)]->isChecked())
                return i;
        return -1;
    }
};

TEST_F(StochWindowTest, ControlsAsDesigned)
{
    StochWindow *s = open();
    EXPECT_EQ(s->size(), QSize(410, 290));
    EXPECT_EQ(s->minimumSize(), s->maximumSize());
    EXPECT_FALSE(s->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));
    EXPECT_EQ(s->parentWidget(), &chart);
    EXPECT_FALSE(s->isModal());
    EXPECT_EQ(s->stochastic->objectName(), QStringLiteral("stochastic"));
    EXPECT_EQ(s->stochastic->geometry(), QRect(16, 7, 390, 163));
    const QStringList captions = {"Fast Stochastic %K(14) %D(3)", "Slow Stochastic %K(14) %D(3)",
                                  "Full Schotastic %K(14,3) %D(3)"};
    const QList<QRect> buttons = {{218, 169, 177, 19}, {218, 193, 177, 19}, {218, 217, 184, 19}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s->cbStoch[size_t(i)]->text(), captions[i]);
        EXPECT_EQ(s->cbStoch[size_t(i)]->geometry(), buttons[i]);
    }
    // These are the legend's own colours. The last three differ from those the drawing tests
    // expect of the lines, such as #0DB106 here against #0A9004 for the slow %D on the canvas.
    const QStringList colours = {"#0700C1", "#FF0000", "#0DB106", "#00D3E9", "#747474"};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(s->stochLegend[size_t(i)]->styleSheet().contains(colours[i])) << i;
    // The trailing spaces belong to the caption, so the comparison has to keep them.
    EXPECT_EQ(s->stochLegend[0]->text(), QStringLiteral("%K Fast = %K formula presented above using 14 periods    "));
    // The carriage return that ends the second legend ends its last line.
    EXPECT_EQ(s->stochLegend[1]->text(), QStringLiteral("%D Fast (%K Slow) =  3-day SMA of %K Fast"));
    EXPECT_EQ(s->stochBevel->geometry(), QRect(218, 246, 177, 31));
    EXPECT_FALSE(s->stochBevel->icon().isNull());
}

TEST_F(StochWindowTest, ViewAtOpeningFollowsThePreference)
{
    struct Case {
        int setStoch;
        int checked;
        std::array<bool, 3> views;
        bool opened;
    };
    const Case cases[] = {
        {0, 0, {true, false, false}, false},
        {1, 1, {false, true, false}, false},
        {2, 2, {false, false, true}, false},
        // Outside 0 to 2: nothing chosen, the fast view the canvas opened with.
        {5, -1, {true, false, false}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setStoch);
        // The preference has to be set before open(), since the view is expected to be chosen by
        // the time the sheet has been built and painted.
        globalStuff::setStoch = c.setStoch;
        StochWindow *s = open();
        EXPECT_EQ(checked(s), c.checked);
        EXPECT_EQ(views(s), c.views);
        // The flag ends up false where the preference picked a view and stays true where nothing
        // was picked. A later test sees the first click clear it.
        EXPECT_EQ(s->isOpened(), c.opened);
        // The first paint read the file, whatever the view.
        EXPECT_FALSE(data.exists(QStringLiteral("stoch.cvs")));
        EXPECT_FALSE(s->stochastic->renderer()->noStoch);
        // Removes the sheet before the next case, so that only one hangs on chart at a time.
        delete s;
    }
}

TEST_F(StochWindowTest, ArrowsWrapAndRepaintFromTheLoadedHistory)
{
    StochWindow *s = open();
    // A copy, not a reference, so that the series of later paints is compared with the values of
    // the first one.
    const std::vector<double> K = s->stochastic->renderer()->grafY;
    s->cbStoch[1]->click();
    s->cbStoch[1]->setFocus();
    // Key and the button expected after it, starting from button 1: Up gives 0, Up again wraps to
    // 2, Up gives 1, then Down gives 2 and Down wraps to 0.
    const int steps[][2] = {{Qt::Key_Up, 0}, {Qt::Key_Up, 2}, {Qt::Key_Up, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 0}};
    for (const auto &step : steps) {
        // The focused widget is looked up afresh for every key, as a step may move the focus. The
        // sheet itself gets the key when nothing has it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : s, Qt::Key(step[0]));
        EXPECT_EQ(checked(s), step[1]);
        std::array<bool, 3> expected{false, false, false};
        expected[size_t(step[1])] = true;
        EXPECT_EQ(views(s), expected);
        s->stochastic->grab();
        // The file was deleted by the first paint, so an equal %K series can only come from the
        // rows the canvas kept.
        EXPECT_EQ(s->stochastic->renderer()->grafY, K);
    }
    EXPECT_FALSE(s->stochastic->stochHistory);
}

TEST_F(StochWindowTest, FirstPickAfterAnUnchosenOpeningKeepsTheLoadFlag)
{
    globalStuff::setStoch = 7;
    data.write(QStringLiteral("stoch.cvs"), historyCsv(40, plat::Date(2007, 3, 9), walking));
    globalStuff::stochFolder = data.file(QStringLiteral("stoch.cvs"));
    // Built without open(), whose grab would already load the file and clear the flag under test.
    auto *s = new StochWindow(&chart);
    // An arrow with nothing chosen chooses nothing.
    EXPECT_FALSE(s->Event_KeyDown(Qt::Key_Down));
    EXPECT_EQ(checked(s), -1);
    s->cbStoch[2]->click();
    // Picking a view before any paint must leave the load pending, or the grab below would find no
    // history to draw.
    EXPECT_TRUE(s->stochastic->stochHistory);
    EXPECT_FALSE(s->isOpened());
    s->stochastic->grab();
    EXPECT_FALSE(data.exists(QStringLiteral("stoch.cvs")));
    EXPECT_EQ(views(s), (std::array<bool, 3>{false, false, true}));
}

TEST_F(StochWindowTest, EscAndTheButtonClose)
{
    StochWindow *a = open();
    const QPointer<StochWindow> held(a);
    // The return value is false even though the key closes the sheet, so closing is judged by the
    // QPointer, which turns null once the sheet is destroyed.
    EXPECT_FALSE(a->Event_KeyDown(Qt::Key_Escape));
    // No event loop runs here, so the deferred deletion is delivered by hand. Without this the
    // pointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(held);

    StochWindow *b = open();
    const QPointer<StochWindow> heldB(b);
    QTest::keyClick(b, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(heldB);

    StochWindow *c = open();
    const QPointer<StochWindow> heldC(c);
    c->stochBevel->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(heldC);
}

TEST_F(StochWindowTest, DeactivationClearsTheLoadFlag)
{
    data.write(QStringLiteral("stoch.cvs"), historyCsv(40, plat::Date(2007, 3, 9), walking));
    globalStuff::stochFolder = data.file(QStringLiteral("stoch.cvs"));
    // Not painted before the check: a grab would clear the flag by loading the file, and the test
    // could not tell that from deactivation.
    auto *s = new StochWindow(&chart);
    EXPECT_TRUE(s->stochastic->stochHistory);
    s->Event_Deactivate();
    EXPECT_FALSE(s->stochastic->stochHistory);
}

TEST_F(StochWindowTest, AScreenReaderHearsTheSheetsTitleAndFindsItWhereItShows)
{
    chart.setGeometry(300, 120, 900, 640);
    // Where each sheet stands when it is shown: the window system is given
    // its place with the window, not a corner it is moved from afterwards.
    struct ShownAt : QObject {
        QList<QPoint> places;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            // An application-wide filter sees the event before the widget handles it, so the
            // position noted is the one the sheet has when it is shown, not one it is moved to
            // afterwards.
            if (e->type() == QEvent::Show && qobject_cast<StochWindow *>(o))
                places << static_cast<QWidget *>(o)->pos();
            return false;
        }
    } shown;
    qApp->installEventFilter(&shown);
    // The first sheet, a second once it is closed, and a third beside the
    // second.
    StochWindow *first = open();
    const QPoint place = first->pos();
    EXPECT_TRUE(chart.geometry().contains(first->geometry().center()));
    first->close();
    // The first sheet must really be gone before the second opens, so that the second is a
    // reopening and only the third has a neighbour.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    StochWindow *second = open();
    StochWindow *third = open();
    qApp->removeEventFilter(&shown);

    // Three entries also mean one show event per sheet, and equal places mean that the third does
    // not step aside for the second.
    EXPECT_EQ(shown.places, QList<QPoint>({place, place, place}));
    for (StochWindow *s : {second, third}) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(s);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->text(QAccessible::Name).toStdString(), "Stochastic Chart");
        EXPECT_EQ(i->rect(), s->geometry());
        // The accessible rectangle, the widget's geometry and the native window must all agree.
        EXPECT_EQ(i->rect(), QRect(s->windowHandle()->position(), s->size()));
    }
    // The sheet keeps having no title of its own.
    EXPECT_TRUE(second->windowTitle().isEmpty());
}

TEST_F(StochWindowTest, TwoWindowsDrawTheirOwnHistories)
{
    StochWindow *a = open(40);
    StochWindow *b = open(20);
    a->stochastic->grab();
    b->stochastic->grab();
    // A point needs its day and 13 older ones, so 40 days give 40 - 13 = 27 points and 20 days
    // give 7. Both sheets used the same file name, one after the other.
    EXPECT_EQ(a->stochastic->renderer()->grafY.size(), 27u);
    EXPECT_EQ(b->stochastic->renderer()->grafY.size(), 7u);
    EXPECT_EQ(stochWindows().size(), 2);
}

} // namespace
