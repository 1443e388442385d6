#pragma once
// The Graphs menu's chart list, over the shared menus: the item array
// AddThis, whose item 0 is the heading "      Opened Graphs" and item 1 the
// separator, one item per open chart window after them, and "Close All
// Graphs" (grClose). An item keeps its index for life; a new item takes the
// next index, never a freed one. Choosing a chart item runs the command
// bound to "AddThis", which brings its window forward.

#include <QString>
#include <QStringList>

class QAction;
class QMenu;

class GraphsMenu {
public:
    static GraphsMenu &instance();

    QMenu *menu() const;
    QAction *grClose() const;

    // A new chart item at the end of the array; its index.
    int newItem();
    // The chart item of that index, nullptr when it is closed or never was
    // (the heading and the separator are not chart items).
    QAction *item(int index) const;
    // Removes the chart item from the menu.
    void closeItem(int index);
    // The chart items' texts, in index order.
    QStringList itemTexts() const;
    // The heading, the separator and grClose show while a chart item is
    // listed in activeindex.
    bool headingShown() const;

    // The chart part of the menu refresh: after a batch close every chart
    // item goes; otherwise the item a closing chart window handed back in
    // Removemenu. Then the heading, separator and grClose follow the
    // registry.
    static void Refresh();
    // The heading, separator and grClose alone.
    void updateHeading();

    // Tests: back to the heading and the separator alone, numbering anew.
    void reset();

private:
    GraphsMenu() = default;
};
