#pragma once
// Binding the database classes to their files in the data folder.

#include "platform/system/Exceptions.h"

#include <QString>

namespace plat::db { class Database; }

namespace globalStuff {

// A file that could not be brought to the current schema and is as it was:
// its changes could not be written, or it fails its check. The message is
// for the user, in
// sentences: what failed, the engine's reason (without the statement, which
// the launch log keeps) and what helps.
class UpgradeFailed : public plat::Exception {
public:
    using plat::Exception::Exception;
};

inline const QString kMainDbName = QStringLiteral("charts.vdb");
inline const QString kArchiveDbName = QStringLiteral("charts archive.vdb");

// Opens the data-folder file named by InDbName into mDb ("charts.vdb", in
// any case) or aDb (any other name), creating it at the current schema when
// it is missing. After a failure the global is empty; nothing else reports
// it.
// A missing archive beside a readable dump is rebuilt from that dump
// (ArchiveDump::RebuildsMissing), never made empty.
void OpenOrCreate();

// Runs once at start-up: brings an older main and archive file to the
// current schema, each in one transaction, then removes an old program
// folder "Brackwell" beside the program. When the main file's changes fail
// an UpgradeFailed comes out (the file as it was); any other failure skips
// the rest and closes the launch log.
void UpdateApp();

// Removes the folder at path with everything in it, but only when it is a
// real directory named "Brackwell" (not a file or a link) that is neither
// the running executable, nor its folder, nor a folder holding it. Returns
// whether it removed it.
bool RemoveOldProgramFolder(const QString &path, const QString &executablePath);

} // namespace globalStuff
