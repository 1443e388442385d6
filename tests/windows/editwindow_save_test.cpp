// The entry fields' key filter and the save: what each key does in each
// field with the text it holds, the order of the save's checks with their
// messages and focus, and saves end to end through the Records command with
// the modal window driven from a timer.

#include "EntryFixture.h"

#include "platform/system/Exceptions.h"
#include "platform/ui/StaticText.h"
#include "update/MonthRecord.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include <functional>

namespace entrytest {
namespace {

using EntryKeys = EntryTest;

TEST_F(EntryKeys, TheFilterAdmitsWhatAPriceOrAVolumeHolds)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("99"));
    const struct {
        const char *name;
        int field;
        const char *text; // the cursor at its end; "*" selects it all
        int key;
        Qt::KeyboardModifiers mods;
        const char *after;
    } cases[] = {
        {"a digit", 0, "12", Qt::Key_7, {}, "127"},
        {"a digit in the volume", 1, "12", Qt::Key_7, {}, "127"},
        {"the first point", 0, "12", Qt::Key_Period, {}, "12."},
        {"a second point", 0, "12.5", Qt::Key_Period, {}, "12.5"},
        {"a point over the selected initial text", 0, "*0.00", Qt::Key_Period, {}, "0.00"},
        {"a point in the volume", 1, "12", Qt::Key_Period, {}, "12"},
        {"a blank", 0, "12", Qt::Key_Space, {}, "12"},
        {"a blank in the volume", 1, "12", Qt::Key_Space, {}, "12"},
        {"a letter", 0, "12", Qt::Key_A, {}, "12"},
        {"a comma", 1, "12", Qt::Key_Comma, {}, "12"},
        {"a minus", 0, "12", Qt::Key_Minus, {}, "12"},
        {"Backspace", 0, "12", Qt::Key_Backspace, {}, "1"},
        {"Backspace in the volume", 1, "12", Qt::Key_Backspace, {}, "1"},
        {"Ctrl+V pastes nothing", 0, "12", Qt::Key_V, Qt::ControlModifier, "12"},
        {"Ctrl+A types nothing", 1, "12", Qt::Key_A, Qt::ControlModifier, "12"},
        {"Ctrl+Backspace deletes no word", 0, "12", Qt::Key_Backspace, Qt::ControlModifier, "12"},
        {"an eighth character", 1, "1234567", Qt::Key_8, {}, "1234567"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Editwindow *e = shown();
        QLineEdit *field = e->hedits[c.field];
        const QString text = QString::fromLatin1(c.text);
        field->setFocus();
        if (text.startsWith(QLatin1Char('*'))) {
            field->setText(text.mid(1));
            field->selectAll();
        } else {
            field->setText(text);
            field->end(false);
        }
        QTest::keyClick(field, Qt::Key(c.key), c.mods);
        EXPECT_EQ(field->text(), QString::fromLatin1(c.after));
        EXPECT_TRUE(Editwindow::exists());
        Editwindow::destroyInstance();
    }
    // Forward delete, a non-ASCII letter and the arrows without Ctrl.
    Editwindow *e = shown();
    QLineEdit *price = e->hedits[0];
    price->setText(QStringLiteral("123"));
    price->setCursorPosition(0);
    QTest::keyClick(price, Qt::Key_Delete);
    EXPECT_EQ(price->text(), QStringLiteral("23"));
    QTest::keyClick(price, Qt::Key_Right);
    EXPECT_EQ(price->cursorPosition(), 1);
    QTest::sendKeyEvent(QTest::Click, price, Qt::Key_Eacute, QStringLiteral("é"), Qt::NoModifier);
    EXPECT_EQ(price->text(), QStringLiteral("23"));
    EXPECT_EQ(e->hedit_KeyDown(0, QChar(9), false), false); // Tab
}

using EntrySave = EntryTest;

// The save's checks in order: their messages, the field that gets the
// focus, and whether the day is stored.
TEST_F(EntrySave, ChecksInOrder)
{
    const auto info = [](const char *sentence) {
        return plat::MessageText(QStringLiteral("Information"), {QString(), QString::fromLatin1(sentence)});
    };
    const QString neither = info("Neither the Share Price nor the Volume has associated values.....");
    const QString noPrice = info("The Share Price entry has no associated value.....");
    const QString noVolume = info("The Volume entry has no associated value.....");
    const QString zero = info("The Share Price entry is 0.");
    const struct {
        const char *price, *volume;
        QStringList messages;
        int focus; // the field focused afterwards; -1: saved and closed
        const char *stored;
    } cases[] = {
        {"", "", {neither}, 0, nullptr},
        {"  ", "5", {noPrice}, 0, nullptr},
        {"12.5", "", {noVolume}, 1, nullptr},
        {"0", "", {noVolume, zero}, 0, nullptr},
        {"0.00", "0", {zero}, 0, nullptr},
        {".", "5", {zero}, 0, nullptr},
        {"12.5", "0", {}, -1, "12.50"},
        {"12.5", "000", {}, -1, "12.50"},
        {"12.5", "40", {}, -1, "12.50*40"},
        {"7", "1234567", {}, -1, "7.00*1234567"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "price '" << c.price << "' volume '" << c.volume << "'");
        globalStuff::mDb->SqlExecute(QStringLiteral("delete from Price"));
        boxes.clear();
        Editwindow *e = shown();
        e->hedits[0]->setText(QString::fromLatin1(c.price));
        e->hedits[1]->setText(QString::fromLatin1(c.volume));
        e->editBV_Action(1);
        EXPECT_EQ(boxes.texts(), c.messages);
        const std::optional<update::MonthRow> month = update::FindMonth(kAbc, 6, 2024);
        if (c.focus < 0) {
            EXPECT_FALSE(Editwindow::exists());
            ASSERT_TRUE(month);
            EXPECT_TRUE(month->days.contains(QStringLiteral("/12") + QString::fromLatin1(c.stored) + "/"))
                << month->days.toStdString();
        } else {
            ASSERT_TRUE(Editwindow::exists());
            EXPECT_EQ(e->focusWidget(), e->hedits[c.focus]);
            EXPECT_EQ(e->hedits[0]->text(), QString::fromLatin1(c.price));
            EXPECT_EQ(e->hedits[1]->text(), QString::fromLatin1(c.volume));
            EXPECT_FALSE(month);
        }
        Editwindow::destroyInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Saves through the Records command, the modal window driven from a timer:
// typed values, a day chosen (or today), Save Entry.
class EntryCommand : public EntryTest {
protected:
    // Runs the command for equity-list row `row`; `inWindow` acts in the
    // open window. Returns whether the window had closed by the end.
    bool run(int row, const std::function<void(Editwindow &)> &inWindow)
    {
        w->equityLB->setListIndex(row);
        bool ran = false;
        QTimer::singleShot(0, [&] {
            Editwindow *e = Editwindow::instance();
            e->cal->grab();
            ran = true;
            inWindow(*e);
            if (Editwindow::exists() && e->isVisible()) // a failed save: leave
                e->close();
        });
        App::_erec_Action(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ran;
    }
    static void type(Editwindow &e, const QString &price, const QString &volume)
    {
        e.hedits[0]->selectAll();
        QTest::keyClicks(e.hedits[0], price);
        e.hedits[1]->selectAll();
        QTest::keyClicks(e.hedits[1], volume);
    }
};

TEST_F(EntryCommand, StoresInTheDaysMonthKeepingLowAndHigh)
{
    using tabletest::day;
    storeDays(kAbc, 2024, 6, {{3, day("1.00*5", "0.90*1.10")}, {12, day("2.00*7", "1.50*2.50")}});
    ASSERT_TRUE(run(0, [&](Editwindow &e) {
        type(e, QStringLiteral("12.5"), QStringLiteral("40"));
        QTest::mouseClick(e.editBVs[1], Qt::LeftButton);
    }));
    EXPECT_FALSE(Editwindow::exists());
    const std::optional<update::MonthRow> june = update::FindMonth(kAbc, 6, 2024);
    ASSERT_TRUE(june);
    EXPECT_TRUE(june->days.contains(QStringLiteral("/031.00*5/")));
    EXPECT_TRUE(june->days.contains(QStringLiteral("/1212.50*40/")));
    EXPECT_TRUE(june->daysHL.contains(QStringLiteral("/121.50*2.50/")));
    EXPECT_EQ(w->equityLB->ListIndex(), 0);
    EXPECT_TRUE(boxes.texts().isEmpty());

    // A day of a month not shown, in a month without a record, for *DEF.
    ASSERT_TRUE(run(1, [&](Editwindow &e) {
        QTest::mouseClick(e.cal, Qt::LeftButton, {}, QPoint(9, 13)); // May
        clickDay(14);
        QTest::keyClick(e.hedits[0], Qt::Key_Right, Qt::ControlModifier); // back to June
        e.cal->grab();
        type(e, QStringLiteral("3"), QStringLiteral("9"));
        QTest::keyClick(e.hedits[1], Qt::Key_Return);
    }));
    const std::optional<update::MonthRow> may = update::FindMonth(kDef, 5, 2024);
    ASSERT_TRUE(may);
    EXPECT_EQ(may->days, update::EditDay(update::MonthFrame(31), 14, QStringLiteral("3.00*9")));
    EXPECT_FALSE(update::FindMonth(kDef, 6, 2024));
}

// In the modal window every Ctrl key typed in a field is the calendar's:
// it moves the month or does nothing, and none reaches the menus behind.
TEST_F(EntryCommand, CtrlKeysMoveTheCalendarAndNoneReachesTheMenus)
{
    const int fetchRows = w->fetchLB->ListCount();
    int month = 0, year = 0;
    bool active = false;
    QString price;
    ASSERT_TRUE(run(0, [&](Editwindow &e) {
        active = QTest::qWaitForWindowActive(&e, 2000);
        QTest::keyClick(e.hedits[0], Qt::Key_Left, Qt::ControlModifier);
        QTest::keyClick(e.hedits[1], Qt::Key_Down, Qt::ControlModifier);
        // The Records menu's history, update-list and entry shortcuts.
        QTest::keyClick(e.hedits[0], Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClick(e.hedits[0], Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(e.hedits[1], Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        e.cal->grab();
        month = e.cal->globalMonth;
        year = e.cal->globalYear;
        price = e.hedits[0]->text();
        QTest::keyClick(e.hedits[0], Qt::Key_Escape);
    }));
    EXPECT_TRUE(active);
    EXPECT_EQ(month, 5);
    EXPECT_EQ(year, 2023);
    EXPECT_EQ(price, QStringLiteral("0.00"));
    EXPECT_EQ(w->fetchLB->ListCount(), fetchRows);
    EXPECT_EQ(w->equityLB->ListIndex(), 0);
    EXPECT_FALSE(update::FindMonth(kAbc, 6, 2024));
}

// The table window: refilled when its active tab shows the equity saved,
// untouched when it shows another; the main window comes back to the front
// with the same row selected.
TEST_F(EntryCommand, RefreshesTheTableWindowOnTheSameEquity)
{
    const struct {
        const char *name;
        bool otherTabActive;
        bool refilled;
    } cases[] = {{"the same equity", false, true}, {"another equity", true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        globalStuff::mDb->SqlExecute(QStringLiteral("delete from Price"));
        TableWindow::destroyInstance();
        openTable(QStringLiteral("ABC Corp"), kAbc, 2024, QStringLiteral("2"));
        if (c.otherTabActive)
            openTable(QStringLiteral("DEF Inc"), kDef, 2024, QStringLiteral("0"));
        ASSERT_TRUE(globalStuff::tablewinopen);
        const QStringList before = rows();
        ASSERT_TRUE(run(0, [&](Editwindow &e) {
            type(e, QStringLiteral("12.5"), QStringLiteral("40"));
            QTest::mouseClick(e.editBVs[1], Qt::LeftButton);
        }));
        EXPECT_TRUE(update::FindMonth(kAbc, 6, 2024));
        if (c.refilled) {
            EXPECT_NE(rows(), before);
            EXPECT_TRUE(rows().join('\n').contains(QStringLiteral("12.50")));
            EXPECT_EQ(alb().ListIndex(), alb().ListCount() - 1);
        } else {
            EXPECT_EQ(rows(), before);
        }
        EXPECT_EQ(w->equityLB->ListIndex(), 0);
    }
}

// A database error: the store changes nothing, the error leaves the save
// for the program's error report, and the window stays with its values.
TEST_F(EntrySave, ADatabaseErrorKeepsTheWindowAndItsValues)
{
    globalStuff::mDb->SqlExecute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON Price BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    Editwindow *e = shown();
    e->hedits[0]->setText(QStringLiteral("12.5"));
    e->hedits[1]->setText(QStringLiteral("40"));
    EXPECT_THROW(e->editBV_Action(1), plat::DatabaseException);
    expectKeptOpen(e, QStringLiteral("12.5"), QStringLiteral("40"));
}

} // namespace
} // namespace entrytest
