#pragma once
// The launch log "launch messages.txt" and, after a fetch failure, the page
// dump "aWarning.txt": a text file written through one open stream, each line
// its text followed by the carriage return and nothing else. The one stream,
// LaunchLog::boottext, lives here, below the application object, because the
// store's upgrade writes to it before the application exists; App::boottext
// names the same stream.

#include <QFile>
#include <QString>
#include <memory>

class LaunchLog {
public:
    // Creates (or empties) the file and keeps it open for writing.
    bool create(const QString &path);
    // Opens the file again to add to its end (after a step closed it).
    bool append(const QString &path);
    // Writes text as it stands; WriteLine adds the carriage return.
    void Write(const QString &text);
    void WriteLine(const QString &text);
    void Close();
    bool isOpen() const;
    QString path() const { return m_path; }
    // True when the file could not be made or opened again, or a line
    // written since it was made did not reach it (a full disk): it does not
    // hold every line.
    bool lost() const { return m_lost; }
    // Why the file could not be made or opened again, in the system's
    // words ("Permission denied"); empty when it could.
    QString error() const { return m_error; }

    // The launch log of this run.
    static LaunchLog boottext;

private:
    bool open(const QString &path, QIODevice::OpenModeFlag mode);
    std::unique_ptr<QFile> m_file;
    QString m_path;
    bool m_lost = false;
    QString m_error;
};
