/*
 * Builds a small known world for the preferences window, drives the window and reads back what it
 * did. Setup fills the database first and the setting globals last; a test then calls open(),
 * which sets the pointer the page, key and geometry helpers work through, so these can't be used
 * before it. Results can be read from three sides: the stored tables, the dictionary in memory and
 * the rows on screen. Teardown removes the window before the base fixture takes its world away.
 */
#pragma once
// The preferences window's world: the main window over a temporary main
// database with a few equities of known sector letters, the settings globals
// at known values, the message recorder answering the boxes, and helpers to
// open the window, turn its pages and type Space chords.

#include "../mainwindow/EquityListFixture.h"

#include "support/MessageRecorder.h"

#include "controls/NoteBookContainer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HeldKeys.h"
#include "platform/ui/StaticText.h"
#include "store/industries.h"
#include "windows/PrefWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

class PrefTest : public EquityListTest {
protected:
    MessageRecorder boxes;
    // Null until open() is called. The window belongs to its own singleton, so this pointer is not
    // deleted here and dangles once destroyInstance() has run.
    PrefWindow *p = nullptr;

    // Page indexes in the strip.
    enum Page { G = 0, M = 1, U = 2, T = 3, O = 4, N = 5 };

    // The order matters: the base fixture supplies the database, the sectors must be stored before
    // they are read into memory, and the equities must be added before load().
    void SetUp() override
    {
        EquityListTest::SetUp();
        // Three stored sectors a, b, c and equities in each and in none.
        globalStuff::mDb->SqlExecute(QStringLiteral("delete from Industry"));
        for (const auto &[letter, name] : std::vector<std::pair<QString, QString>>{
                 {"a", "Alpha"}, {"b", "Beta"}, {"c", "Gamma"}})
            globalStuff::mDb->SqlExecute(QStringLiteral("insert into Industry (Descript, Letter) values (?, ?)"),
                                         {name, letter});
        // Reads the sectors again after the inserts, as the ones in memory would otherwise still
        // be those from before the table was emptied.
        globalStuff::getIndustries();
        // The sixth value begins with the sector letter: "aBuy1" belongs to a, while "zNone4"
        // further down has the letter z, for which no sector is stored.
        add({QStringLiteral("AAA - A"), "1", "1", "1", "1", QStringLiteral("aBuy1"), QStringLiteral("20080101.000001"),
             "0", {}});
        add({QStringLiteral("BBB - B"), "1", "1", "1", "1", QStringLiteral("bHold2"), QStringLiteral("20080101.000002"),
             "0", {}});
        add({QStringLiteral("CCC - C"), "1", "1", "1", "1", QStringLiteral("cSell3"), QStringLiteral("20080101.000003"),
             "0", {}});
        add({QStringLiteral("ZZZ - Z"), "1", "1", "1", "1", QStringLiteral("zNone4"), QStringLiteral("20080101.000004"),
             "0", {}});
        load();
        defaults();
    }
    // Undoes the setup from the top down. Keys are released first, so that a Space still held when
    // a test stopped early doesn't turn the next test's keys into chords.
    void TearDown() override
    {
        plat::ReleaseHeldKeys();
        PrefWindow::destroyInstance();
        // Objects given to deleteLater() wait for this event. Sending it here destroys them while
        // the base fixture's database and main window still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EquityListTest::TearDown();
    }

    // The settings as a first run stores them.
    static void defaults()
    {
        using namespace globalStuff;
        // Only the globals are set; nothing is written to the Choices table, so record() doesn't
        // reflect these values until other code stores them.
        holidays = QStringLiteral("1 0 0 0 0 0 1");
        windowsizeposition = QStringLiteral("5 0 0");
        svInt = QStringLiteral("0");
        captionSet = QStringLiteral("1");
        saveload = QStringLiteral("0");
        FlagsOn = false;
        dayhist = 0;
        autotime = 1;
        settimeperiod = 1;
        setsynchtable = false;
        setTagsOn = 0;
        setgraphlow = 0;
        setStoch = 0;
        closeforreal = true;
    }

    // Must come before the helpers that use p. Events are processed so that work posted while the
    // window was built is done before the test looks at it.
    PrefWindow *open()
    {
        p = PrefWindow::instance();
        QCoreApplication::processEvents();
        return p;
    }
    NoteBookHeader &strip() const { return *p->nbPref->NBHeader(); }
    // Takes an index from the Page enum, such as O for the fifth tab. Posted events run before it
    // returns, so the page can be examined straight away.
    void page(int index)
    {
        strip().selectTab(index);
        QCoreApplication::processEvents();
    }
    // Space held around a key, sent to the widget with the focus.
    void chord(Qt::Key key, QWidget *to = nullptr)
    {
        // The target is settled once, so all four events reach the same widget even if the chord
        // moves the focus. Without a given widget it is the window's focus child, or the window
        // itself when there is none.
        QWidget *target = to ? to : (p->focusWidget() ? p->focusWidget() : p);
        QTest::keyPress(target, Qt::Key_Space);
        // The key goes down and up while Space is still held; releasing Space earlier would make
        // it two separate keys.
        QTest::keyPress(target, key);
        QTest::keyRelease(target, key);
        QTest::keyRelease(target, Qt::Key_Space);
    }
    static QStringList items(const QComboBox *menu)
    {
        QStringList out;
        for (int i = 0; i < menu->count(); ++i)
            out << menu->itemText(i);
        return out;
    }
    // A control's rectangle in window coordinates.
    QRect inWindow(const QWidget *w) const
    {
        // mapTo() requires the window to be an ancestor of the control, so this works only for
        // controls inside it.
        return QRect(w->mapTo(p, QPoint(0, 0)), w->size());
    }
    static QString perf(const QString &id)
    {
        auto rs = globalStuff::mDb->SqlSelect(QStringLiteral("select PerfDB from Equity where equityIDDB = ?"), {id});
        // An id that isn't found and an empty PerfDB both give an empty string, so a test can't
        // tell them apart here.
        return rs->FirstRecord() ? rs->field(QStringLiteral("PerfDB")) : QString();
    }
    static QStringList industryRows()
    {
        QStringList out;
        // Sorting by letter makes the result independent of the order of insertion. Right after
        // setup it is "a:Alpha", "b:Beta", "c:Gamma".
        auto rs = globalStuff::mDb->SqlSelect(QStringLiteral("select Letter, Descript from Industry order by Letter"));
        // FirstRecord() returns false for an empty table, which then yields an empty list.
        for (bool more = rs->FirstRecord(); more; more = rs->NextRecord())
            out << rs->field(QStringLiteral("Letter")) + QLatin1Char(':') + rs->field(QStringLiteral("Descript"));
        return out;
    }
    QStringList listRows() const
    {
        QStringList out;
        // Only the first cell is set off by a colon; the second and third run together, so an
        // expected row must be written that way.
        for (int r = 0; r < p->prefMVList->ListCount(); ++r)
            out << p->prefMVList->Cell(r, 0) + QLatin1Char(':') + p->prefMVList->Cell(r, 1)
                       + p->prefMVList->Cell(r, 2);
        return out;
    }
    static QStringList dictionary()
    {
        QStringList out;
        // Entries keep the dictionary's own order and are not sorted, unlike the rows read from
        // the table.
        for (int i = 0; i < globalStuff::IndustryDict.Count(); ++i)
            out << globalStuff::IndustryDict.Key(i) + QLatin1Char('=') + globalStuff::IndustryDict.ValueAt(i);
        return out;
    }
    static QString record()
    {
        auto rs = globalStuff::mDb->SqlSelect(QStringLiteral("select SizeDB, PositionDB, HolidayDB from Choices"));
        // The marker keeps a missing record apart from one whose three fields are blank, which
        // would read "||".
        if (!rs->FirstRecord())
            return QStringLiteral("<none>");
        return rs->field(QStringLiteral("SizeDB")) + QLatin1Char('|') + rs->field(QStringLiteral("PositionDB"))
               + QLatin1Char('|') + rs->field(QStringLiteral("HolidayDB"));
    }
};
