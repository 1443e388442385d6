/*
 * Covers the two forms of Waitwindow: the modal removal choice that RemoveEquity opens, and the
 * modeless notice that App::DoWaitwindow shows until its caller closes it. instance() creates the
 * window on demand and close() ends it, so tests close it between cases to get a new one built
 * from the current settings. Screens and caption settings are therefore set before instance() is
 * called. EditRecID carries the equity id into the removal, and waitwindowopen says whether a
 * window is open.
 */
#include "AppFixture.h"

#include "mainwindow/SupportRoutines.h"
#include "menus/TBmain.h"
#include "platform/ui/StaticText.h"
#include "store/databases.h"

#include <QAction>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

const QString kId = QStringLiteral("20080105.093000");

struct WaitwindowTest : AppFixture {
    void SetUp() override
    {
        AppFixture::SetUp();
        mainWindow::instance()->setGeometry(100, 50, 729, 560);
        mainWindow::instance()->show();
    }

    // Finds the toolbar widget that shows an action, so that tests can click it and read its text;
    // null if that widget is not a QToolButton. Goes through instance(), which would create a
    // window if none were open.
    static QToolButton *button(QAction *item)
    {
        return qobject_cast<QToolButton *>(
            Waitwindow::instance()->TBRemove1->widgetForAction(item));
    }
};

// The removal-choice form: each answer leaves its mark on the equity id.
TEST_F(WaitwindowTest, RemovalChoiceLeavesTheModeMarkOnTheId)
{
    using Act = std::function<void(Waitwindow *)>;
    auto key = [](Qt::Key k) { return Act([k](Waitwindow *w) { QTest::keyClick(w, k); }); };
    // Takes a pointer to member because no window exists while the table of cases is built; the
    // action is looked up in the window passed when the Act runs.
    auto click = [](QAction *TBRemove::*item) {
        return Act([item](Waitwindow *w) {
            QTest::mouseClick(button(w->TBRemove1->*item), Qt::LeftButton);
        });
    };
    const std::tuple<const char *, Act, QString> cases[] = {
        {"Remove", click(&TBRemove::TR1), kId},
        {"Remove && Archive", click(&TBRemove::TR2), kId + QStringLiteral("*")},
        {"Archive Only", click(&TBRemove::TR3), kId + QStringLiteral("^")},
        {"Close", click(&TBRemove::TR4), QString()},
        {"Esc", key(Qt::Key_Escape), QString()},
        {"Return", key(Qt::Key_Return), kId + QStringLiteral("*")},
        {"Enter", key(Qt::Key_Enter), kId + QStringLiteral("*")},
    };
    // The removal runs on an equity of that id.
    globalStuff::InDbName = QStringLiteral("charts.vdb");
    globalStuff::OpenOrCreate();
    ASSERT_TRUE(globalStuff::mDb);
    auto listed = [] {
        return globalStuff::mDb->SqlSelect(QStringLiteral("select * from Equity where equityIDDB = ?"), {kId})
            ->RecordCount();
    };
    for (const auto &[what, act, expected] : cases) {
        SCOPED_TRACE(what);
        // Only a case that removed the equity needs it put back: Remove deletes it, so Remove &&
        // Archive inserts it again, while Archive Only keeps it and Close finds it in place.
        if (listed() == 0)
            globalStuff::mDb->SqlExecute(
                QStringLiteral("insert into Equity (DescriptDB, PerfDB, equityIDDB) values ('ABC - Abc', 'Not Rated2', ?)"),
                {kId});
        globalStuff::EditRecID = kId;
        // Sets the cursor that the removal is expected to undo; without it the nullptr check at
        // the end of the pass would prove nothing.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        bool acted = false;
        // RemoveEquity blocks, so the answer is queued first. act is copied by an init-capture
        // because C++17 does not let a lambda capture a structured binding directly.
        QTimer::singleShot(0, [&, act = act] {
            Waitwindow *w = Waitwindow::instance();
            EXPECT_TRUE(w->isModal());
            EXPECT_EQ(w->windowTitle(),
                      QStringLiteral("Removing an Equity and its associated Records"));
            EXPECT_TRUE(w->st1->isHidden());
            EXPECT_EQ(w->contentHeight(), 0);
            act(w);
            acted = true;
        });
        mainWindow::instance()->RemoveEquity(); // returns when the window has closed
        EXPECT_TRUE(acted);
        // The choice reached the removal: it removed the equity (unless the
        // choice kept it) and the request is done.
        const bool removed = expected == kId || expected == kId + QStringLiteral("*");
        // For Archive Only the expected id ends in ^, and for Close and Esc it is empty, so in
        // these three cases the row must remain.
        EXPECT_EQ(listed(), removed ? 0 : 1);
        EXPECT_TRUE(globalStuff::EditRecID.isEmpty());
        EXPECT_FALSE(globalStuff::waitwindowopen);
        EXPECT_FALSE(Waitwindow::exists());
        // The removal afterwards restores the arrow whatever the choice.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST_F(WaitwindowTest, PlainFormIgnoresEveryKeyUntilItsCallerClosesIt)
{
    Waitwindow::instance()->st1->setText(
        QStringLiteral("The database is being backed up.....\rThis will take a moment."));
    App::DoWaitwindow();
    Waitwindow *w = Waitwindow::instance();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Please Wait..."));
    EXPECT_TRUE(w->TBRemove1->isHidden());
    EXPECT_EQ(w->contentHeight(), 115);
    EXPECT_FALSE(w->isModal());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->st1->QLabel::text(),
              QStringLiteral("The database is being backed up.....\nThis will take a moment."));
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

    // A known id that Esc or Return would change in the removal form; here it must come through
    // the key presses intact.
    globalStuff::EditRecID = kId;
    for (Qt::Key k : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_A})
        QTest::keyClick(w, k);
    EXPECT_TRUE(Waitwindow::exists());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(globalStuff::EditRecID, kId);
    EXPECT_TRUE(globalStuff::waitwindowopen);

    w->close();
    EXPECT_FALSE(globalStuff::waitwindowopen);
    EXPECT_FALSE(Waitwindow::exists());
}

TEST_F(WaitwindowTest, OpensCentredOnTheMainWindowAndNarrowedForItsToolbar)
{
    Waitwindow *w = Waitwindow::instance();
    EXPECT_TRUE(globalStuff::waitwindowopen);
    EXPECT_EQ(w->contentWidth(), 351);
    EXPECT_EQ(w->top(), 175);
    const QRect main = mainWindow::instance()->geometry();
    EXPECT_EQ(w->left(), main.left() + main.width() / 2 - 215);
    EXPECT_EQ(w->geometry().topLeft(), QPoint(w->left(), w->top()));
    // st1 follows the window's height; in the window narrowed for its
    // toolbar it keeps its design width, centred.
    EXPECT_EQ(w->st1->geometry(), QRect((351 - 291) / 2, 61 + 26, 291, 70));
    w->setContentHeight(135);
    // The label stays 45 below the content height: 135 gives 90 here, and the earlier 70 matches a
    // content height of 115.
    EXPECT_EQ(w->st1->height(), 90);
    w->setContentWidth(431 + 40);
    // Centring would put the label at 70 in a window 471 wide; at this width it sits at 76 and
    // takes the extra 40 pixels into its own width, 331.
    EXPECT_EQ(w->st1->geometry().left(), 76);
    EXPECT_EQ(w->st1->width(), 291 + 40);
}

// The plain form's first line is one sentence: it shows on one line, on a
// small screen and a large one.
TEST_F(WaitwindowTest, ThePlainFormKeepsEachSentenceOnOneLine)
{
    for (const QRect screen : {QRect(0, 0, 1280, 800), QRect(0, 0, 1920, 1080)}) {
        plat::SetTestScreens({screen}, {screen});
        for (const char *first : {"The database is being backed up.....", "The database is being restored....."}) {
            SCOPED_TRACE(std::string(first) + " on " + std::to_string(screen.width()));
            const QString line = QString::fromLatin1(first);
            Waitwindow::instance()->st1->setText(line + App::cr + QStringLiteral("This will take a moment."));
            App::DoWaitwindow();
            Waitwindow *w = Waitwindow::instance();
            QCoreApplication::processEvents();
            const QFontMetricsF shown(w->st1->font());
            EXPECT_LE(shown.horizontalAdvance(line), w->st1->contentsRect().width());
            // Rules out passing the width check by shrinking the font below the label's set text
            // size.
            EXPECT_GE(w->st1->font().pixelSize(), w->st1->textSize());
            w->close();
            // DoWaitwindow leaves the wait cursor pushed on Qt's override stack, so each pass pops
            // it once.
            QGuiApplication::restoreOverrideCursor();
        }
    }
}

TEST_F(WaitwindowTest, TextSizeFollowsTheAvailableScreen)
{
    // Both dimensions count: 800 high is small although 1280 wide, 1199 wide is small although
    // 1000 high, and 1200 by 900 is the smallest case that gets size 12.
    const std::pair<QRect, int> cases[] = {
        {QRect(0, 0, 1280, 800), 10},
        {QRect(0, 0, 1199, 1000), 10},
        {QRect(0, 0, 1200, 900), 12},
        {QRect(0, 0, 1920, 1080), 12},
    };
    for (const auto &[screen, size] : cases) {
        SCOPED_TRACE(screen.width());
        plat::SetTestScreens({screen}, {screen});
        EXPECT_EQ(Waitwindow::instance()->st1->textSize(), size);
        Waitwindow::instance()->close();
    }
}

TEST_F(WaitwindowTest, CaptionsFollowTheSettingAndThePicturesStay)
{
    const std::pair<QString, QStringList> cases[] = {
        {QStringLiteral("1"),
         {QStringLiteral("Remove"), QStringLiteral("Remove && Archive"), // shown with one &
          QStringLiteral("Archive Only"), QStringLiteral("Close")}},
        {QStringLiteral("0"), {QString(), QString(), QString(), QString()}},
    };
    for (const auto &[setting, shown] : cases) {
        SCOPED_TRACE(setting.toStdString());
        globalStuff::captionSet = setting;
        Waitwindow *w = Waitwindow::instance();
        w->show();
        QAction *items[] = {w->TBRemove1->TR1, w->TBRemove1->TR2, w->TBRemove1->TR3,
                            w->TBRemove1->TR4};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(button(items[i])->text(), shown[i]);
            EXPECT_FALSE(button(items[i])->icon().isNull());
        }
        w->close();
    }
}

TEST_F(WaitwindowTest, CaptionAndHelpChangesReachTheWindowOnlyWhileItIsOpen)
{
    globalStuff::setTagsOn = 1;
    Waitwindow *w = Waitwindow::instance();
    globalStuff::makeHelp();
    EXPECT_EQ(w->TBRemove1->TR1->toolTip(),
              QStringLiteral("Removes the selected equity from the active database"));
    globalStuff::ShowCaptions(); // captions off
    EXPECT_EQ(TBmain::Caption(w->TBRemove1->TR2), QString());

    w->close();
    // instance() creates a window on demand, so these calls would leave one behind if they used it
    // without first checking that a window is open.
    globalStuff::ShowCaptions();
    globalStuff::makeHelp();
    EXPECT_FALSE(Waitwindow::exists());
}

} // namespace
