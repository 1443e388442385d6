#pragma once
// The tab menu: a pop-up menu of tab labels at the pointer, every tab but
// the selected one. Serves the horizontal strip, its container, the table
// window and the notebook.

#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace TabMenu {

// Shows the labels but the one at `selected` and waits for a choice: the
// chosen label's index in `labels`, or none when the menu is dismissed or
// would be empty. A "&" in a label shows as written. The menu runs a
// nested event loop, so callers must check their state again afterwards.
// The menu opens at `at`, or at the pointer.
std::optional<int> choose(const QStringList &labels, int selected, QWidget *parent,
    std::optional<QPoint> at = std::nullopt);

// A strip's tab menu over its list of tabs (shared pointers to tabs with a
// `label`): the chosen tab itself, or none when the menu is dismissed, the
// strip went away while it was open, or the chosen tab has left the list.
template <class List>
typename List::value_type chooseTab(const List &tabs, int selected, QWidget *strip,
    std::optional<QPoint> at = std::nullopt)
{
    QPointer<QWidget> alive(strip);
    const List offered = tabs;
    QStringList labels;
    for (const auto &tab : offered)
        labels << tab->label;
    const std::optional<int> k = choose(labels, selected, strip, at);
    if (!alive || !k)
        return {};
    const auto chosen = offered.at(*k);
    return std::find(tabs.begin(), tabs.end(), chosen) != tabs.end() ? chosen : nullptr;
}

} // namespace TabMenu
