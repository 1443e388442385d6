#pragma once
// While a recorder exists, the program's message boxes show nothing: each
// text is recorded and the box returns the next queued answer (1, OK, when
// none is queued). The newest of several recorders gets the messages until
// it is destroyed.

#include "platform/ui/MessageBox.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    void queueAnswer(int answer) { m_answers.append(answer); }
    // Runs while each box is "open", after its text is recorded and before
    // it answers: a box the user leaves open for a while runs the events
    // meanwhile, as a modal box's own loop does.
    void whileOpen(std::function<void()> hold) { m_whileOpen = std::move(hold); }
    QStringList texts() const { return m_texts; }
    QString last() const { return m_texts.isEmpty() ? QString() : m_texts.last(); }
    // The button captions of each box (empty for the plain button sets).
    QList<QStringList> captions() const { return m_captions; }
    void clear()
    {
        m_texts.clear();
        m_captions.clear();
    }

private:
    int record(const QString &text);

    QStringList m_texts;
    QList<QStringList> m_captions;
    QList<int> m_answers;
    std::function<void()> m_whileOpen;
    plat::MessageHandler m_previous;
    plat::CaptionsHandler m_previousCaptions;
};
