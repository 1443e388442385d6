#pragma once
// What a NotePad tab asks of the window that shows its page: the NotePad
// implements this, and is known to the notebook controls while it exists
// (a host registers itself as it is made and leaves as it goes). Without a
// host a tab keeps and shows no note.

class NoteBookContainer;
class NoteTab;
class QWidget;

class NoteHost {
public:
    // The NotePad while it exists, else nullptr; asking never makes one.
    static NoteHost *current();

    // The page of a tab just made active: title, icons, flag, the note
    // (NoteTab::showNote), the save button; then the window is shown.
    virtual void activateNote(NoteTab &tab) = 0;
    // The note editor a tab keeps its text and cursor line in: a plain or
    // a rich text area.
    virtual QWidget *noteEditor() const = 0;
    // The notebook of the notes.
    virtual NoteBookContainer *noteBook() const = 0;
    // Closes the window after the current event, never inside it.
    virtual void closeLater() = 0;

protected:
    NoteHost();
    virtual ~NoteHost();
    NoteHost(const NoteHost &) = delete;
    NoteHost &operator=(const NoteHost &) = delete;
};
