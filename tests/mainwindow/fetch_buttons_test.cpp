// The fetch panel's buttons: Qt Test clicks on the borders of each button
// and one pixel inside in both layouts, the Ctrl-click of the market
// buttons, each guard, the pressed look grabbed during the pause, a double
// click, the help tags; and timed auto-fetch ended by a change of what its
// button needs while the update tab is hidden.

#include "FetchPanelFixture.h"

#include "mainwindow/SupportRoutines.h"
#include "platform/system/Timer.h"
#include "platform/ui/StaticText.h"
#include "support/MessageRecorder.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {
// The rows' equity-list numbers by market: Canadian, American, Australian,
// British; the fetched equity of the fixture is American too (5).
constexpr int kCanadian = 1, kAmerican = 2, kAustralian = 3, kBritish = 4, kFetchedQuote = 5;
} // namespace

class FetchButtonsTest : public FetchPanelTest {
protected:
    MessageRecorder messages;

    void SetUp() override
    {
        FetchPanelTest::SetUp();
        plat::Timer::setScale(0.01);
        const struct {
            const char *symbol, *market;
            int listRow;
        } equities[] = {{"ABX", "0", kCanadian}, {"XYZ", "3", kAmerican}, {"BHP", "6", kAustralian},
                        {"VOD", "7", kBritish}};
        for (const auto &e : equities)
            row(QString::fromLatin1(e.symbol) + QStringLiteral(" Some Company (yet to be fetched)"),
                {{FetchCell::EquityId, QStringLiteral("20070101.10000%1").arg(e.listRow)},
                 {FetchCell::Market, QString::fromLatin1(e.market)},
                 {FetchCell::ListRow, QString::number(e.listRow)}});
        indexRow(QStringLiteral(" Dow Jones Industrial Average"));
        // The fixture's fetched quote belongs to no market group here.
        lb->setCell(0, FetchCell::Market, QStringLiteral("9"));
        checkOnly({kFetchedQuote});
    }

    // Exactly these equity-list rows checked.
    void checkOnly(const std::vector<int> &rows)
    {
        globalStuff::countRecords.clear();
        for (int r = 0; r < lb->ListCount(); ++r) {
            const bool on = !w->bogus(1, r)
                && std::count(rows.begin(), rows.end(), lb->Cell(r, FetchCell::ListRow).toInt()) > 0;
            lb->setCellCheck(r, FetchCell::Check, on);
            lb->setCell(r, FetchCell::Fetched, on ? QStringLiteral("T") : QString());
            if (on)
                globalStuff::countRecords.push_back(lb->Cell(r, FetchCell::ListRow).toInt());
        }
        std::sort(globalStuff::countRecords.begin(), globalStuff::countRecords.end());
    }
    void click(const QPoint &at, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mouseClick(w->fetchBkgrnd, Qt::LeftButton, mods, at);
    }
    QString hover(const QPoint &at)
    {
        QMouseEvent move(QEvent::MouseMove, at, w->fetchBkgrnd->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w->fetchBkgrnd, &move);
        return w->fetchBkgrnd->toolTip();
    }

    // Each button: its open area in both layouts, how to set up a click on
    // it and how to tell that its action ran.
    struct Button {
        const char *name;
        QRect captions, icons; // left, top, right, bottom of the open areas
        std::function<void(FetchButtonsTest &)> prepare;
        std::function<bool(FetchButtonsTest &)> acted;
    };
    static std::vector<Button> buttons()
    {
        const auto market = [](const char *name, QRect captions, QRect icons, int listRow) {
            return Button{name, captions, icons, [](FetchButtonsTest &t) { t.checkOnly({}); },
                          [listRow](FetchButtonsTest &) {
                              return globalStuff::countRecords == std::vector<int>{listRow};
                          }};
        };
        return {
            {"Auto Fetch", QRect(QPoint(4, 4), QPoint(25, 25)), QRect(QPoint(4, 4), QPoint(25, 25)),
             [](FetchButtonsTest &t) {
                 t.checkOnly({kFetchedQuote});
                 globalStuff::autofetch = false;
             },
             [](FetchButtonsTest &) { return globalStuff::autofetch; }},
            {"Fetch History", QRect(QPoint(4, 32), QPoint(25, 53)), QRect(QPoint(4, 32), QPoint(25, 53)),
             // A checked row not fetched: the history run refuses with a box.
             [](FetchButtonsTest &t) {
                 t.checkOnly({kCanadian});
                 t.messages.clear();
             },
             [](FetchButtonsTest &t) { return t.messages.last().contains(QStringLiteral("yet to be fetched")); }},
            {"All Equities", QRect(QPoint(4, 60), QPoint(25, 81)), QRect(QPoint(4, 60), QPoint(25, 81)),
             [](FetchButtonsTest &t) { t.checkOnly({}); },
             [](FetchButtonsTest &) { return globalStuff::countRecords.size() == 5; }},
            market("Canadian", QRect(QPoint(84, 4), QPoint(106, 25)), QRect(QPoint(30, 4), QPoint(51, 25)), kCanadian),
            market("American", QRect(QPoint(84, 32), QPoint(106, 53)), QRect(QPoint(30, 32), QPoint(51, 53)),
                   kAmerican),
            market("Australian", QRect(QPoint(84, 60), QPoint(106, 81)), QRect(QPoint(30, 60), QPoint(51, 81)),
                   kAustralian),
            market("British", QRect(QPoint(174, 4), QPoint(196, 25)), QRect(QPoint(56, 4), QPoint(78, 25)), kBritish),
        };
    }
};

TEST_F(FetchButtonsTest, BordersAreOutsideAndOnePixelInIsInsideInBothLayouts)
{
    for (const char *layout : {"1", "0"}) {
        globalStuff::captionSet = QString::fromLatin1(layout);
        for (const Button &b : buttons()) {
            const QRect area = *layout == '1' ? b.captions : b.icons;
            const int midX = (area.left() + area.right()) / 2, midY = (area.top() + area.bottom()) / 2;
            const struct {
                QPoint at;
                bool hits;
            } points[] = {
                {{area.left(), midY}, false},      {{area.left() + 1, midY}, true},
                {{area.right(), midY}, false},     {{area.right() - 1, midY}, true},
                {{midX, area.top()}, false},       {{midX, area.top() + 1}, true},
                {{midX, area.bottom()}, false},    {{midX, area.bottom() - 1}, true},
            };
            for (const auto &p : points) {
                SCOPED_TRACE(testing::Message() << b.name << " layout " << layout << " at " << p.at.x() << ","
                                                << p.at.y());
                b.prepare(*this);
                click(p.at);
                EXPECT_EQ(b.acted(*this), p.hits);
            }
        }
    }
}

TEST_F(FetchButtonsTest, CtrlClickKeepsTheChecksAndFlagsOffMeansNoMarketButtons)
{
    checkOnly({kCanadian});
    click({95, 42}, Qt::ControlModifier); // American, caption layout
    EXPECT_EQ(globalStuff::countRecords, (std::vector<int>{kCanadian, kAmerican}));
    click({95, 70}); // Australian, plainly
    EXPECT_EQ(globalStuff::countRecords, std::vector<int>{kAustralian});

    globalStuff::FlagsOn = false;
    checkOnly({});
    for (const QPoint at : {QPoint(95, 14), QPoint(185, 14)})
        click(at);
    EXPECT_TRUE(globalStuff::countRecords.empty());
    EXPECT_TRUE(hover({95, 14}).isEmpty());
}

TEST_F(FetchButtonsTest, EachGuardRefusesSilently)
{
    const std::vector<Button> all = buttons();
    const Button &autoFetch = all[0], &history = all[1], &allEquities = all[2];
    const struct {
        const char *what;
        std::function<void()> set, undo;
        bool autoActs, historyActs, allActs;
    } guards[] = {
        {"fetch running", [&] { w->fetchPW1->show(); }, [&] { w->fetchPW1->hide(); }, false, false, false},
        {"save running", [&] { w->pbA->show(); }, [&] { w->pbA->hide(); }, false, false, false},
        {"network down", [] { Reachability::setTestNetworkUp(false); }, [] { Reachability::setTestNetworkUp(true); },
         false, false, true},
        {"no fetch completed", [&] { w->doneAll = false; }, [&] { w->doneAll = true; }, false, false, true},
        {"none", [] {}, [] {}, true, true, true},
    };
    for (const auto &g : guards) {
        SCOPED_TRACE(g.what);
        for (const auto &[button, acts] : {std::pair{&autoFetch, g.autoActs}, {&history, g.historyActs},
                                           {&allEquities, g.allActs}}) {
            button->prepare(*this);
            g.set();
            click({14, button->captions.top() + 10});
            g.undo();
            EXPECT_EQ(button->acted(*this), acts) << button->name;
        }
    }
    // Fetch History needs rows to save: with nothing checked, or with no row
    // holding a posting date, the click ends silently.
    history.prepare(*this);
    checkOnly({});
    click({14, 42});
    EXPECT_TRUE(messages.texts().isEmpty());
    // An index row's posting date counts: with only that one left the
    // guard lets the click through, and the history run refuses with its
    // own box (the checked row is yet to be fetched).
    history.prepare(*this);
    lb->setCell(0, FetchCell::PostingDate, QString());
    click({14, 42});
    EXPECT_TRUE(history.acted(*this)) << messages.last().toStdString();
    history.prepare(*this);
    for (int r = 0; r < lb->ListCount(); ++r)
        lb->setCell(r, FetchCell::PostingDate, QString());
    click({14, 42});
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
}

TEST_F(FetchButtonsTest, ThePressedLookDuringThePauseAndOneActionForADoubleClick)
{
    for (const bool small : {false, true}) {
        SCOPED_TRACE(small ? "compact" : "full");
        small ? compactScreen() : plat::SetTestScreens({QRect(0, 0, 1920, 1200)}, {});
        checkOnly({});
        QImage during;
        QTimer::singleShot(0, w, [&] { during = panel(); });
        click({95, 14}); // Canadian
        ASSERT_FALSE(during.isNull());
        EXPECT_EQ(lookOf(during, pics()[3]), Pressed);
        // Its caption bold in its box at 109, baselines 13 and 25.
        expectText(during, QStringLiteral("Canadian"), 109, 13, small ? 10 : 11, true);
        expectText(during, QStringLiteral("Equities"), 109, 25, small ? 10 : 11, true);
        EXPECT_EQ(lookOf(during, pics()[2]), Normal);
        EXPECT_EQ(globalStuff::countRecords, std::vector<int>{kCanadian});
        // Afterwards the next paint's look: normal, plain caption.
        const QImage after = panel();
        EXPECT_EQ(lookOf(after, pics()[3]), Normal);
        expectText(after, QStringLiteral("Canadian"), 110, 12, small ? 10 : 11);
    }
    // A second press while the first is handled (a quick double click on
    // the toggle All Equities) runs no second action.
    checkOnly({});
    QTimer::singleShot(0, w, [&] { click({14, 70}); });
    click({14, 70});
    EXPECT_EQ(globalStuff::countRecords.size(), 5u);

    // American's pressed caption starts at 109 too; icon-only shows only the picture.
    QImage during;
    QTimer::singleShot(0, w, [&] { during = panel(); });
    click({95, 42});
    expectText(during, QStringLiteral("American"), 109, 41, 10, true);
    globalStuff::captionSet = QStringLiteral("0");
    QTimer::singleShot(0, w, [&] { during = panel(); });
    click({14, 70});
    EXPECT_EQ(lookOf(during, pics()[2]), Pressed);
    EXPECT_TRUE(ink(during, QRect(26, 56, 4, 28)).isNull());
}

TEST_F(FetchButtonsTest, AutoFetchIsLeftPressedWhileOnAndHistoryByWhatIsLeftToSave)
{
    click({14, 14});
    EXPECT_TRUE(globalStuff::autofetch);
    EXPECT_EQ(lookOf(panel(), pics()[0]), Pressed);
    click({14, 14});
    EXPECT_FALSE(globalStuff::autofetch);
    EXPECT_EQ(lookOf(panel(), pics()[0]), Normal);

    // An empty list: the box, and auto-fetch stays off.
    lb->DeleteAllRows();
    checkOnly({});
    globalStuff::countRecords = {kFetchedQuote};
    click({14, 14});
    EXPECT_FALSE(globalStuff::autofetch);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("There are no records in the Update Equities Utility")));
    EXPECT_EQ(lookOf(panel(), pics()[0]), Normal);
}

TEST_F(FetchButtonsTest, HelpTagsInBothLayoutsAndWhenTheyAreEmpty)
{
    globalStuff::setTagsOn = 1;
    const QString tail = QStringLiteral("CMD' pressed then previous selected record remain checked.");
    const struct {
        const char *layout;
        QPoint at;
        QString tag;
    } cases[] = {
        {"1", {14, 14}, "Toggles autofetch On/Off"},
        {"1", {14, 42}, "Fetches up to 30 day history"},
        {"1", {14, 70}, "Toggles All Equities checked/unchecked"},
        {"1", {95, 14}, "Selects all Canadian Equities, if '" + tail},
        {"1", {95, 42}, "Selects all American Equities, if ''" + tail},
        {"1", {95, 70}, "Selects all Australian Equities, if '" + tail},
        {"1", {185, 14}, "Selects all British Equities, if '" + tail},
        {"1", {25, 14}, ""},
        {"1", {150, 50}, ""},
        {"0", {14, 14}, "Toggles autofetch On/Off"},
        {"0", {40, 14}, "Selects all Canadian Equities, if '" + tail},
        {"0", {40, 42}, "Selects all American Equities, if '" + tail},
        {"0", {51, 70}, "Selects all Australian Equities, if '" + tail}, // hover reaches x 51
        {"0", {52, 70}, ""},
        {"0", {67, 14}, "Selects all British Equities, if '" + tail},
        {"0", {95, 14}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout << " " << c.at.x() << "," << c.at.y());
        globalStuff::captionSet = QString::fromLatin1(c.layout);
        EXPECT_EQ(hover(c.at), c.tag);
    }
    // x 51 shows the tag, but a click there does nothing.
    checkOnly({});
    click({51, 70});
    EXPECT_TRUE(globalStuff::countRecords.empty());

    // Empty with tags off, on the other tab and during a fetch.
    globalStuff::captionSet = QStringLiteral("1");
    EXPECT_FALSE(hover({14, 14}).isEmpty());
    globalStuff::setTagsOn = 0;
    EXPECT_TRUE(hover({14, 14}).isEmpty());
    globalStuff::setTagsOn = 1;
    w->fetchPW1->show();
    EXPECT_TRUE(hover({14, 14}).isEmpty());
    w->fetchPW1->hide();
    w->equityTP->setCurrentIndex(0);
    EXPECT_TRUE(hover({14, 14}).isEmpty());
}

TEST_F(FetchButtonsTest, AutoFetchEndsOnAChangeWhileTheTabIsHiddenUnlessAsleep)
{
    const auto arm = [&] {
        checkOnly({kFetchedQuote});
        globalStuff::autofetch = true;
        w->dt->setText(QStringLiteral("\rNext Fetch @... 4:20pm"));
        w->FetchTimer->setMode(plat::Timer::ModeMultiple);
        Reachability::setTestNetworkUp(true);
    };
    w->equityTP->setCurrentIndex(0);
    const struct {
        const char *what;
        std::function<void()> change;
        bool sleeping, ends;
    } cases[] = {
        {"all unchecked", [&] { w->SelectAll(); }, false, true},
        {"another market only", [&] { w->SelectEquities(4, false); }, false, false},
        {"network lost", [] {
             Reachability::setTestNetworkUp(false);
             globalStuff::resetSleep();
         }, false, true},
        {"network lost while asleep", [] {
             Reachability::setTestNetworkUp(false);
             globalStuff::resetSleep();
         }, true, false},
        {"all unchecked while asleep", [&] { w->SelectAll(); }, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        arm();
        globalStuff::onSleep = c.sleeping;
        c.change();
        EXPECT_EQ(globalStuff::autofetch, !c.ends);
        EXPECT_EQ(w->FetchTimer->mode() == plat::Timer::ModeOff, c.ends);
        EXPECT_EQ(w->dt->text().isEmpty(), c.ends);
    }
    EXPECT_FALSE(w->fetchBkgrnd->isVisible());
}
