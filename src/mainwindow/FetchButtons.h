#pragma once
// The fetch panel's seven painted buttons: where each picture stands in the
// two layouts, its caption, the open rectangles its clicks and hover hit,
// the caption a click draws while it is held, and its help tag. The paint,
// the click and the hover all read this one table, so what is drawn is what
// is hit.

#include <QPoint>
#include <QRect>
#include <QString>

namespace fetchbuttons {

enum Id { AutoFetch, FetchHistory, AllEquities, Canadian, American, Australian, British, Count };

// An open rectangle: a point hits when left < x < right and top < y < bottom,
// so a point on a border line is outside.
struct Open {
    int left, top, right, bottom;
    bool contains(int x, int y) const { return left < x && x < right && top < y && y < bottom; }
};

struct Button {
    int picture;         // element of globalStuff::buttonpic
    QPoint withCaptions; // picture origin in the caption layout
    QPoint iconsOnly;    // and in the icon-only layout
    const char *line1;
    const char *line2;
    int captionX;        // the painted captions' left edge and baselines
    int base1, base2;
    Open hitCaptions;    // clicks and hover, caption layout
    Open hitIcons;       // clicks, icon-only layout
    Open hoverIcons;     // hover, icon-only layout
    // The caption a click draws: box top, baselines, box left while pressed.
    int pressTop, pressY1, pressY2, pressLeft;
    int group;           // market group of SelectEquities; 0 for the left column
};

const Button &at(int id);
bool isMarket(int id);
bool captionLayout();
// The caption box width of a pressed button: 45 for the left column, for
// the market buttons 58, or 45 on a compact screen (the Australian 50).
int pressWidth(int id, bool small);
// The button whose click area holds the point in the current layout; the
// market buttons count only while the flags are shown. -1: none.
int hitAt(int x, int y);
// The same with the hover areas.
int hoverAt(int x, int y);
// The help tag of a button in the current layout.
QString helpTag(int id);

} // namespace fetchbuttons
