#pragma once
// Gives a test an empty data folder for its lifetime.
//
// The folder keeps its path (plat::DataFolder(), inside the temporary
// XDG_DATA_HOME that TestMain sets for the whole test program); only its
// contents are removed, when the helper is made and again when it goes.
// Keeping the path is deliberate: code under test may remember the data
// folder's path (or hold an open database file in it) from an earlier test,
// and a folder that moved between tests would send it elsewhere.
//
// It refuses to empty anything that does not lie under the temporary
// XDG_DATA_HOME, so it can never touch a user's real data.

#include <QByteArray>
#include <QString>

class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder &) = delete;
    TempDataFolder &operator=(const TempDataFolder &) = delete;

    QString path() const;
    // The full path of a file in the data folder.
    QString file(const QString &name) const;
    bool exists(const QString &name) const;
    // Writes bytes into a file of the data folder (replacing it).
    bool write(const QString &name, const QByteArray &bytes) const;
    // The file's bytes, or an empty array when it cannot be read.
    QByteArray read(const QString &name) const;
    // Removes everything in the folder and leaves it empty.
    void clear() const;
};
