#pragma once
// One tab of the horizontal tab strip (TabHeader): its label and the label's
// style, the key and payload of the page it stands for, and the two extras
// it may show, a hook icon left of the label and a close box right of it.
// A tab measures and draws itself; the strip lays tabs out by the widths
// getMinWidth leaves in labelMinWidth.

#include "controls/TabLabel.h"
#include "controls/TabStrip.h"

class Tab : public TabLabel {
public:
    Tab(const QString &label, const QVariant &id, const QVariant &content);

    bool labelHookHilite = false;
    bool labelHook = false;
    int labelHookChoice = 0; // 0 star, 1 note, 2 page, anything else none
    QString labelYear;
    QString labelNote;
    int labelListIndex = 0;
    int labelScroll = 0;

    // The tab's width, also stored in labelMinWidth. Leaves g's text style
    // set to the tab's; pads a label of two characters or fewer with a
    // blank at each end, for good.
    int getMinWidth(plat::Graphics &g);
    // Draws the tab from x rightwards, labelMinWidth wide, over the whole
    // height of g but its bottom row. Changes no property but labelLeftEdge.
    void draw(plat::Graphics &g, int x, int baseline, bool separator, bool first, bool last);
    // The strip calls these on the tab it leaves and on the tab it selects.
    void deactivate();
    void activate();

private:
    void drawLabel(plat::Graphics &g, int x, int baseline, bool first);
    void drawCloseBox(plat::Graphics &g, bool bold);
    // The hook icon at labelLeftEdge, and its drawing with its left edge at left.
    void drawHookIcon(plat::Graphics &g);
    void drawHook(plat::Graphics &g, int left) const;
    static void drawStar(plat::Graphics &g, const QColor &color, int left);
    static void drawNote(plat::Graphics &g, const QColor &paper, const QColor &ink, const QColor &accent, int left);
    static void drawPage(plat::Graphics &g, const QColor &paper, const QColor &ink, int left);

    TabStrip::Overlay m_hookIcon;
};
