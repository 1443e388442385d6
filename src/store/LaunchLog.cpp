#include "store/LaunchLog.h"

LaunchLog LaunchLog::boottext;

bool LaunchLog::create(const QString &path)
{
    Close();
    m_path = path;
    m_file = std::make_unique<QFile>(path);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_file.reset();
        return false;
    }
    return true;
}

bool LaunchLog::append(const QString &path)
{
    Close();
    m_path = path;
    m_file = std::make_unique<QFile>(path);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Append)) {
        m_file.reset();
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
    m_file->write(text.toUtf8());
    m_file->flush();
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
