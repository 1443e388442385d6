/*
 * Frames a tab strip and decides whether a request for a tab opens a new one or returns to one
 * already there. The frame is painted on an inner widget through an event filter, which also
 * recentres the strip on the frame's top edge when its height changes. Adding and inserting first
 * search the strip's list for a match if duplicates are being checked, and otherwise hand over to
 * the strip. Closing the last tab closes the window instead.
 */
#include "controls/TabPanelContainer.h"

#include "controls/TableHost.h"
#include "platform/text/Text.h"
#include "platform/ui/Access.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Listbox.h"

#include <QContextMenuEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>

namespace {
// The frame's top edge; the strip is centred on it.
constexpr int kFrameTop = 24;
} // namespace

TabPanelContainer::TabPanelContainer(QWidget *parent) : QWidget(parent)
{
    QWidget::resize(300, 300);
    Display = plat::nameControl(new QWidget(this), QStringLiteral("Display"), QString());
    Display->setGeometry(0, 0, 300, 300);
    Display->installEventFilter(this);
    Header = plat::nameControl(new TabHeader(Display), QStringLiteral("Header"), QStringLiteral("Tabs"));
    Header->setGeometry(16, 15, 100, 24);
    Header->hdrActiveTab = -1; // no tab selected yet
    Header->hdrLabelDuplicate = true;
    Header->hdrLabelSize = 12;
    Header->installEventFilter(this);
    placeHeader();
}

// Null when the top-level window is not a TableHost, so callers must test the result.
TableHost *TabPanelContainer::host() const { return dynamic_cast<TableHost *>(window()); }

bool TabPanelContainer::eventFilter(QObject *watched, QEvent *event)
{
    // Painting on Display from here works because the filter runs while Display's paint event is
    // being delivered. The event is then passed on, not consumed.
    if (watched == Display && event->type() == QEvent::Paint)
        Display_Paint();
    else if (watched == Header && event->type() == QEvent::Resize)
        placeHeader(); // a new label size changes the strip's height
    return QWidget::eventFilter(watched, event);
}

void TabPanelContainer::placeHeader()
{
    // A strip 24 high goes to 24 - 12 = 12, so its middle lies on the frame line. This only moves
    // the strip, so it does not set off the resize branch of the filter again.
    Header->move(Header->x(), plat::ToInt32(kFrameTop - Header->height() / 2.0));
}

void TabPanelContainer::Display_Paint()
{
    QPainter painter(Display);
    plat::Graphics g(painter, Display->width(), Display->height());
    g.setForeColor(QColor(QRgb(0x000000)));
    g.setPenWidth(2);
    g.DrawRoundRect(0, kFrameTop, g.Width(), g.Height() - kFrameTop, 12, 12);
    // Keeps every tab's measured width current; the value is not needed.
    Header->hdrWidth();
}

void TabPanelContainer::resizeEvent(QResizeEvent *)
{
    Display->setGeometry(rect());
    placeHeader();
    Header->resize(width());
}

void TabPanelContainer::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    // The menu runs a nested event loop in which the strip may be destroyed; the guard is tested
    // before the strip is used. The index is looked up only afterwards, as tabs may have shifted.
    QPointer<TabHeader> strip(Header);
    const TabHeader::TabRef chosen = Header->chooseFromTabMenu();
    if (strip && chosen)
        strip->moveToTab(strip->indexOf(chosen), chosen->label);
}

// Gives the index of the first matching tab, or -1. Ids decide only when both sides have one; if
// either is empty, trimmed labels are compared without regard to case.
int TabPanelContainer::openTab(const QString &label, const QVariant &id) const
{
    // An equity's tab is known by its id; two equities whose names share a
    // first word get a tab each. Tabs without an id are known by label.
    const QString wanted = id.toString();
    for (int i = 0; i < int(Header->tabList.size()); ++i) {
        const Tab &tab = *Header->tabList.at(i);
        const QString tabID = tab.labelID.toString();
        const bool same = (!wanted.isEmpty() && !tabID.isEmpty())
            ? tabID == wanted
            : plat::Trim(tab.label).compare(plat::Trim(label), Qt::CaseInsensitive) == 0;
        if (same)
            return i;
    }
    return -1;
}

void TabPanelContainer::addHdrTab(const QString &label, const QVariant &id, const QVariant &content,
    const QString &font, bool bold, bool italic, bool underline, bool hook, int hookChoice,
    const QColor &activeColor, const QColor &inactiveColor)
{
    QString name = label;
    if (Header->hdrLabelDuplicate) {
        // Cuts the label to its first word: in "Alpha Beta" the blank is at position 6, so five
        // characters remain. The shortened name serves both for the search and as the new tab's
        // label.
        const int blank = plat::InStrB(name, QStringLiteral(" "));
        if (blank > 0)
            name = plat::Trim(name.left(blank - 1));
        const int i = openTab(name, id);
        if (i >= 0) {
            const TabHeader::TabRef tab = Header->tabList.at(i);
            const auto &shown = Header->hdrDisplayList;
            // The shown range is recomputed only if the tab is out of view, so choosing a visible
            // tab does not make the strip jump.
            if (std::find(shown.begin(), shown.end(), tab) == shown.end())
                Header->recalcFocus(tab->label, i);
            Header->selectTab(i, false);
            if (TableHost *table = host()) {
                table->FillBoxETP(id.toString(), Header->hdrYear, Header->hdrCountry);
                // Selects the last row; an empty list gives -1.
                if (plat::Listbox *alb = table->alb())
                    alb->setListIndex(alb->ListCount() - 1);
            }
            return;
        }
    }
    Header->add(name, id, content, font, bold, italic, underline, hook, hookChoice, activeColor,
        inactiveColor);
}

// Unlike addHdrTab, this searches with the whole label and keeps it uncut for the new tab, and it
// recomputes the shown range even if the tab found is already visible.
void TabPanelContainer::insertHdrTab(const QString &label, const QVariant &id, const QVariant &content,
    const QString &font, bool bold, bool italic, bool underline, bool hook, int hookChoice,
    const QColor &activeColor, const QColor &inactiveColor)
{
    if (Header->hdrLabelDuplicate) {
        const int i = openTab(label, id);
        if (i >= 0) {
            Header->recalcFocus(Header->tabList.at(i)->label, i);
            Header->selectTab(i, true);
            return;
        }
    }
    Header->insert(label, id, content, font, bold, italic, underline, hook, hookChoice, activeColor,
        inactiveColor);
}

void TabPanelContainer::removeHdrTab()
{
    // The argument -1 stands for the selected tab.
    if (Header->tabList.size() > 1)
        Header->remove(-1);
    else
        window()->close(); // the strip keeps its tab and goes with the window
}
