/*
 * Builds, for a window that already exists, the list of control pairs whose overlap a layout test
 * accepts, each pair with its reason as text. The functions read the window's members and return
 * the list; a test hands it to expectFits with the same window, and expectFits passes both on to
 * layoutFaults. The pairs name live controls, so the window has to be built with its controls
 * before its function is called. A control that overlaps several others needs a pair for each of
 * them.
 */
#pragma once
// The controls each window stacks by design, pair by pair with the reason:
// the layout tests check every other overlap.

#include "LayoutFit.h"

#include "controls/NoteBookContainer.h"
#include "charts/StochWindow.h"
#include "charts/stockCanvasClass.h"
#include "controls/NoteBookHeader.h"
#include "mainwindow/cvInfo.h"
#include "mainwindow/mainWindow.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TextArea.h"
#include "windows/Editwindow.h"
#include "windows/NotePadWin.h"
#include "windows/PrefWindow.h"
#include "windows/SplashWindow.h"
#include "windows/WaitSheet.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace layoutfit {

inline Pairs mainWindowPairs(mainWindow *w)
{
    // The pages stand in an inner stack that Qt makes for the tab widget and names this way, so it
    // is looked up by name. findChild gives null when no child bears the name.
    auto *pages = w->equityTP->findChild<QWidget *>(QStringLiteral("qt_tabwidget_stackedwidget"));
    // Shared by the six label pairs below. The numbers do not always match: edittext[1] stands
    // beside cvInfoMain and edittext[5] beside editCB[2], the others beside the ed field of their
    // own number.
    const QString besideLabel = QStringLiteral(
        "the label's place reaches over the left edge of what it names; its text, set right, keeps clear");
    const QString besideWheel =
        QStringLiteral("the Esc hint's place begins under the wheel's right end; its text, set right, keeps clear");
    // The note overlaps the page and also the stack around the pages, so it is listed against
    // both.
    const QString overFoot = QStringLiteral("the delayed-quotes note lies over the foot of the update tab's page");
    return {
        {w->fetchPW0, w->equityTP, QStringLiteral("the portfolio tab's wheel turns in the tabs' row")},
        {w->fetchPW1, w->equityTP, QStringLiteral("the update tab's wheel turns in the tabs' row")},
        {w->fetchPW0, w->fetchEsc0, besideWheel},
        {w->fetchPW1, w->fetchEsc1, besideWheel},
        {w->dt, w->equityTP, QStringLiteral("the update tab's status line lies over the panel's top left, beside the tabs")},
        {w->exchngText, w->fetchPage, overFoot},
        {w->exchngText, pages, overFoot},
        {w->quickGB, w->cv1, QStringLiteral("the quick-quote panel draws over the whole of the box that frames it")},
        {w->edittext[0], w->ed[0], besideLabel},
        {w->edittext[1], w->cvInfoMain, besideLabel},
        {w->edittext[2], w->ed[2], besideLabel},
        {w->edittext[3], w->ed[3], besideLabel},
        {w->edittext[4], w->ed[4], besideLabel},
        {w->edittext[5], w->editCB[2], besideLabel},
    };
}

// Gathers 16 pairs: nine controls over the page area, four over the tab strip, then three single
// pairs.
inline Pairs preferencesPairs(PrefWindow *p)
{
    Pairs overPages;
    // The element type is written out so that pointers to controls of different classes can stand
    // in one list; a bare braced list is deduced only when its elements agree in type.
    for (QWidget *c : std::initializer_list<QWidget *>{p->prefMvMenu[2], p->prefMVStoch, p->prefMVList, p->PrefMVEDList,
                                                       p->PrefMVPBList[0], p->PrefMVPBList[1], p->PrefMVPBList[2],
                                                       p->PrefMVPBList[3], p->prefMVTList})
        overPages.push_back({p->nbPref, c, QStringLiteral("the page's controls stand over the notebook's page area")});
    // The strip is a control apart from the notebook, so a pair with nbPref does not cover an
    // overlap with its header.
    for (QWidget *c : std::initializer_list<QWidget *>{p->GroupBox1, p->prefNBTitle, p->prefST[0], p->prefST[1]})
        overPages.push_back({p->nbPref->NBHeader(), c,
                             QStringLiteral("the tab strip begins left of the page's edge, where it draws only its "
                                            "scroll arrows, which six tabs never need")});
    overPages.push_back({p->prefST[1], p->prefNBTitle,
                         QStringLiteral("the upper note's place reaches into the title's foot, where the title "
                                        "draws nothing")});
    overPages.push_back({p->prefMvText[1], p->prefMvCBText[3],
                         QStringLiteral("the group's heading lies in the top of the help tags' caption, where the "
                                        "caption draws nothing")});
    overPages.push_back({p->prefMVRH, p->prefMVCanvas,
                         QStringLiteral("the window-button picture stands in the right end of the heading's "
                                        "canvas, past the heading's end")});
    return overPages;
}

// Five pairs share the title's box and four the tab strip. The graph icon, the flag icon and the
// note's field are in both groups, so moving one of them touches two reasons.
inline Pairs notePadPairs(NotePadWin *n)
{
    const QString inTitle =
        QStringLiteral("the page's icons stand in the title's box, above it, so that the pointer reaches them");
    const QString arrows =
        QStringLiteral("the tab strip begins left of the page's edge, where it draws only its scroll arrows");
    QWidget *header = n->nb->NBHeader();
    return {{n->cvNoteInfo, n->titlecontent, inTitle},
            {n->cvNoteTable, n->titlecontent, inTitle},
            {n->cvNoteGraph, n->titlecontent, inTitle},
            {n->cvNoteFlag, n->titlecontent, inTitle},
            {n->nbEditField, n->titlecontent,
             QStringLiteral("the title's box reaches a pixel into the top of the note's field; its lines end above it")},
            {header, n->titlecontent, arrows},
            {header, n->nbEditField, arrows},
            {header, n->cvNoteGraph, arrows},
            {header, n->cvNoteFlag, arrows}};
}

inline Pairs entryPairs(Editwindow *e)
{
    return {{e->cvInfoEdit, e->stET[2], QStringLiteral("the market's flag stands in the corner of the heading's box")}};
}

inline Pairs aboutPairs(SplashWindow *about)
{
    return {{about->abtC[0], about->stA[0],
             QStringLiteral("the logo's place reaches under the left of the \"Powered by\" label beside it")}};
}

// The clean-up form of the wait sheet.
inline Pairs cleanupSheetPairs(WaitSheet *sheet)
{
    const QString underButtons =
        QStringLiteral("the clean-up message's place reaches under the buttons' tops; its five lines end above them");
    return {{sheet->st1, sheet->pbw[1], underButtons}, {sheet->st1, sheet->pbw[2], underButtons}};
}

inline Pairs stochasticPairs(StochWindow *s)
{
    // An overlap of a single row counts by geometry: a control at y 10 with height 21 takes rows
    // 10 to 30, so a neighbour placed at y 30 shares row 30 with it.
    const QString lastRow = QStringLiteral("by their places the upper control's last pixel row lies under the top of "
                                           "the one below, where neither draws");
    return {
        {s->stochastic, s->cbStoch[0], lastRow},
        {s->stochastic, s->stochLegend[0], lastRow},
        {s->stochLegend[1], s->stochLegend[2], lastRow},
    };
}

} // namespace layoutfit
