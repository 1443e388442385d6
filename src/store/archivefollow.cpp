#include "store/archivefollow.h"

#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Settings.h"
#include "store/MyDB.h"
#include "store/RefusedFile.h"
#include "store/archivedump.h"
#include "store/databases.h"
#include "store/globalStuff.h"

#include <QFileInfo>

#include <memory>

namespace ArchiveFollow {

namespace {

// The archive as the quit finds it: the one that is open (the archive
// window's), or the file opened for the dump and closed after it. A missing
// file stays missing: an archive made here would be empty, and its dump
// would replace the one a rebuild needs.
class OpenArchive {
public:
    OpenArchive()
    {
        if (globalStuff::aDb && globalStuff::aDb->isOpen())
            return;
        const QString path = plat::DataFile(globalStuff::kArchiveDbName);
        if (!QFileInfo::exists(path))
            return;
        m_opened = true;
        try {
            auto db = std::make_unique<MyADB>(0);
            db->Open(path);
            globalStuff::aDb = std::move(db);
        } catch (const plat::Exception &) {
            // ArchiveDump::Write says why an archive that is not open
            // cannot be dumped.
        }
    }
    ~OpenArchive()
    {
        if (!m_opened || !globalStuff::aDb)
            return;
        try {
            globalStuff::aDb->Close();
        } catch (...) {
            // Only read: closing it loses nothing.
        }
        globalStuff::aDb.reset();
    }
    OpenArchive(const OpenArchive &) = delete;
    OpenArchive &operator=(const OpenArchive &) = delete;

private:
    bool m_opened = false;
};

const QString kKept = QStringLiteral("No dump is written from it, and \"%1\" is kept as it was.");

} // namespace

void Changed() { globalStuff::archiveDumpLags = true; }

void Followed() { globalStuff::archiveDumpLags = false; }

void WriteDump()
{
    if (!globalStuff::archiveDumpLags)
        return;
    const OpenArchive archive;
    const bool open = globalStuff::aDb && globalStuff::aDb->isOpen();
    if (open && ArchiveDump::IsMarked(*globalStuff::aDb))
        return;
    // Gone since the run changed it: what the run changed is gone with it,
    // and the dump is all there is of the archive.
    if (!open && !QFileInfo::exists(plat::DataFile(globalStuff::kArchiveDbName)))
        throw RefusedFile::UnusableFile(
            plat::db::kCannotOpen,
            RefusedFile::Unusable(globalStuff::kArchiveDbName,
                                  QStringLiteral("it is missing from the data folder (%1)").arg(plat::DataFolder()),
                                  QStringLiteral("No dump is written, and \"%1\" is kept as it was.")
                                      .arg(ArchiveDump::kDumpName),
                                  ArchiveDump::Helps()));
    try {
        ArchiveDump::Write();
    } catch (const RefusedFile::FileInUse &inUse) {
        // The program is closing: what helps is its next start and quit.
        throw RefusedFile::FileInUse(
            inUse.number(), RefusedFile::Busy(globalStuff::kArchiveDbName, kKept.arg(ArchiveDump::kDumpName),
                                            RefusedFile::Retry::AtNextQuit));
    } catch (const RefusedFile::Refusal &) {
        throw;
    } catch (const plat::DatabaseException &error) {
        // The write failed (a full disk): the old dump was not touched.
        throw plat::DatabaseException(
            error.number(),
            RefusedFile::Failed(error, QStringLiteral("The archive's dump \"%1\" is kept as it was.")
                                           .arg(ArchiveDump::kDumpName)));
    }
    Followed();
}

} // namespace ArchiveFollow
