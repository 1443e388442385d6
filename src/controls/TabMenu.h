#pragma once
// The tab menu: a pop-up menu of tab labels at the pointer, every tab but
// the selected one. Serves the horizontal strip, its container, the table
// window and the notebook.

#include <QStringList>
#include <optional>

class QWidget;

namespace TabMenu {

// Shows the labels but the one at `selected` and waits for a choice: the
// chosen label's index in `labels`, or none when the menu is dismissed or
// would be empty. A "&" in a label shows as written. The menu runs a
// nested event loop, so callers must check their state again afterwards.
std::optional<int> choose(const QStringList &labels, int selected, QWidget *parent);

} // namespace TabMenu
