#pragma once
// One tab of the horizontal tab strip (TabHeader): its label and the label's
// style, the key and payload of the page it stands for, and the two extras
// it may show, a hook icon left of the label and a close box right of it.
// A tab measures and draws itself; the strip lays tabs out by the widths
// getMinWidth leaves in labelMinWidth.

#include <QColor>
#include <QString>
#include <QVariant>

namespace plat {
class Graphics;
}

class Tab {
public:
    Tab(const QString &label, const QVariant &id, const QVariant &content);

    QString label;
    bool labelActive = false;
    QVariant labelContent;
    int labelMinWidth = 0;
    QColor labelBackgroundColor() const;
    QColor labelColor() const;
    QString labelFont = QStringLiteral("System");
    int labelSize = 0;
    bool labelItalics = false;
    bool labelBold = false;
    bool labelUnderline = false;
    QColor labelActiveColor = QColor(QRgb(0xFFF72A));
    QColor labelInactiveColor = QColor(QRgb(0x000000));
    bool labelClose = false;
    bool labelCloseHilite = false;
    bool labelHookHilite = false;
    QColor labelSelectedBackgroundColor = QColor(QRgb(0x3C7EEC));
    bool labelHook = false;
    int labelLeftEdge = 0;
    QColor labelBackgroundDefaultColor = QColor(QRgb(0xFFFFFF));
    QVariant labelID;
    int labelIndex = -1;
    int labelHookChoice = 0; // 0 star, 1 note, 2 page, anything else none
    QString labelYear;
    int labelCnty = 0;
    QString labelMkt;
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
    void drawCloseBox(plat::Graphics &g);
    void drawStar(plat::Graphics &g, const QColor &color, bool first);
    void drawNote(plat::Graphics &g, const QColor &paper, const QColor &ink, const QColor &accent);
    void drawPage(plat::Graphics &g, const QColor &paper, const QColor &ink, bool first);
};
