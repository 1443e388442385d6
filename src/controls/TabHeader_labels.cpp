// The strip's label settings: the style and colours of the tab being added,
// the label size of all tabs (and with it the strip's height), close boxes,
// the selected colour, and bringing one tab into view.

#include "controls/TabHeader.h"

#include "platform/text/Text.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Screens.h"

#include <QPainter>

namespace {

// The table window and the strip share this test of a small screen.
bool smallScreen(int index)
{
    const QRect available = plat::ScreenAvailableRect(index);
    return available.width() < 1200 || available.height() < 900;
}

} // namespace

void TabHeader::setLabelColor(const QColor &activeColor, const QColor &inactiveColor)
{
    TabStrip::setLabelColor(tabList, hdrActiveTab, activeColor, inactiveColor);
}

void TabHeader::setLabelStyle(const QString &font, bool bold, bool italic, bool underline, bool hook,
    int hookChoice)
{
    if (!validIndex(hdrActiveTab))
        return;
    Tab &tab = *tabList.at(hdrActiveTab);
    tab.labelHook = hook;
    tab.labelHookChoice = hookChoice;
    // Only the two sizes of the table window follow the screen; a size set
    // on purpose stays.
    if (plat::ScreenCount() > 0) {
        const bool small = smallScreen(screenIndex());
        if (small && hdrLabelSize == 12) {
            hdrLabelSize = 11;
            initArrows();
        } else if (!small && hdrLabelSize == 11) {
            hdrLabelSize = 12;
            initArrows();
        }
    }
    TabStrip::applyLabelStyle(tab,
        {font, bold, italic, underline, hdrLabelSize, hdrClose, hdrLabelColor, hdrCountry, hdrMkt});
    tab.labelYear = hdrYear;
    tab.labelNote = hdrNote;
}

void TabHeader::updateContents(const QVariant &content)
{
    TabStrip::updateContents(tabList, hdrActiveTab, content);
}

void TabHeader::setLabelSize(int size)
{
    for (const TabRef &tab : tabList) {
        tab->labelSize = size;
        QWidget::resize(width(), plat::ToInt32(size + size * 1.3));
    }
    hdrLabelSize = size;
    initArrows();
    if (validIndex(hdrActiveTab))
        recalcFocus(tabList.at(hdrActiveTab)->label, hdrActiveTab);
    recenter();
}

void TabHeader::setLabelClose(bool close)
{
    hdrClose = close;
    for (const TabRef &tab : tabList)
        tab->labelClose = close;
    if (!validIndex(hdrActiveTab))
        return;
    recalcFocus(tabList.at(hdrActiveTab)->label, hdrActiveTab);
    selectTab(hdrActiveTab, true);
}

void TabHeader::setSelectedColor(const QColor &color)
{
    m_hdrArrowColor = color;
    hdrLabelColor = color;
    initArrows();
    TabStrip::setSelectedBackground(tabList, color);
}

void TabHeader::recalcFocus(const QString &label, int index)
{
    if (!validIndex(index))
        return;
    int max = hdrMaxWidth();
    // An estimate only, made at the focused tab's size in the default
    // family: it chooses where the exact layout starts.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    plat::Graphics g(painter, 1, 1);
    g.setTextSize(tabList.at(index)->labelSize);
    const int b = g.StringWidth(QString(12, QLatin1Char(' ')));
    const int four = g.StringWidth(QString(4, QLatin1Char(' ')));
    auto padFor = [&](const Tab &tab, int pad) {
        if (tab.labelClose)
            pad += b;
        if (tab.labelHook)
            pad = pad + b + four;
        return pad;
    };
    int pad = padFor(*tabList.at(index), b);
    if (m_arrowTabs)
        max -= 2 * arrowWidth();
    if (g.StringWidth(label) + pad >= max)
        return;

    // Walk left down to tab 0, then right of the focused tab.
    int i = index;
    QString text = label;
    while (g.StringWidth(text) + pad <= max) {
        if (i - 1 < 0 || i > index) {
            if (i - 1 < 0)
                i = index;
            ++i;
        } else {
            --i;
        }
        if (i > lastIndex())
            break;
        text += tabList.at(i)->label;
        pad = padFor(*tabList.at(i), pad + b);
    }
    painter.end();
    sethdrLeftTab(i > index ? index : i + 1);
    resizeMe(false, false);
}
