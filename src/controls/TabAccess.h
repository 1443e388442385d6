#pragma once
// The two tab strips as assistive technology sees them: a list of page tabs
// named by their labels, the active one selected, each selected by a press
// where it is drawn. Only the shown tabs are listed, as only they can be
// pressed.

class NoteBookHeader;
class TabHeader;

namespace tabaccess {

void expose(TabHeader *strip);
void expose(NoteBookHeader *strip);

} // namespace tabaccess
