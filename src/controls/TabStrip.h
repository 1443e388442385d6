#pragma once
// What the horizontal tab strip (TabHeader) and the notebook's vertical strip
// (NoteBookHeader) do alike with their tabs: the label settings a host
// gives the active tab or all tabs, measuring every tab, and the cut of a
// painted strip to its rounded shape, the shape made again only when the
// strip's geometry changes.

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

// A drawing laid over a strip's picture that depends on the strip's
// geometry only (its outline): drawn once into a transparent picture of its
// own and made again only when the geometry changes; each paint lays that
// picture over the strip's, only where it holds anything.
class Overlay {
public:
    // Lays the drawing over what painter paints on, at (0, 0). make()
    // draws it, into a transparent picture of size, for the geometry that
    // key describes; it runs only when key or size differs from the last.
    void draw(QPainter &painter, const std::vector<int> &key, QSize size,
              const std::function<void(plat::Graphics &)> &make);

private:
    std::vector<int> m_key;
    QImage m_picture;
    // The parts of the picture that hold anything, together all of it, and
    // whether each holds only opaque pixels.
    struct Part {
        QRect rect;
        bool opaque;
    };
    std::vector<Part> m_parts;
};

} // namespace TabStrip
