#pragma once
// What a NotePad tab asks of the window that shows its page: the NotePad
// implements this. A tab finds it as the window named "NotePadWin"; in a
// window that does not implement it the tab only puts its note back into
// the editor.

class NoteTab;

class NoteHost {
public:
    virtual ~NoteHost() = default;
    // The page of a tab just made active: title, icons, flag, the note
    // (NoteTab::showNote), the save button; then the window is shown.
    virtual void activateNote(NoteTab &tab) = 0;
};
