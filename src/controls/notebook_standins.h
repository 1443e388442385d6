#pragma once
// What the notebook controls need of their two host windows, the NotePad and
// the preferences window, until those windows are built. Windows are found
// among the application's top-level windows by their object names
// ("NotePadWin", "PrefWindow"); looking never creates a window.

#include <QString>

class QWidget;
class NoteBookContainer;

namespace notebook_hosts {

QWidget *NotePadWindow();
QWidget *NotePadEditor();
NoteBookContainer *NotePadNotebook();
void CloseNotePad();

// The preferences window if it exists, and the same only while its
// "prefwinopen" is true.
QWidget *PrefWindow();
// The preferences window when it exists and its "prefwinopen" is true.
QWidget *PrefWindowIfOpen();

} // namespace notebook_hosts
