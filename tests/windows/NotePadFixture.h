#pragma once
// The NotePad's world: the main window over a temporary main database with
// two equities and the journal, notes opened as the equity list and the
// Notes menu open them, test screens, the fixed clock where asked, and the
// message recorder answering the boxes.

#include "../mainwindow/EquityListFixture.h"

#include "support/FixedClock.h"
#include "support/MessageRecorder.h"

#include "app/Pictures.h"
#include "controls/NoteBookContainer.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/WindowOpeners.h"
#include "mainwindow/cvInfo.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TextArea.h"
#include "windows/NotePadWin.h"

#include <QMenuBar>
#include <QToolButton>

class NotePadTest : public EquityListTest {
protected:
    MessageRecorder boxes;
    static inline const QString kAbc = QStringLiteral("20080101.000001");
    static inline const QString kBhp = QStringLiteral("20080101.000002");
    static inline const QString kBarc = QStringLiteral("20080101.000003");

    void SetUp() override
    {
        EquityListTest::SetUp();
        globalStuff::curSymbol = {QStringLiteral("$"), QStringLiteral("£"), QStringLiteral("p")};
        add({QStringLiteral("ABC - Abc Inc"), QStringLiteral("20.5"), QStringLiteral("10"), QStringLiteral("15"),
             QStringLiteral("1.2"), QStringLiteral("bMarket Perform2"), kAbc, QStringLiteral("0"),
             QStringLiteral("abc note")});
        add({QStringLiteral("BHP - Bhp Ltd"), QStringLiteral("1250"), QStringLiteral("900"), QStringLiteral("0"),
             QStringLiteral("0.5"), QStringLiteral("kOutPerform6"), kBhp, QStringLiteral("0"),
             QStringLiteral("first line\rsecond line\rthird line")});
        add({QStringLiteral("BARC - Barclays"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("0"),
             QStringLiteral("0.1"), QStringLiteral("zHold7"), kBarc, QStringLiteral("0"), QString()});
        globalStuff::CreateJournal();
        load();
    }
    void TearDown() override
    {
        if (NotePadWin::exists()) {
            // Closing must not ask: the notes are left as they are.
            for (const auto &tab : NotePadWin::instance()->nb->NBHeader()->tabList)
                tab->labeltextchanged = false;
        }
        NotePadWin::destroyInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EquityListTest::TearDown();
    }

    static NotePadWin *pad() { return NotePadWin::instance(); }
    static NoteBookHeader &strip() { return *pad()->nb->NBHeader(); }
    static plat::TextArea &editor() { return *pad()->nbEditField; }
    static NoteTab &active() { return *strip().tabList[strip().hdrActiveTab]; }

    // The note of an equity opened as its row in the equity list opens it.
    void openNote(const QString &id)
    {
        const int row = rowOfId(id);
        ASSERT_GE(row, 0);
        globalStuff::DoDynNotesNB(lb->Cell(row, EquityCell::Text), id, lb->Cell(row, EquityCell::Market),
                                  globalStuff::GetDynNote(id));
    }
    int rowOfId(const QString &id) const
    {
        for (int r = 0; r < lb->ListCount(); ++r)
            if (lb->Cell(r, EquityCell::EquityId) == id)
                return r;
        return -1;
    }
    static QString stored(const QString &id)
    {
        auto rs = globalStuff::mDb->SqlSelect(QStringLiteral("select NoteDB from Equity where equityIDDB = ?"), {id});
        return rs->FirstRecord() ? rs->field(QStringLiteral("NoteDB")) : QStringLiteral("<none>");
    }
    static const QImage *savePicture() { return pad()->buttonPicture(1); }

    // Types at the end of the editor's text, as the user would.
    static void typeAt(int position, const QString &text)
    {
        editor().setFocus();
        editor().setSelStart(position);
        QTest::keyClicks(&editor(), text);
    }
};
