// The strip's layout (which run of tabs is shown), its scrolling, and what
// a press or a pointer move over it does.

#include "controls/NoteBookHeader.h"

#include "controls/NoteBookContainer.h"
#include "controls/NoteHost.h"
#include "controls/TabStrip.h"
#include "platform/text/Text.h"
#include "platform/ui/Graphics.h"

#include <QMouseEvent>
#include <QPainter>

// Tries one tab and keeps it only if it fits. The height, the display list and the tab's index
// change together on success, so a refusal leaves the layout as it was.
bool NoteBookHeader::displayed(int index)
{
    int h = tabList[index]->getLabelHeight();
    // The area starts at 20, so a greater height means a tab is already in. Tabs of 30 take it
    // from 20 to 50, 79 and 108.
    if (tabAreaHeight > 20)
        h -= 1; // each tab overlaps the one above by a row
    if (tabAreaHeight + h > hdrAvailableSpace())
        return false;
    tabAreaHeight += h;
    hdrDisplayList.append(tabList[index]);
    tabList[index]->labelIndex = index;
    return true;
}

// Anchored at the top tab: downwards first, and only when a tab no longer
// fits, tabs above the anchor are pulled in.
void NoteBookHeader::fitFromTop()
{
    const int last = lastIndex();
    hdrBottomTab = hdrTopTab;
    while (true) {
        if (displayed(hdrBottomTab)) {
            if (++hdrBottomTab > last)
                break;
            continue;
        }
        // The index stands on the refused tab, so it steps back to the last one that fitted; a
        // shorter tab above may still use the remaining room. If the anchor itself was refused,
        // the run stays that one index.
        if (hdrBottomTab != hdrTopTab) {
            --hdrBottomTab;
            while (hdrTopTab > 0 && displayed(hdrTopTab - 1))
                --hdrTopTab;
        }
        break;
    }
    // When the last tab fits, the loop leaves the index one past the end; this brings it back.
    hdrBottomTab = std::clamp(hdrBottomTab, 0, last);
}

// The mirror of fitFromTop: the run grows upwards from the bottom tab, and tabs below it are tried
// only after one above was refused. If tab 0 is reached first, room left below stays unused.
void NoteBookHeader::fitFromBottom()
{
    const int last = lastIndex();
    hdrTopTab = hdrBottomTab;
    while (true) {
        if (displayed(hdrTopTab)) {
            if (--hdrTopTab < 0)
                break;
            continue;
        }
        if (hdrTopTab != hdrBottomTab) {
            ++hdrTopTab;
            while (hdrBottomTab < last && displayed(hdrBottomTab + 1))
                ++hdrBottomTab;
        }
        break;
    }
    hdrTopTab = std::clamp(hdrTopTab, 0, last);
}

void NoteBookHeader::recalcHeight(bool fromTop)
{
    // clickedTab sets this flag. One layout is skipped and the flag used up, so the shown run
    // stays as it was when the pointer position was resolved.
    if (mouseClicked) {
        mouseClicked = false;
        return;
    }
    if (tabList.isEmpty())
        return;
    tabAreaHeight = 20;
    arrowTabs = false;
    hdrDisplayList.clear();
    // Both ends are brought into the list first, because displayed() indexes it without a check.
    hdrTopTab = std::clamp(hdrTopTab, 0, lastIndex());
    hdrBottomTab = std::clamp(hdrBottomTab, 0, lastIndex());
    if (fromTop)
        fitFromTop();
    else
        fitFromBottom();
    // The arrows are needed as soon as one tab is left out. Of ten tabs, the run 0 to 9 gives 9 <
    // 9 and no arrows, while 2 to 7 gives 5 < 9.
    arrowTabs = hdrBottomTab - hdrTopTab < lastIndex();
    QWidget::resize(width(), hdrpanelHeight);
    emit layoutChanged();
}

void NoteBookHeader::resizeMe(bool fromTop, bool keepActive)
{
    recalcHeight(fromTop);
    if (keepActive && (hdrActiveTab < hdrTopTab || hdrActiveTab > hdrBottomTab))
        sethdrTopTab(hdrActiveTab);
}

void NoteBookHeader::resize(int newHeight)
{
    const bool shrinking = newHeight < hdrpanelHeight;
    hdrpanelHeight = newHeight;
    if (tabList.isEmpty())
        return;
    // The anchor decides which end gives way. Fitting from the bottom drops tabs at the top when
    // the strip shrinks, and pulls tabs in from above when it grows or already ends at the last
    // tab.
    if (shrinking && hdrActiveTab <= hdrBottomTab) {
        resizeMe(false, true);
    } else if (hdrBottomTab == lastIndex() && arrowTabs) {
        resizeMe(false, true);
    } else if (!shrinking && hdrTopTab != 0) {
        resizeMe(false, true);
        // Fitting from the bottom stops at tab 0 without trying the tabs below, so a second pass
        // from the top fills any room still left.
        if (hdrTopTab == 0)
            resizeMe(true, true);
    } else {
        resizeMe(true, true);
    }
}

void NoteBookHeader::recalcFocus(const QString &, int index)
{
    if (!validIndex(index))
        return;
    move(x(), y() - 14);
    QWidget::resize(2 * hdrMinimumWidth, height());
    const int target = tabAreaHeight;
    int sum = tabList[index]->labelHeight;
    if (sum >= target) {
        recalcHeight(true);
        return;
    }
    // Walks away from the tab, upwards first and then below it, until the heights fill the present
    // area. With tabs of 30, an area of 110 and index 5, the sums are 60, 90 and 120 at tabs 4, 3
    // and 2; tab 2 is too much, so tab 3 is asked for as the top.
    int i = index;
    bool upwards = true;
    while (sum < target) {
        if (upwards && i > 0) {
            --i;
        } else {
            if (upwards) {
                upwards = false;
                i = index;
            }
            if (++i > lastIndex())
                break;
        }
        sum += tabList[i]->labelHeight;
    }
    sethdrTopTab(i >= index ? index : i + 1);
    resizeMe(false, false);
}

// A negative step moves the top end of the run, any other the bottom end, each held inside the
// list. The selection comes last, after the new run has been laid out.
void NoteBookHeader::rotateTabs(int step, int index)
{
    if (step < 0) {
        hdrTopTab += step;
        sethdrTopTab(std::max(0, hdrTopTab));
        resizeMe(false, false);
    } else {
        hdrBottomTab += step;
        sethdrBottomTab(std::min(hdrBottomTab, lastIndex()));
        resizeMe(true, false);
    }
    selectTab(index);
}

void NoteBookHeader::setSpiral()
{
    for (const TabPtr &t : tabList)
        t->labelSpiral = hdrSpiral;
}

void NoteBookHeader::setLabelTruncate()
{
    const double s = hdrLabelSize;
    for (const TabPtr &t : tabList) {
        t->labelTruncate = hdrTruncate;
        // twoLines() reads labelTruncate, so that must be set before the height is worked out. A
        // label size of 10 gives 23 for one line and 46 for two.
        t->labelHeight = plat::ToInt32(t->twoLines() ? 2 * (s + 1.3 * s) : s + 1.3 * s);
    }
    if (validIndex(hdrActiveTab))
        recalcFocus(tabList[hdrActiveTab]->label, hdrActiveTab);
}

int NoteBookHeader::hdrWidth()
{
    QPainter painter(&offScreenBuffer);
    plat::Graphics g(painter, offScreenBuffer.width(), offScreenBuffer.height());
    return TabStrip::widest(tabList, g) + (hdrClose ? 20 : 0);
}

// The sides are at least 1 because a QImage without area is null and cannot be painted on.
void NoteBookHeader::resetDrawBuffer(int width, int height)
{
    // A picture of the same size is whitened again rather than made anew.
    const QSize size(std::max(1, width), std::max(1, height));
    if (offScreenBuffer.size() != size || offScreenBuffer.format() != QImage::Format_ARGB32_Premultiplied)
        offScreenBuffer = QImage(size, QImage::Format_ARGB32_Premultiplied);
    offScreenBuffer.fill(Qt::white);
}

// Returns true when the press belongs to an arrow, even if nothing moves, so that mousePressEvent
// does not go on to treat it as a press on a tab.
bool NoteBookHeader::arrowClicked(int x, int y, Qt::KeyboardModifiers modifiers)
{
    if (tabList.isEmpty() || !arrowTabs)
        return false;
    if (hdrSpiral ? x > 34 : x < hdrMinimumWidth)
        return false;
    const int a = leftArrow.height();
    if (a < y && y < hdrpanelHeight - 43)
        return false;
    const bool up = y < a;
    const int last = lastIndex();
    // Past this test there is at least one hidden tab in the chosen direction, so a step shortened
    // below comes out as 1 or more.
    if ((!up && hdrBottomTab == last) || (up && hdrTopTab == 0))
        return true;
    if (modifiers & Qt::AltModifier) {
        if (up) {
            sethdrTopTab(0);
            selectTab(hdrTopTab);
        } else {
            sethdrBottomTab(last);
            selectTab(hdrBottomTab);
        }
    } else if (modifiers & Qt::ShiftModifier) {
        // The shortened step stays shortened for later Shift-presses.
        if (up) {
            // With the top at 2 and a step of 5, the step becomes 2 and tab 0 is selected.
            if (hdrTopTab - tabRotateStep < 0)
                tabRotateStep = hdrTopTab;
            rotateTabs(-tabRotateStep, hdrTopTab - tabRotateStep);
        } else {
            if (hdrBottomTab + tabRotateStep > last)
                tabRotateStep = last - hdrBottomTab;
            rotateTabs(tabRotateStep, hdrBottomTab + tabRotateStep);
        }
    } else {
        hdrActiveTab = up ? hdrTopTab - 1 : hdrBottomTab + 1;
        rotateTabs(up ? -1 : 1, hdrActiveTab);
    }
    return true;
}

// Walks the shown tabs with the same start of 20 and the same one-row overlap as drawTabs; the two
// must change together. On the shared row the upper tab wins, and a y that matches no tab yields
// the last one of the run.
int NoteBookHeader::clickedTab(int y)
{
    int top = 20, i = hdrTopTab;
    while (i <= hdrBottomTab && validIndex(i)) {
        const int bottom = top + tabList[i]->labelHeight;
        if (top <= y && y <= bottom)
            break;
        if (tabList.size() == 1 || i == hdrBottomTab)
            break;
        top = bottom - 1;
        ++i;
    }
    mouseClicked = true;
    return i;
}

// All four edges count as inside. For a strip 100 wide and a tab of height 30 at 20, the box is x
// 88 to 97 and y 26 to 39.
bool NoteBookHeader::inCloseBox(int x, int y, int top, int height) const
{
    return x >= width() - 12 && x <= width() - 3 && y >= top + 6 && y <= top + height - 11;
}

bool NoteBookHeader::closeBoxClicked(int x, int y)
{
    int top = 20;
    for (int i = hdrTopTab; i <= hdrBottomTab && validIndex(i); ++i) {
        const int bottom = top + tabList[i]->labelHeight - 1;
        if (inCloseBox(x, y, top, tabList[i]->labelHeight)) {
            // The close boxes belong to the NotePad, whichever notebook
            // shows them; its last note closes the window, later, outside
            // this press.
            if (NoteHost *host = NoteHost::current()) {
                if (tabList.size() > 1)
                    host->noteBook()->removeHdrTab(i);
                else
                    host->closeLater();
            }
            // Leaves at once, since removing the tab may have changed the list this loop walks.
            return true;
        }
        top = bottom;
    }
    return false;
}

void NoteBookHeader::mousePressEvent(QMouseEvent *event)
{
    const int x = event->position().toPoint().x(), y = event->position().toPoint().y();
    // The arrows are asked first; what lies outside both them and the tabs is ignored, which lets
    // Qt offer the press to the parent widget.
    if (arrowClicked(x, y, event->modifiers())) {
        event->accept();
        return;
    }
    if ((hdrSpiral ? x < 34 : x > hdrMinimumWidth) || y < 20 || y > tabAreaHeight) {
        event->ignore();
        return;
    }
    event->accept();
    const bool contextual = event->button() == Qt::RightButton
        || (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier));
    // Tested before the close boxes, so a right press or Ctrl-press on a close box opens the menu
    // and closes nothing.
    if (contextual) {
        moveToTabHdr(event->globalPosition().toPoint());
        return;
    }
    if (hdrClose && closeBoxClicked(x, y))
        return;
    selectTab(clickedTab(y));
}

void NoteBookHeader::mouseMoveEvent(QMouseEvent *event)
{
    const int x = event->position().toPoint().x(), y = event->position().toPoint().y();
    if (x < 34 || y < 17 || y > tabAreaHeight)
        return;
    if (y > 17 && y < tabAreaHeight) {
        clickedTab(y);
        if (hdrClose)
            changeIcon(x, y);
    }
}

void NoteBookHeader::changeIcon(int x, int y)
{
    int top = 20;
    for (int i = hdrTopTab; i <= hdrBottomTab && validIndex(i); ++i) {
        NoteTab &t = *tabList[i];
        t.labelCloseHilite = false;
        const int bottom = top + t.labelHeight - 1;
        if (inCloseBox(x, y, top, t.labelHeight)) {
            t.labelCloseHilite = true;
            update();
            break;
        }
        top = bottom;
    }
    // After a hit this is the second request, but Qt merges them into one paint.
    update();
}
