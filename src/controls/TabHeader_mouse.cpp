// The strip's mouse: clicks on the scroll arrows, close boxes, hooks and
// tabs, the contextual tab menu, and hover tracking. Hit tests use the
// geometry the layout made and the painting draws.

#include "controls/TabHeader.h"

#include "platform/text/Text.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

void TabHeader::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    Event_MouseDown(plat::ToInt32(at.x()), plat::ToInt32(at.y()), event->button() == Qt::RightButton,
        event->modifiers());
    event->accept();
}

void TabHeader::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    Event_MouseMove(plat::ToInt32(at.x()), plat::ToInt32(at.y()));
}

void TabHeader::contextMenuEvent(QContextMenuEvent *event)
{
    // The secondary button was handled on its press; the container must
    // not show its own menu for the same click.
    event->accept();
}

bool TabHeader::iconBand(int y) const
{
    const double m = (height() - 10) / 2.0;
    return m <= y && y <= m + 10;
}

void TabHeader::Event_MouseDown(int x, int y, bool contextual, Qt::KeyboardModifiers modifiers)
{
    if (arrowClicked(x, modifiers))
        return;
    if (contextual) {
        moveToTabHdr(x);
        return;
    }
    int a = x0();
    for (int i = hdrLeftTab; i <= hdrRightTab && validIndex(i); ++i) {
        const Tab &tab = *tabList.at(i);
        const int r = a + tab.labelMinWidth;
        if (tab.labelClose && r - 13 <= x && x <= r - 5 && iconBand(y)) {
            // The only tab goes with its window, never alone.
            if (tabList.size() > 1)
                remove(i);
            else
                closeHost();
            return;
        }
        const int h = (i == hdrLeftTab) ? a + 5 : a + 4;
        if (tab.labelHook && i == hdrActiveTab && h <= x && x <= h + 11 && iconBand(y)) {
            activateNote();
            return;
        }
        a = r;
    }
    // Past the last tab of the list there is no tab to select.
    selectTab(clickedTab(x), true);
}

bool TabHeader::arrowClicked(int x, Qt::KeyboardModifiers modifiers)
{
    if (tabList.empty() || !m_arrowTabs)
        return false;
    const int aw = arrowWidth();
    if (aw < x && x < width() - aw)
        return false;
    const bool left = x <= aw;
    const int last = lastIndex(), l = hdrLeftTab, r = hdrRightTab;
    if ((!left && r == last) || (left && l == 0))
        return true; // that end is already shown
    if (modifiers & Qt::AltModifier) {
        if (left) {
            sethdrLeftTab(0);
            selectTab(hdrLeftTab, true);
        } else {
            sethdrRightTab(last);
            selectTab(hdrRightTab, true);
        }
        return true;
    }
    if (modifiers & Qt::ShiftModifier) {
        // Near an end the step is lowered for good.
        if (left) {
            if (l - m_tabRotateStep < 0)
                m_tabRotateStep = l;
            rotateTabs(-m_tabRotateStep, l - m_tabRotateStep);
        } else {
            if (r + m_tabRotateStep > last)
                m_tabRotateStep = last - r;
            rotateTabs(m_tabRotateStep, r + m_tabRotateStep);
        }
        return true;
    }
    if (left)
        rotateTabs(-1, l - 1);
    else
        rotateTabs(1, r + 1);
    return true;
}

int TabHeader::clickedTab(int x) const
{
    int a = x0();
    for (int i = hdrLeftTab; i <= hdrRightTab && validIndex(i); ++i) {
        const int w = tabList.at(i)->labelMinWidth;
        if (a <= x && x <= a + w)
            return i;
        a += w;
    }
    return hdrRightTab + 1;
}

void TabHeader::Event_MouseMove(int x, int y)
{
    const int start = x0();
    if (!(start < x && x < start + m_tabAreaWidth - 4))
        return;
    const int i = clickedTab(x);
    if (hdrClose || (validIndex(i) && tabList.at(i)->labelHook && i == hdrActiveTab))
        changeIcon(x, y);
}
