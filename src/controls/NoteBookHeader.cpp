// The strip's tab list and selection: adding, inserting, removing, emptying,
// selecting, renaming, and the settings a host gives its tabs.

#include "controls/NoteBookHeader.h"

#include "controls/TabAccess.h"
#include "controls/TabStrip.h"

#include "platform/text/Text.h"
#include "platform/ui/Access.h"
#include "platform/ui/Graphics.h"

#include <QPainter>

// Keeps the ordered tab list and one working index, hdrActiveTab, on which styling, colouring and
// content updates act. Adding or inserting puts a tab in the list, points the index at it, then
// styles it, brings it into view and selects it. Selecting deactivates the tab whose flag is set
// and activates the chosen one. When a removal empties the list, or a selection finds it empty, a
// generic tab is put in. A tab takes the strip's settings (size, close box, spiral, edit field) as
// it is styled, so a host sets them first.
NoteBookHeader::NoteBookHeader(QWidget *parent) : QWidget(parent)
{
    plat::nameControl(this, QStringLiteral("NBHeader"), QStringLiteral("Tabs"));
    tabaccess::expose(this);
    setMouseTracking(true);
    // A secondary press opens the tab menu itself; the container's own
    // menu is for presses on the page.
    setContextMenuPolicy(Qt::PreventContextMenu);
    initHeader();
}

void NoteBookHeader::initHeader()
{
    resetDrawBuffer(1, 1);
    hdrLabelColor = QColor(0x3C, 0x7E, 0xEC);
    hdrArrowColor = hdrLabelColor;
    initArrows();
}

void NoteBookHeader::loadKeyCodes() { rawKeyCode = kLetterKeyCodes; }

// The text size plus 1.3 times itself for spacing: size 12 gives 12 + 15.6 = 27.6 before the
// conversion to a whole number.
int NoteBookHeader::oneLineHeight() const
{
    const double s = hdrLabelSize;
    return plat::ToInt32(s + 1.3 * s);
}

NoteBookHeader::TabPtr NoteBookHeader::makeTab(const TabArgs &args)
{
    return std::make_shared<NoteTab>(args.label, args.id, args.content);
}

// Works on the tab at hdrActiveTab and does nothing when that index is outside the list, so
// callers point the index at the tab first.
void NoteBookHeader::setLabelStyle(const QString &font, bool bold, bool italic, bool underline,
                                   const QString &hotKey)
{
    if (!validIndex(hdrActiveTab))
        return;
    NoteTab &t = *tabList[hdrActiveTab];
    TabStrip::applyLabelStyle(t,
        {font, bold, italic, underline, hdrLabelSize, hdrClose, hdrLabelColor, hdrCountry, hdrMkt});
    t.labelTruncate = hdrTruncate;
    const double s = hdrLabelSize;
    t.labelHeight = t.twoLines() ? plat::ToInt32(2 * (s + 1.3 * s)) : oneLineHeight();
    if (hotKey.isEmpty()) {
        t.labelHotKey.reset();
    } else {
        // Matches a single letter in either case. Any other non-empty text leaves the tab's hot
        // key as it was. The codes are zeros until loadKeyCodes has run.
        for (int i = 0; i < 26; ++i)
            if (hotKey.compare(QString(QChar(u'A' + i)), Qt::CaseInsensitive) == 0) {
                t.labelHotKey = rawKeyCode[i];
                break;
            }
    }
    t.labelSpiral = hdrSpiral;
    t.labelEditField = hdrEditfield;
    t.labelSavedNote = hdrEditfield;
}

// Styles the tab just placed at hdrActiveTab, brings it into view and
// selects it; its own colours only when they are not the default pair.
void NoteBookHeader::showNewTab(const TabArgs &args)
{
    setLabelStyle(args.font, args.bold, args.italic, args.underline, args.hotKey);
    // This pair repeats the defaults in TabArgs; the two places must change together, or tabs made
    // with the defaults would be recoloured here.
    if (args.activeColor != QColor(0xFF, 0xF7, 0x2A) || args.inactiveColor != QColor(Qt::black))
        setLabelColor(args.activeColor, args.inactiveColor);
    recalcFocus(args.label, hdrActiveTab);
    selectTab(hdrActiveTab);
}

void NoteBookHeader::add(const TabArgs &args)
{
    tabList.append(makeTab(args));
    hdrActiveTab = lastIndex();
    showNewTab(args);
}

// The new tab goes right after the active one: with index 1 of four tabs it lands at 2. An index
// of -1, no tab active, puts it at the front; an active last tab, or an empty list, means
// appending.
void NoteBookHeader::insert(const TabArgs &args)
{
    int p = hdrActiveTab + 1;
    if (p > lastIndex()) {
        tabList.append(makeTab(args));
        p = lastIndex();
    } else {
        tabList.insert(std::max(0, p), makeTab(args));
        p = std::max(0, p);
    }
    hdrActiveTab = p;
    showNewTab(args);
}

// Moves hdrActiveTab without activating the tab or bringing it into view, so a series can be added
// cheaply. The caller ends with selectTab, which still finds the tab being left by its flag.
void NoteBookHeader::addBulk(const TabArgs &args)
{
    tabList.append(makeTab(args));
    hdrActiveTab = lastIndex();
    setLabelStyle(args.font, args.bold, args.italic, args.underline, args.hotKey);
}

void NoteBookHeader::setLabelColor(const QColor &active, const QColor &inactive)
{
    TabStrip::setLabelColor(tabList, hdrActiveTab, active, inactive);
}

void NoteBookHeader::updateContents(const QVariant &content)
{
    TabStrip::updateContents(tabList, hdrActiveTab, content);
}

void NoteBookHeader::setLabelSize(int size)
{
    const int height = plat::ToInt32(size + 1.3 * size);
    for (const TabPtr &t : tabList) {
        t->labelSize = size;
        t->labelHeight = t->twoLines() ? 2 * height : height;
    }
    // Stored before recalcFocus, so that oneLineHeight already answers for the new size during the
    // refit.
    hdrLabelSize = size;
    if (validIndex(hdrActiveTab))
        recalcFocus(tabList[hdrActiveTab]->label, hdrActiveTab);
    emit layoutChanged();
}

void NoteBookHeader::setSelectedColor(const QColor &colour)
{
    hdrArrowColor = colour;
    hdrLabelColor = colour;
    initArrows();
    TabStrip::setSelectedBackground(tabList, colour);
}

void NoteBookHeader::editTabLabel(const QString &label, int index)
{
    if (!validIndex(index))
        return;
    tabList[index]->label = label;
    recalcFocus(label, index);
    emit layoutChanged();
}

void NoteBookHeader::sethdrTopTab(int index)
{
    hdrTopTab = index;
    resizeMe(true, false);
}

void NoteBookHeader::sethdrBottomTab(int index)
{
    hdrBottomTab = index;
    resizeMe(false, false);
}

// Choosing the tab already active deactivates and activates it again. An index outside a filled
// list changes nothing.
void NoteBookHeader::selectTab(int index)
{
    if (tabList.isEmpty()) {
        empty();
        return;
    }
    if (!validIndex(index))
        return;
    // The tab being left is found by its flag, so a host may point
    // hdrActiveTab elsewhere before calling.
    for (const TabPtr &t : tabList)
        if (t->labelActive) {
            t->deactivate();
            break;
        }
    // Set before activate, so whatever the tab's activation runs reads the new index.
    hdrActiveTab = index;
    tabList[index]->activate();
    update();
}

void NoteBookHeader::empty()
{
    tabList.clear();
    hdrDisplayList.clear();
    {
        // The inner block ends the painter before add and resizeMe run, so the buffer is no longer
        // being painted on when the layout starts.
        QPainter painter(&offScreenBuffer);
        plat::Graphics g(painter, offScreenBuffer.width(), offScreenBuffer.height());
        const int width = plat::ToInt32(g.StringWidth(QStringLiteral("GenericTab #1")) + 10.0);
        move(x(), 0);
        QWidget::resize(width, height());
    }
    TabArgs generic;
    generic.label = QStringLiteral("GenericTab #1");
    generic.font = QStringLiteral("Helvetica");
    generic.hotKey = QStringLiteral("G");
    hdrTopTab = hdrBottomTab = 0;
    add(generic);
    resizeMe(true, false);
    selectTab(0);
}

// An index of -1 means the active tab. Nothing is removed while hdrActiveTab itself is invalid,
// even for a valid index.
void NoteBookHeader::remove(int index)
{
    if (tabList.isEmpty() || (index != -1 && !validIndex(index)) || !validIndex(hdrActiveTab))
        return;
    const int L = lastIndex();
    // The tab to select afterwards, as an index into the shortened list: with tab 3 active,
    // removing tab 1 makes it 2, the same tab one place up. Removing active tab 3 by its index
    // also gives 2, the tab before it.
    int a = hdrActiveTab;
    if (index != -1) {
        if (index != hdrActiveTab) {
            if (index < hdrActiveTab)
                a = a - 1;
            hdrActiveTab = index;
        } else {
            a = index > 0 ? index - 1 : 0;
        }
    }
    tabList[hdrActiveTab]->deactivate();
    tabList.removeAt(hdrActiveTab);
    if (tabList.isEmpty()) {
        empty();
        return;
    }
    const int last = lastIndex();
    // The view was scrolled to the list's end, so it stays there: with eight tabs L is 7, and the
    // bottom becomes 6, the new last index.
    if (hdrBottomTab == L && arrowTabs) {
        hdrBottomTab = std::min(hdrBottomTab - 1, last);
        recalcFocus(tabList[hdrBottomTab]->label, hdrBottomTab);
        hdrActiveTab = hdrBottomTab;
    } else {
        resizeMe(true, false);
        if (hdrBottomTab < hdrActiveTab)
            hdrActiveTab = hdrBottomTab;
    }
    // A layout skipped after a click leaves the old range: keep every index
    // inside the shortened list.
    hdrTopTab = std::clamp(hdrTopTab, 0, last);
    // Clamped after hdrTopTab, which is its lower bound here; std::clamp needs that bound to be no
    // greater than the upper one.
    hdrBottomTab = std::clamp(hdrBottomTab, hdrTopTab, last);
    hdrActiveTab = std::clamp(hdrActiveTab, 0, last);
    a = std::clamp(a, 0, last);
    // With -1 the selection starts from the removed tab's place, where the next tab has moved up,
    // unless the steps above moved the index to the bottom tab.
    if (index == -1)
        selectTab(hdrActiveTab);
    else if (index <= hdrBottomTab)
        selectTab(a);
    else
        selectTab(hdrActiveTab);
    emit layoutChanged();
}
