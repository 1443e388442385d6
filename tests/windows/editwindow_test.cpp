// The manual entry window: its text sizes by screen, its state when it
// opens, its help tags, its panel, and the keys and buttons that close it,
// save or ask for a day.

#include "EntryFixture.h"

#include "platform/ui/StaticText.h"
#include "update/MonthRecord.h"

#include <QToolButton>

namespace entrytest {
namespace {

using EntryWindow = EntryTest;

// The window reads the screen as it is built, so each case sets the screen first and ends by
// destroying the window.
TEST_F(EntryWindow, TextSizeFollowsTheMainWindowsScreen)
{
    const struct {
        // The larger size needs both a width of at least 1200 and a height of at least 900: 1199 x
        // 1000 and 1200 x 899 each miss one limit by a pixel and stay at 11, while 1200 x 900
        // meets both and gets 12.
        int width, height, size;
    } cases[] = {{1199, 1000, 11}, {1200, 899, 11}, {1200, 900, 12}, {1600, 1000, 12}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        setScreen(c.width, c.height);
        Editwindow *e = Editwindow::instance();
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(e->hedits[i]->font().pixelSize(), c.size);
            EXPECT_EQ(e->stE[i]->textSize(), c.size);
            EXPECT_EQ(e->stET[i]->textSize(), c.size);
        }
        EXPECT_EQ(e->editBVs[1]->font().pixelSize(), c.size);
        EXPECT_TRUE(e->editBVs[1]->font().bold());
        // These two sizes are the same in all four cases, so they are compared with constants and
        // not with c.size.
        EXPECT_EQ(e->stET[2]->textSize(), 12);
        EXPECT_TRUE(e->stET[2]->font().underline());
        EXPECT_EQ(e->stET[3]->textSize(), 9);
        // Without this, the next turn's instance() would hand back the window laid out for the
        // previous screen.
        Editwindow::destroyInstance();
    }
}

TEST_F(EntryWindow, OpensWithTodayChosenAndTheInitialTexts)
{
    Editwindow *e = shown();
    EXPECT_EQ(e->size(), QSize(499, 237));
    EXPECT_TRUE(e->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(e->cal->size(), QSize(188, 176));
    EXPECT_EQ(e->hedits[0]->text(), QStringLiteral("0.00"));
    // The whole text is selected and the field has the focus, so the first key typed replaces the
    // 0.00.
    EXPECT_EQ(e->hedits[0]->selectedText(), QStringLiteral("0.00"));
    EXPECT_EQ(e->focusWidget(), e->hedits[0]);
    EXPECT_EQ(e->hedits[1]->text(), QStringLiteral("0"));
    EXPECT_EQ(e->hedits[0]->maxLength(), 7);
    EXPECT_EQ(e->stE[1]->text(), QStringLiteral("Vol/100"));
    EXPECT_EQ(e->stE[0]->text(), QStringLiteral("Share\rPrice"));
    EXPECT_EQ(e->editBVs[1]->text(), QStringLiteral("Save Entry"));
    EXPECT_EQ(e->stET[1]->text(), QStringLiteral("Wednesday, June 12, 2024"));
    EXPECT_TRUE(sameDay(e->cal->selectedDay, plat::Date(2024, 6, 12)));
    EXPECT_EQ(e->cal->globalMonth, 6);
    EXPECT_EQ(e->cal->globalYear, 2024);
    // Only the two fields take the keyboard.
    for (QWidget *child : e->findChildren<QWidget *>()) {
        // Hidden children are left out, as they cannot take the focus while hidden.
        if (child != e->hedits[0] && child != e->hedits[1] && child->isVisible()) {
            EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << child->objectName().toStdString();
        }
    }
    EXPECT_EQ(e->stET[3]->text(),
              QStringLiteral("Use the mouse to select a day by clicking on the circle of the particular date.  "
                             "Click on the 'Triangles' or \"CMD+Left/Right' arrow keys for Previous/Next Month. "
                             "Use the 'CMD+Up/Down' arrows for Previous/Next year. Right click mouse to display "
                             "particular month. Cmd+T = Today."));
    // All of the help shows in its box.
    EXPECT_LE(e->stET[3]->heightForWidth(e->stET[3]->width()), e->stET[3]->height());

    // The panel: light yellow inside, its corners cut off.
    const QImage panel = e->cgimageEdit;
    EXPECT_EQ(panel.pixelColor(250, 190), QColor(0xFF, 0xFF, 0xEE));
    EXPECT_EQ(panel.pixelColor(0, 0).alpha(), 0);
    EXPECT_FALSE(e->mask().contains(QPoint(0, 0)));
    // A point in the middle of the top edge stays in the mask, so the edge itself is kept where
    // the corner is cut.
    EXPECT_TRUE(e->mask().contains(QPoint(250, 1)));

    // A second opening starts afresh.
    e->hedits[0]->setText(QStringLiteral("5"));
    // Closing also ends the single instance, so e must be taken anew from shown() before it is
    // used again.
    e->close();
    EXPECT_FALSE(Editwindow::exists());
    e = shown();
    EXPECT_EQ(e->hedits[0]->text(), QStringLiteral("0.00"));
}

TEST_F(EntryWindow, HelpTagsFollowThePreference)
{
    globalStuff::setTagsOn = 1;
    Editwindow *e = Editwindow::instance();
    EXPECT_EQ(e->editBVs[1]->toolTip(),
              QStringLiteral("Saves the values entered above to the database on the selected date (<CR>)"));
    EXPECT_EQ(e->editBVs[0]->toolTip(), QStringLiteral("Cancels and Closes the Editwindow. (<esc>)"));
    // The preference changes only between two windows; nothing here covers a change while one is
    // open.
    Editwindow::destroyInstance();
    globalStuff::setTagsOn = 0;
    e = Editwindow::instance();
    EXPECT_EQ(e->editBVs[1]->toolTip(), QString());
    EXPECT_EQ(e->editBVs[0]->toolTip(), QString());
}

// The ways out, with a price and a volume typed: Esc and cancel close
// without storing; Return and Enter in either field save, and close.
TEST_F(EntryWindow, EscCancelReturnAndEnter)
{
    enum Way { Esc, Cancel, ReturnKey, EnterKey };
    const struct {
        const char *name;
        Way way;
        // The index into hedits of the field that gets the key; the cancel button's case doesn't
        // use it.
        int field;
        bool stored;
    } cases[] = {
        {"Esc in the price field", Esc, 0, false},
        {"Esc in the volume field", Esc, 1, false},
        {"the cancel button", Cancel, 0, false},
        {"Return in the price field", ReturnKey, 0, true},
        {"Enter in the volume field", EnterKey, 1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the table so that a month stored by one case cannot count as stored in the next,
        // whatever their order.
        globalStuff::mDb->SqlExecute(QStringLiteral("delete from Price"));
        Editwindow *e = shown();
        e->hedits[0]->setText(QStringLiteral("12.5"));
        e->hedits[1]->setText(QStringLiteral("40"));
        switch (c.way) {
        case Esc: QTest::keyClick(e->hedits[c.field], Qt::Key_Escape); break;
        case Cancel: QTest::mouseClick(e->editBVs[0], Qt::LeftButton); break;
        case ReturnKey: QTest::keyClick(e->hedits[c.field], Qt::Key_Return); break;
        // Qt gives the keypad's Enter its own key code, apart from Return, so both are tried.
        case EnterKey: QTest::keyClick(e->hedits[c.field], Qt::Key_Enter, Qt::KeypadModifier); break;
        }
        EXPECT_FALSE(Editwindow::exists());
        // The window opens on June 12, 2024 and no case picks another day, so a saved entry lands
        // in June 2024.
        EXPECT_EQ(update::FindMonth(kAbc, 6, 2024).has_value(), c.stored);
        EXPECT_TRUE(boxes.texts().isEmpty());
        // Deferred deletions wait for an event loop, which this loop never enters, so they are
        // carried out here before the next window opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(EntryWindow, SavingWithoutAChosenDayAsksForOne)
{
    const QString box = plat::MessageText(QStringLiteral("Missing Information"),
                                          {QStringLiteral("Please select a date on the Calendar..."),
                                           QStringLiteral("...by clicking on the particular day.")});
    Editwindow *e = shown();
    e->hedits[0]->setText(QStringLiteral("12.5"));
    e->hedits[1]->setText(QStringLiteral("40"));
    // The list counts from zero, so entry 9 is the tenth day.
    const calendar::DayPlace tenth = cal().dayClick().at(9);
    click(int(tenth.x) + 20, tenth.y + 9); // between two circles
    // The rest means nothing if a day is still chosen, as the save would then go through, so the
    // test stops here.
    ASSERT_FALSE(cal().selectedDay);
    QTest::mouseClick(e->editBVs[1], Qt::LeftButton);
    // The refused click must leave the window open for this second try; each try adds one box,
    // hence two equal texts below.
    QTest::keyClick(e->hedits[1], Qt::Key_Return);
    EXPECT_EQ(boxes.texts(), (QStringList{box, box}));
    expectKeptOpen(e, QStringLiteral("12.5"), QStringLiteral("40"));
}

} // namespace
} // namespace entrytest
