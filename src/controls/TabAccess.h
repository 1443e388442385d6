#pragma once
// The two tab strips as assistive technology sees them: a list of page tabs
// named by their labels, the active one selected, followed by the scroll
// arrows while they show. Every tab is listed, also those scrolled out of
// view (read as off screen): a shown tab is pressed where it is drawn, as a
// click selects it; one out of view is chosen as the tab menu chooses it
// and brought into view. An arrow is pressed where it is drawn and cannot
// be used when its end of the list is shown.

class NoteBookHeader;
class TabHeader;

namespace tabaccess {

void expose(TabHeader *strip);
void expose(NoteBookHeader *strip);

} // namespace tabaccess
