#pragma once
// For a widget that paints controls of its own and is no canvas (a tab
// strip): the parts it paints, as they stand now. Given once, when the
// widget is made. The widget reads as a list of its parts, each pressed
// where it lies, at its centre (or through its own press). With `tabs` set
// it is a list of page tabs: the parts that check (0 or 1) are the tabs,
// the one checked the selected tab, and the plain parts are buttons (the
// strip's scroll arrows).

#include "platform/ui/Access.h"

#include <functional>
#include <vector>

namespace plat {

void setAccessParts(QWidget *owner, std::function<std::vector<AccessPart>()> parts, bool tabs);

} // namespace plat
