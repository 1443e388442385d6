// Clicks and hover on the fetch panel's painted buttons: the hit test, the
// guards, the pressed look held for a moment, the action; and the help tag
// of the button under the mouse.

#include "mainwindow/mainWindow.h"

#include "app/Reachability.h"
#include "mainwindow/FetchButtons.h"
#include "platform/system/Wait.h"
#include "platform/ui/ProgressWheel.h"
#include "store/globalStuff.h"

#include <QProgressBar>
#include <QTabWidget>

void mainWindow::pressFetchButton(int button, const std::function<void()> &action)
{
    // The paint draws the held button pressed while events run in the pause.
    m_pressedFetchButton = button;
    fetchBkgrnd->repaint();
    plat::Pause(0.2);
    m_pressedFetchButton = -1;
    action();
    fetchBkgrnd->update();
}

bool mainWindow::fetchBkgrnd_MouseDown(int x, int y)
{
    using namespace fetchbuttons;
    // A press while an earlier one is still handled (it pauses with events
    // running, and a history run lasts long) is ignored: a double click runs
    // one action.
    if (m_panelClickBusy || !fetchPW1->isHidden() || !pbA->isHidden())
        return false;
    const int id = hitAt(x, y);
    if (id < 0)
        return false;
    m_panelClickBusy = true;
    struct Done {
        bool &busy;
        ~Done() { busy = false; }
    } done{m_panelClickBusy};
    const bool keep = fetchBkgrnd->PressModifiers().testFlag(Qt::ControlModifier);
    switch (id) {
    case AutoFetch:
        if (doneAll && Reachability::networkUp()) {
            StartAutofetch();
            endUnusableAutofetch();
            fetchBkgrnd->update();
        }
        break;
    case FetchHistory:
        if (doneAll && Reachability::networkUp() && SaveOn())
            pressFetchButton(id, [this] { GetHistories(); });
        break;
    case AllEquities:
        pressFetchButton(id, [this] { SelectAll(); });
        break;
    default:
        pressFetchButton(id, [this, id, keep] { SelectEquities(at(id).group, keep); });
        break;
    }
    return false;
}

void mainWindow::fetchBkgrnd_MouseMove(int x, int y)
{
    QString tag;
    if (equityTP->currentIndex() == 1 && fetchPW1->isHidden() && globalStuff::setTagsOn == 1) {
        const int id = fetchbuttons::hoverAt(x, y);
        if (id >= 0)
            tag = fetchbuttons::helpTag(id);
    }
    fetchBkgrnd->setToolTip(tag);
}
