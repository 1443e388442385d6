#pragma once
// The modal message box. Its text is the program's own, lines joined with the
// carriage return; it is shown with line breaks. Tests put a handler in the
// box's place that captures each text and answers at once, so no test blocks
// on a modal.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace plat {

// Button sets and answers are numbers: buttons 0 OK, 1 OK/Cancel, 3
// Yes/No/Cancel, 4 Yes/No (+16 stop, +32 question, +48 caution icon, +256
// second button is the default). Answers: 1 OK, 2 Cancel, 6 Yes, 7 No.
int MsgBox(const QString &text, int buttons = 0, const QString &title = QString());

// A box with buttons of the caller's captions, the first the default, modal
// over `parent` (the active window when none). Answers the 1-based number of
// the button pressed; closed without one, the default's.
int MsgBoxCaptions(const QString &text, const QStringList &captions, QWidget *parent = nullptr);

// "Brackwell", the heading, an empty line, then the sentences, joined with
// the carriage return.
QString MessageText(const QString &heading, const QStringList &sentences);

// What MsgBox does instead of showing a box, while set: it gets the box's
// text, buttons and title and gives the answer. Returns the handler it
// replaces; an empty handler shows boxes again.
using MessageHandler = std::function<int(const QString &text, int buttons, const QString &title)>;
MessageHandler SetMessageHandler(MessageHandler handler);

// The same for MsgBoxCaptions: it gets the text and the captions. While only
// a MessageHandler is set, that one answers (with buttons 0), so no box ever
// shows under a handler.
using CaptionsHandler = std::function<int(const QString &text, const QStringList &captions)>;
CaptionsHandler SetCaptionsHandler(CaptionsHandler handler);

// A beep (the system's alert sound); counted so tests can see it.
void Beep();
int BeepCount();

} // namespace plat
