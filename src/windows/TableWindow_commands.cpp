// The four buttons, the table commands behind them and the Tables menu, and
// the layout for the size of the window's screen.

#include "windows/TableWindow.h"

#include "app/Pictures.h"
#include "controls/TabHeader.h"
#include "mainwindow/mainWindow.h"
#include "menus/MenuBand.h"
#include "platform/text/Text.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/Screens.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"

#include <QIcon>
#include <QPixmap>
#include <algorithm>

namespace {

// The first and last year a table can be stepped to.
constexpr int kFirstYear = 2005, kLastYear = 2028;

const char *const kTags[] = {
    "Sets the table to the previous year if greater than 2004. (shift+cmd+P)",
    "Sets the table to the next year to a maximum of todays year plus 1. (shift+cmd+N)",
    "Removes the highlighted equity's table from the Table window. (shift+cmd+M)",
    "Closes the Table window. <esc>",
};

// Falls back to screen 0 when the remembered index no longer names a screen, as after a monitor is
// unplugged.
int existingScreen(int index) { return index >= 0 && index < plat::ScreenCount() ? index : 0; }

} // namespace

void TableWindow::tbbv_Open(int index)
{
    tbbvs.at(size_t(index))->setToolTip(globalStuff::setTagsOn == 1 ? QString::fromLatin1(kTags[index]) : QString());
}

void TableWindow::tbbv_Action(int index)
{
    // closeSoon() puts the close off until this handler has returned, so the button being clicked
    // is not deleted under it.
    if (index == 3) {
        closeSoon();
        return;
    }
    // The enabled state is checked here too, so a call that does not come from a click cannot step
    // past a disabled button.
    if (index == 0 && tbbvs[0]->isEnabled())
        tDoCanvasControls(1);
    else if (index == 1 && tbbvs[1]->isEnabled())
        tDoCanvasControls(2);
    else if (index == 2)
        tDoCanvasControls(3);
    if (globalStuff::tablewinopen)
        enableYearButtons();
}

void TableWindow::enableYearButtons()
{
    const int shown = plat::ToInt32(plat::Val(ytext));
    const int current = plat::Clock::now().Year();
    // False at 2005, the first year, where one step back would give 2004.
    tbbvs[0]->setEnabled(shown - 1 != kFirstYear - 1);
    tbbvs[1]->setEnabled(!(shown == current + 1 && shown <= kLastYear));
}

void TableWindow::tDoCanvasControls(int action)
{
    const int shown = plat::ToInt32(plat::Val(ytext));
    const int current = plat::Clock::now().Year();
    // TmpID is the equity's id with a one-digit country at its end: "ABC1" splits into "ABC" and
    // 1.
    const QString id = TmpID.left(TmpID.size() - 1);
    const int country = plat::ToInt32(plat::Val(TmpID.right(1)));
    TabHeader &s = *strip();
    // The active index can lie outside the tab list, for instance when there are no tabs; at()
    // below would then throw.
    const bool hasActive = s.hdrActiveTab >= 0 && s.hdrActiveTab < int(s.tabList.size());
    switch (action) {
    case 1:
    case 2: {
        const int to = action == 1 ? shown - 1 : shown + 1;
        // A step out of range leaves everything as it was. If the current year is 2025, stepping
        // to 2026 is accepted and to 2027 refused.
        if (action == 1 ? to < kFirstYear : (to > current + 1 || to > kLastYear))
            return;
        const QString year = QString::number(to);
        if (action == 2)
            ytext = year;
        if (hasActive)
            s.tabList.at(size_t(s.hdrActiveTab))->labelYear = year;
        FillBoxETP(id, year, country);
        // Counted after the fill, so this selects the last row of the new year.
        alb_->setListIndex(alb_->ListCount() - 1);
        return;
    }
    case 3:
        // Removing the last tab closes the window instead of leaving it without tables.
        if (s.tabList.size() > 1)
            tp->removeHdrTab();
        else
            closeSoon();
        return;
    case 4:
        closeSoon();
        return;
    default:
        return;
    }
}

void TableWindow::layoutButtons(int textSize, int height)
{
    for (tbbv *button : tbbvs) {
        button->setTextSize(textSize);
        // Moves the top of the design rectangle and keeps its bottom: 566 + 1 - 36 puts the top at
        // 531 for a height of 36. Because the stored rectangle changes, later resizes keep the new
        // height, and repeated calls do not drift.
        for (Placement &p : m_placements)
            if (p.control == button)
                p.rect.setTop(p.rect.bottom() + 1 - height);
    }
    applyLocks();
}

void TableWindow::RepaintTable()
{
    const int screen = existingScreen(TablePfocus);
    const bool small = smallScreen(screen);
    const int available = plat::ScreenAvailableRect(screen).height();
    const int main = mainWindow::exists() ? mainWindow::instance()->height() : contentSize().height();
    int h = small ? 410 : 456;
    // The height follows the main window if the screen has room. With 800 available and a main
    // height of 920, 800 < 820 holds and h is 680; with 1000 and 900 it is 800, or 900 on a small
    // screen.
    if (globalStuff::setsynchtable)
        h = available < main - 100 ? available * 85 / 100 : (small ? main : main - 100);
    tsizeoftext = small ? 11 : 12;
    if (small) {
        // Lowered before resizing, or the constructor's minimum of 450 would hold the content
        // above the 410 wanted here. The width minimum below precedes its resize for the same
        // reason.
        m_band->setContentMinimumHeight(400);
        m_band->resizeContent(width(), h);
        setMinimumWidth(416);
        m_band->resizeContent(416, contentSize().height());
    } else {
        setMinimumWidth(446);
        // Widens a window that was narrowed to 416 on a small screen.
        m_band->resizeContent(std::max(width(), 446), contentSize().height());
        m_band->setContentMinimumHeight(456);
        m_band->resizeContent(width(), h);
    }
    // Comes after the resizing, as it ends in applyLocks(), which needs the final content size.
    layoutButtons(small ? 11 : 12, small ? 36 : 40);
    // In the order of the button indexes; the loop below takes one picture for each button.
    const QImage *icons[] = {Pictures::tbprevall(), Pictures::tbnextall(), Pictures::tbremoveall(), Pictures::escall()};
    for (size_t i = 0; i < tbbvs.size(); ++i)
        tbbvs[i]->setPicture(QIcon(QPixmap::fromImage(Pictures::orNull(icons[i]))));
    contenttext->setTextSize(tsizeoftext);
    TabHeader &s = *strip();
    s.hdrLabelSize = tsizeoftext;
    if (!s.tabList.empty())
        s.setLabelSize(s.hdrLabelSize);
    s.initArrows();
    update();
}
