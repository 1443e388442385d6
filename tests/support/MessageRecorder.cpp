#include "support/MessageRecorder.h"

MessageRecorder::MessageRecorder()
{
    m_previous = plat::SetMessageHandler(
        [this](const QString &text, int, const QString &) { return record(text); });
}

MessageRecorder::~MessageRecorder()
{
    // Recorders live on the stack, so they go in the reverse of their order:
    // the one made before this gets the messages again.
    plat::SetMessageHandler(m_previous);
}

int MessageRecorder::record(const QString &text)
{
    m_texts.append(text);
    return m_answers.isEmpty() ? 1 : m_answers.takeFirst();
}
