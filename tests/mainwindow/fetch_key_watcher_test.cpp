// The fetch key watcher: Esc's two branches, the arrows over the update list
// as a table of list states, one judgement per press wherever the focus is,
// keys passing while no run is under way, and the install contract.

#include "MainWindowFixture.h"

#include "mainwindow/FetchCells.h"
#include "mainwindow/MyCarbonApplicationEventsMBS.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/ProgressWheel.h"
#include "store/globalStuff.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPointer>
#include <QTabWidget>
#include <QtTest/QTest>

namespace {

// Counts the presses of one key that reach the object it watches, and
// keeps them from going further (the window's own Esc handling).
class KeyCount : public QObject {
public:
    explicit KeyCount(int key)
        : m_key(key)
    {
    }
    int seen = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == m_key) {
            ++seen;
            return true;
        }
        return false;
    }

private:
    int m_key;
};

const QString kHeading = QStringLiteral("unchanged heading");

} // namespace

class KeyWatcherTest : public MainWindowTest {
protected:
    plat::Listbox *lb = nullptr;
    // A control nested in the window's content area: a press it ignores
    // travels up to the content area, past the application filter twice.
    QWidget *other = nullptr;
    QWidget *inner = nullptr;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        w = mainWindow::instance();
        w->show();
        dismissSampleOffer();
        lb = w->fetchLB;
        lb->setColumnCount(FetchCell::Count);
        lb->DeleteAllRows();
        other = w->content;
        inner = new QWidget(other);
        inner->show();
        w->aevents.reset(new MyCarbonApplicationEventsMBS);
        w->aevents->Listen();
    }

    void TearDown() override
    {
        w->aevents.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWindowTest::TearDown();
    }

    // Rows by letter: d fetched (dated), u "(yet to be fetched)", e an error
    // row without a date, s a section row ending "...".
    void fill(const QString &rows)
    {
        lb->DeleteAllRows();
        for (QChar c : rows) {
            QStringList cells(FetchCell::Count);
            switch (c.toLatin1()) {
            case 'd':
                cells[FetchCell::Text] = QStringLiteral("ABC - Abc Corp... Last Trade: 1.00");
                cells[FetchCell::PostingDate] = QStringLiteral("15JUN2007");
                break;
            case 'u':
                cells[FetchCell::Text] = QStringLiteral("ABC - Abc Corp (yet to be fetched)");
                break;
            case 'e':
                cells[FetchCell::Text] = QStringLiteral("ABC Error encountered while fetching");
                break;
            default:
                cells[FetchCell::Text] = QStringLiteral("Exchange Indices...");
            }
            lb->AddRow(cells);
        }
    }

    // A list fetch of all equities under way on the update tab.
    void listFetch()
    {
        w->equityTP->setCurrentIndex(1);
        w->fetchPW1->show();
        globalStuff::setupFetch = true;
    }

    bool raw(int qtKey) { return w->aevents->Event_KeyboardRawKeyDown(MyCarbonApplicationEventsMBS::rawKeyOf(qtKey)); }
};

TEST_F(KeyWatcherTest, ArrowsStepOverTheUpdateListByItsRows)
{
    struct Case {
        const char *rows;
        int selected;
        int key;
        int expectSelected;
        bool expectResult;
        bool expectDetails;
    };
    const Case cases[] = {
        {"uud", -1, Qt::Key_Down, 2, true, true},  // unfetched rows passed over
        {"ddd", -1, Qt::Key_Down, 0, true, true},  // no selection: row 0 is below
        {"dud", 0, Qt::Key_Down, 2, true, true},
        {"ddd", 2, Qt::Key_Down, 2, true, true},   // last row: nothing moves
        {"duu", 0, Qt::Key_Down, 2, false, false}, // no fetched row below: the end
        {"ded", 0, Qt::Key_Down, 1, true, false},  // an error row next is entered
        {"dued", 0, Qt::Key_Down, 3, true, true},  // one further on is passed over
        {"ds", 0, Qt::Key_Down, 0, true, true},    // a last section row is not
        {"ddd", 0, Qt::Key_Up, 0, true, true},
        {"udd", -1, Qt::Key_Up, 0, false, false},  // no selection: the first row
        {"duu", 2, Qt::Key_Up, 0, true, true},
        {"uud", 2, Qt::Key_Up, 0, false, false},   // no fetched row above: the top
        {"ded", 2, Qt::Key_Up, 1, true, false},
        {"deud", 3, Qt::Key_Up, 0, true, true},
        {"sd", 1, Qt::Key_Up, 1, true, true},      // a first section row is not
        {"", -1, Qt::Key_Down, -1, false, false},
        {"", -1, Qt::Key_Up, -1, false, false},
    };
    listFetch();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.rows) + " from " + std::to_string(c.selected) + (c.key == Qt::Key_Up ? " up" : " down"));
        fill(QString::fromLatin1(c.rows));
        lb->setListIndex(c.selected);
        lb->setHeading(FetchCell::Text, kHeading);
        EXPECT_EQ(raw(c.key), c.expectResult);
        EXPECT_EQ(lb->ListIndex(), c.expectSelected);
        EXPECT_EQ(lb->Heading(FetchCell::Text) != kHeading, c.expectDetails);
    }
}

// One press is one step, whichever control has the keyboard: the press that
// the inner control ignores reaches its window too, and is not judged again.
TEST_F(KeyWatcherTest, EachPressStepsOnceWhereverTheFocusIs)
{
    listFetch();
    fill(QStringLiteral("duuuu"));
    lb->setListIndex(0);
    QTest::keyClick(inner, Qt::Key_Down);
    EXPECT_EQ(lb->ListIndex(), 4);
    QTest::keyClick(inner, Qt::Key_Up);
    EXPECT_EQ(lb->ListIndex(), 0);

    fill(QStringLiteral("ddddd"));
    lb->setListIndex(0);
    KeyCount parentSees(Qt::Key_Down);
    other->installEventFilter(&parentSees);
    for (int i = 1; i <= 3; ++i) {
        QTest::keyClick(inner, Qt::Key_Down);
        EXPECT_EQ(lb->ListIndex(), i);
    }
    // A fetched row was reached each time: the key was dealt with here.
    EXPECT_EQ(parentSees.seen, 0);
    other->removeEventFilter(&parentSees);
}

TEST_F(KeyWatcherTest, ArrowsMoveNothingWithoutAListFetch)
{
    w->equityTP->setCurrentIndex(0);
    w->fetchPW0->show(); // a quick quote on the portfolio tab
    globalStuff::localstream = true;
    fill(QStringLiteral("dd"));
    lb->setListIndex(0);
    lb->setHeading(FetchCell::Text, kHeading);
    EXPECT_TRUE(raw(Qt::Key_Down)); // the dated selection's details
    EXPECT_EQ(lb->ListIndex(), 0);
    EXPECT_NE(lb->Heading(FetchCell::Text), kHeading);
    lb->setListIndex(-1);
    EXPECT_FALSE(raw(Qt::Key_Up));
    EXPECT_EQ(lb->ListIndex(), -1);
}

// Left installed after its run, the watcher takes no key from anyone.
TEST_F(KeyWatcherTest, KeysPassWhileNoRunIsUnderWay)
{
    w->equityTP->setCurrentIndex(1);
    globalStuff::setupFetch = true;
    globalStuff::localstream = true;
    fill(QStringLiteral("dud"));
    lb->setListIndex(0);
    for (int key : {int(Qt::Key_Escape), int(Qt::Key_Down), int(Qt::Key_Up), int(Qt::Key_A)}) {
        KeyCount seen(key);
        other->installEventFilter(&seen);
        QTest::keyClick(inner, Qt::Key(key));
        EXPECT_EQ(seen.seen, 1) << key;
        other->removeEventFilter(&seen);
    }
    EXPECT_EQ(lb->ListIndex(), 0);
    EXPECT_FALSE(globalStuff::KillFetch);
    EXPECT_FALSE(w->shortcircuit);
}

TEST_F(KeyWatcherTest, OtherKeysPassWhateverTheFetchState)
{
    listFetch();
    fill(QStringLiteral("dd"));
    lb->setListIndex(0);
    EXPECT_FALSE(w->aevents->Event_KeyboardRawKeyDown(124)); // right arrow
    EXPECT_FALSE(w->aevents->Event_KeyboardRawKeyDown(36));  // return
    EXPECT_EQ(lb->ListIndex(), 0);
}

TEST_F(KeyWatcherTest, EscOnThePortfolioTabStopsTheRunAndIsConsumed)
{
    w->equityTP->setCurrentIndex(0);
    w->fetchPW0->show();
    w->quickGB->setTitle(QStringLiteral("DJIA"));
    KeyCount window(Qt::Key_Escape);
    other->installEventFilter(&window);
    QTest::keyClick(inner, Qt::Key_Escape);
    EXPECT_EQ(window.seen, 0);
    EXPECT_TRUE(globalStuff::KillFetch);
    EXPECT_TRUE(w->fetchPW0->isHidden());
    EXPECT_EQ(w->quickGB->title(), QStringLiteral("Quick Fetch"));
    other->removeEventFilter(&window);
}

TEST_F(KeyWatcherTest, EscOnTheUpdateTabEndsTheFetch)
{
    listFetch();
    fill(QStringLiteral("du"));
    EXPECT_TRUE(raw(Qt::Key_Escape));
    EXPECT_TRUE(w->shortcircuit);
    EXPECT_FALSE(w->closeall);
    EXPECT_FALSE(globalStuff::KillFetch);
}

// During the history run of the selected equities Esc stops that run on
// either tab.
TEST_F(KeyWatcherTest, EscDuringTheSelectedHistoriesTakesThePortfolioBranch)
{
    w->equityTP->setCurrentIndex(1);
    globalStuff::blkrunning = true;
    EXPECT_TRUE(raw(Qt::Key_Escape));
    EXPECT_TRUE(globalStuff::KillFetch);
    EXPECT_FALSE(w->shortcircuit);
    EXPECT_EQ(w->quickGB->title(), QStringLiteral("Quick Fetch"));
}

TEST_F(KeyWatcherTest, EscAfterASleepCancelsNothing)
{
    listFetch();
    w->runAfetch = false;
    fill(QStringLiteral("dd"));
    lb->setListIndex(1);
    lb->setHeading(FetchCell::Text, kHeading);
    EXPECT_TRUE(raw(Qt::Key_Escape));
    EXPECT_FALSE(w->shortcircuit);
    EXPECT_NE(lb->Heading(FetchCell::Text), kHeading);
    lb->setListIndex(-1);
    EXPECT_FALSE(raw(Qt::Key_Escape));
}

// A new install replaces the old watcher, which hears nothing more; removal
// leaves none.
TEST_F(KeyWatcherTest, ANewInstallReplacesTheOld)
{
    QPointer<MyCarbonApplicationEventsMBS> old = w->aevents.get();
    w->aevents.reset(new MyCarbonApplicationEventsMBS);
    w->aevents->Listen();
    ASSERT_TRUE(old);
    EXPECT_FALSE(old->listening());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(old);

    listFetch();
    fill(QStringLiteral("ddd"));
    lb->setListIndex(0);
    QTest::keyClick(inner, Qt::Key_Down);
    EXPECT_EQ(lb->ListIndex(), 1);
    w->aevents.reset();
    QTest::keyClick(inner, Qt::Key_Down);
    EXPECT_EQ(lb->ListIndex(), 1);
}

// Activation brings the watcher back while the selected histories download.
TEST_F(KeyWatcherTest, ActivationReinstallsTheWatcherDuringTheHistoryRun)
{
    w->Event_Deactivate();
    EXPECT_FALSE(w->aevents);
    globalStuff::blkrunning = true;
    w->Event_Activate();
    ASSERT_TRUE(w->aevents);
    EXPECT_TRUE(w->aevents->listening());
}
