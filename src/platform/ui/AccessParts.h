#pragma once
// For a widget that paints controls of its own and is no canvas (a tab
// strip): the parts it paints, as they stand now. Given once, when the
// widget is made. The widget reads as a list of its parts (as page tabs
// when `tabs` is set, the checked part the selected tab), each pressed
// where it lies, at its centre.

#include "platform/ui/Access.h"

#include <functional>
#include <vector>

namespace plat {

void setAccessParts(QWidget *owner, std::function<std::vector<AccessPart>()> parts, bool tabs);

} // namespace plat
