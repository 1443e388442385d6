// The strip's model and layout: opening, the computed widths, the layout
// pass that decides which tabs are shown, centring, selecting and emptying.

#include "controls/TabHeader.h"

#include "controls/TabAccess.h"
#include "controls/TableHost.h"
#include "platform/text/Text.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Screens.h"

#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <algorithm>

TabHeader::TabHeader(QWidget *parent) : QWidget(parent)
{
    // The height the container places it at, so the arrows are made for it.
    QWidget::resize(100, 24);
    setMouseTracking(true);
    initHeader();
    tabaccess::expose(this);
}

void TabHeader::initHeader()
{
    // Tabs are measured with the off-screen picture's Graphics, also before
    // the first paint.
    resetDrawBuffer(1, 1);
    hdrLabelColor = QColor(QRgb(0x3C7EEC));
    m_hdrArrowColor = QColor(QRgb(0x3C7EEC));
    initArrows();
}

int TabHeader::arrowWidth() const { return leftArrow.width() - 1; }

int TabHeader::hdrMaxWidth() const { return m_hdrpanelWidth - 60; }

int TabHeader::hdrAvailableSpace() const { return hdrMaxWidth() - 2 * arrowWidth(); }

int TabHeader::hdrWidth()
{
    int widest = 0;
    withBufferGraphics([&](plat::Graphics &g) { widest = TabStrip::widest(tabList, g); });
    return widest;
}

void TabHeader::withBufferGraphics(const std::function<void(plat::Graphics &)> &work)
{
    QPainter painter(&offScreenBuffer);
    plat::Graphics g(painter, offScreenBuffer.width(), offScreenBuffer.height());
    work(g);
}

int TabHeader::screenIndex() const
{
    // Read from the holding window itself: the table window's accessor
    // would make a window.
    const auto *host = dynamic_cast<const TableHost *>(window());
    const int index = host ? host->hostScreen() : 0;
    return (index >= 0 && index < plat::ScreenCount()) ? index : 0;
}

// ---- Layout ----

bool TabHeader::displayed(int index, plat::Graphics &g)
{
    const TabRef &tab = tabList.at(index);
    const int w = tab->getMinWidth(g);
    if (m_tabAreaWidth + w > hdrAvailableSpace())
        return false;
    m_tabAreaWidth += w;
    hdrDisplayList.push_back(tab);
    tab->labelIndex = index;
    return true;
}

void TabHeader::layoutFromLeft(plat::Graphics &g)
{
    const int last = lastIndex();
    hdrRightTab = hdrLeftTab;
    while (hdrRightTab <= last && displayed(hdrRightTab, g))
        ++hdrRightTab;
    // Only a tab that did not fit turns the scan to the other side; a scan
    // that ran off the end leaves the tabs left of the anchor hidden.
    if (hdrRightTab <= last && hdrRightTab != hdrLeftTab) {
        --hdrRightTab;
        while (hdrLeftTab > 0 && displayed(hdrLeftTab - 1, g))
            --hdrLeftTab;
    }
    hdrRightTab = std::clamp(hdrRightTab, 0, last);
}

void TabHeader::layoutFromRight(plat::Graphics &g)
{
    const int last = lastIndex();
    hdrLeftTab = hdrRightTab;
    while (hdrLeftTab >= 0 && displayed(hdrLeftTab, g))
        --hdrLeftTab;
    if (hdrLeftTab >= 0 && hdrLeftTab != hdrRightTab) {
        ++hdrLeftTab;
        while (hdrRightTab < last && displayed(hdrRightTab + 1, g))
            ++hdrRightTab;
    }
    hdrLeftTab = std::clamp(hdrLeftTab, 0, last);
}

void TabHeader::recalcWidth(bool fromLeft, bool)
{
    if (tabList.empty())
        return;
    m_tabAreaWidth = 0;
    m_arrowTabs = false;
    hdrDisplayList.clear();
    hdrLeftTab = std::clamp(hdrLeftTab, 0, lastIndex());
    hdrRightTab = std::clamp(hdrRightTab, 0, lastIndex());
    withBufferGraphics([&](plat::Graphics &g) {
        if (fromLeft)
            layoutFromLeft(g);
        else
            layoutFromRight(g);
    });
    if (hdrRightTab - hdrLeftTab < lastIndex()) {
        m_tabAreaWidth += 4;
        m_arrowTabs = true;
        QWidget::resize(m_tabAreaWidth + 2 * arrowWidth() - 2, height());
    } else {
        QWidget::resize(m_tabAreaWidth, height());
    }
}

void TabHeader::recenter()
{
    move(plat::ToInt32(m_hdrpanelWidth / 2.0 - width() / 2.0), y());
}

void TabHeader::resizeMe(bool fromLeft, bool keepActive)
{
    recalcWidth(fromLeft, keepActive);
    recenter();
    if (keepActive && validIndex(hdrActiveTab)
        && (hdrActiveTab > hdrRightTab || hdrActiveTab < hdrLeftTab))
        sethdrLeftTab(hdrActiveTab);
    update();
}

void TabHeader::sethdrLeftTab(int index)
{
    hdrLeftTab = index;
    resizeMe(true, false);
}

void TabHeader::sethdrRightTab(int index)
{
    hdrRightTab = index;
    resizeMe(false, false);
}

void TabHeader::resize(int panelWidth)
{
    m_hdrpanelWidth = panelWidth;
    if (tabList.empty())
        return;
    // Scrolled to its end, the strip keeps its last tab rightmost;
    // otherwise the leftmost shown tab stays leftmost.
    if (hdrRightTab == lastIndex() && m_arrowTabs)
        resizeMe(false, true);
    else
        resizeMe(true, true);
}

void TabHeader::rotateTabs(int step, int target)
{
    if (step < 0) {
        hdrLeftTab += step;
        sethdrLeftTab(std::max(hdrLeftTab, 0));
        resizeMe(false, false);
    } else {
        hdrRightTab += step;
        sethdrRightTab(std::min(hdrRightTab, lastIndex()));
        resizeMe(true, false);
    }
    selectTab(target, true);
}

// ---- Selection and emptying ----

void TabHeader::selectTab(int index, bool)
{
    if (!tabList.empty() && !validIndex(index))
        return;
    for (const TabRef &tab : tabList) {
        if (tab->labelActive) {
            tab->deactivate();
            break;
        }
    }
    if (tabList.empty()) {
        empty();
    } else {
        hdrActiveTab = index;
        tabList.at(index)->activate();
    }
    update();
}

void TabHeader::empty()
{
    tabList.clear();
    closeHost();
}

void TabHeader::closeHost()
{
    // Deferred: the strip may be inside its own paint or mouse event, and
    // closing the window takes the strip with it.
    QPointer<QWidget> host = window();
    QTimer::singleShot(0, host, [host] {
        if (host)
            host->close();
    });
}
