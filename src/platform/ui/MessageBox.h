#pragma once
// The modal message box. Its text is the program's own, lines joined with the
// carriage return; it is shown with line breaks. Tests install a recorder that
// captures each text and answers at once, so no test blocks on a modal.

#include <QString>
#include <QStringList>
#include <functional>

namespace plat {

// Button sets and answers as the original: buttons 0 OK, 1 OK/Cancel,
// 3 Yes/No/Cancel, 4 Yes/No (+16 stop, +32 question, +48 caution icon,
// +256 second button is the default). Answers: 1 OK, 2 Cancel, 6 Yes, 7 No.
int MsgBox(const QString &text, int buttons = 0, const QString &title = QString());

// "Brackwell", the heading, an empty line, then the sentences, joined with
// the carriage return.
QString MessageText(const QString &heading, const QStringList &sentences);

// While a recorder exists, MsgBox shows nothing: it records the text and
// returns the next queued answer (1 when none is queued). The newest of
// several recorders gets the messages until it is destroyed.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    void queueAnswer(int answer);
    QStringList texts() const { return m_texts; }
    QString last() const { return m_texts.isEmpty() ? QString() : m_texts.last(); }
    void clear() { m_texts.clear(); }

private:
    friend int MsgBox(const QString &, int, const QString &);
    QStringList m_texts;
    QList<int> m_answers;
    MessageRecorder *m_previous = nullptr;
};

// A beep (the original's Beep); counted so tests can see it.
void Beep();
int BeepCount();

} // namespace plat
