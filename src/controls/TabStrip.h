#pragma once
// What the horizontal tab strip (TabHeader) and the notebook's vertical strip
// (NoteBookHeader) do alike with their tabs: the label settings a host
// gives the active tab or all tabs, measuring every tab, and the cut of a
// painted strip to its rounded shape, the shape made again only when the
// strip's geometry changes; and a drawing kept as a picture between paints
// (the horizontal strip's outline, a tab's hook icon).

#include "controls/TabLabel.h"

#include <QImage>
#include <QRect>
#include <functional>
#include <vector>

class QPainter;

namespace plat {
class Graphics;
}

namespace TabStrip {

// The tab at index, or none when the index is outside the list.
template <class List> TabLabel *tabAt(const List &tabs, int index)
{
    return index >= 0 && index < int(tabs.size()) ? &*tabs.at(index) : nullptr;
}

// The active tab's label colours, selected and not.
template <class List> void setLabelColor(const List &tabs, int active, const QColor &on, const QColor &off)
{
    if (TabLabel *tab = tabAt(tabs, active)) {
        tab->labelActiveColor = on;
        tab->labelInactiveColor = off;
    }
}

// The active tab's page payload.
template <class List> void updateContents(const List &tabs, int active, const QVariant &content)
{
    if (TabLabel *tab = tabAt(tabs, active))
        tab->labelContent = content;
}

// Every tab's background while selected.
template <class List> void setSelectedBackground(const List &tabs, const QColor &colour)
{
    for (const auto &tab : tabs)
        tab->labelSelectedBackgroundColor = colour;
}

// The text style and the strip-wide settings both strips give the tab they
// style: its font, the strip's label size, close boxes, selected colour,
// and the pending market and country of the page it stands for.
struct LabelStyle {
    QString font;
    bool bold = false, italic = false, underline = false;
    int size = 0;
    bool close = false;
    QColor selectedColor;
    int country = 0;
    QString market;
};
void applyLabelStyle(TabLabel &tab, const LabelStyle &style);

// Every tab measured anew in g (its labelMinWidth stored): the widest.
template <class List> int widest(const List &tabs, plat::Graphics &g)
{
    int most = 0;
    for (const auto &tab : tabs)
        most = std::max(most, tab->getMinWidth(g));
    return most;
}

// Keeps of the picture only what the mask covers: the mask's opacity
// becomes the picture's.
void cutToShape(QImage &picture, const QImage &mask);

// A strip's shape as an alpha mask, kept while the geometry it was made for
// stays the same.
class ShapeMask {
public:
    // Cuts picture to the shape: the mask's opacity becomes the picture's.
    // make() draws the shape for the geometry that key describes (anything
    // opaque is kept); it runs only when key differs from the last one.
    void cut(QImage &picture, const std::vector<int> &key, const std::function<QImage()> &make);

private:
    std::vector<int> m_key;
    QImage m_mask;
    // The run of columns the mask keeps whole, which the cut leaves alone:
    // most of a long strip.
    int m_opaqueFrom = 0, m_opaqueTo = 0;
};

// A drawing that stays the same from paint to paint (the strip's outline, a
// tab's hook icon), kept as a picture: drawn once, with the painter calls
// that would draw it in place, into a transparent picture at the device's
// pixel ratio, and laid where it belongs in one draw, one picture pixel to
// one device pixel. Opaque pixels come out as drawing there gives them;
// smoothed ones are blended twice (into the picture, then onto the device),
// which may leave a channel one step apart.
class Overlay {
public:
    // Lays the drawing over what painter paints on, its top left corner at
    // `at` (the painter may at most move its origin, to a place in whole
    // device pixels). make() draws it into a picture of size; key holds
    // every other value make() reads. The picture is made again when key,
    // size or the device's pixel ratio differ from the last.
    void draw(QPainter &painter, QPoint at, const std::vector<int> &key, QSize size,
              const std::function<void(plat::Graphics &)> &make);

private:
    std::vector<int> m_key;
    // The size asked for: at a fractional pixel ratio the picture's own
    // size, in whole device pixels, may not give it back.
    QSize m_size;
    QImage m_picture;
};

} // namespace TabStrip
