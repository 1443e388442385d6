#include "store/LaunchLog.h"

LaunchLog LaunchLog::boottext;

bool LaunchLog::create(const QString &path)
{
    m_lost = false;
    return open(path, QIODevice::Truncate);
}

bool LaunchLog::append(const QString &path)
{
    // Lines lost before stay lost.
    return open(path, QIODevice::Append);
}

bool LaunchLog::open(const QString &path, QIODevice::OpenModeFlag mode)
{
    Close();
    m_path = path;
    m_file = std::make_unique<QFile>(path);
    m_error.clear();
    if (!m_file->open(QIODevice::WriteOnly | mode)) {
        m_error = m_file->errorString();
        m_file.reset();
        m_lost = true;
        return false;
    }
    return true;
}

void LaunchLog::Write(const QString &text)
{
    // Lines written after the stream was closed (a failed step closes it while
    // start-up goes on) are dropped.
    if (!isOpen())
        return;
    const QByteArray bytes = text.toUtf8();
    if (m_file->write(bytes) != bytes.size() || !m_file->flush())
        m_lost = true;
}

void LaunchLog::WriteLine(const QString &text)
{
    Write(text + QChar(u'\r'));
}

void LaunchLog::Close()
{
    if (m_file) {
        m_file->close();
        m_file.reset();
    }
}

bool LaunchLog::isOpen() const
{
    return m_file && m_file->isOpen();
}
