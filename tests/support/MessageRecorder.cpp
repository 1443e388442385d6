#include "support/MessageRecorder.h"

MessageRecorder::MessageRecorder()
{
    m_previous = plat::SetMessageHandler(
        [this](const QString &text, int, const QString &) {
            m_captions.append(QStringList());
            return record(text);
        });
    m_previousCaptions = plat::SetCaptionsHandler([this](const QString &text, const QStringList &captions) {
        m_captions.append(captions);
        return record(text);
    });
}

MessageRecorder::~MessageRecorder()
{
    // Recorders live on the stack, so they go in the reverse of their order:
    // the one made before this gets the messages again.
    plat::SetMessageHandler(m_previous);
    plat::SetCaptionsHandler(m_previousCaptions);
}

int MessageRecorder::record(const QString &text)
{
    m_texts.append(text);
    if (m_whileOpen)
        m_whileOpen();
    return m_answers.isEmpty() ? 1 : m_answers.takeFirst();
}
