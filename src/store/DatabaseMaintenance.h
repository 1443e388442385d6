#pragma once
// The maintenance of the main database: the backup dump (the quit's and
// the Database menu's), the restore from it, the compaction, and the
// restore's leftovers (the start's). Each throws a plat::Exception whose
// message is the reason when it fails, and then leaves the database file,
// globalStuff::mDb and the backup as they were.

#include "store/RefusedFile.h"

#include <QString>

namespace DatabaseMaintenance {

// "charts backup.xml" in the data folder, the dump the quit also writes.
inline const QString kBackupName = QStringLiteral("charts backup.xml");

// Dumps the main database into the backup, replacing it whole; only from a
// file that passes its check against the declared schema (the check runs
// beside the dump: plat::db::Database::SoundDump). A file that fails it is
// a RefusedFile::DamagedFile whose message names the file, the reason and
// the restore, one that another program holds a RefusedFile::FileInUse
// that says so and when to try again (retry: RefusedFile::Busy), and the
// backup stays as it was; any other error of the engine (a full disk) is a
// DatabaseException whose message is its reason as a sentence and that the
// backup is kept.
void Backup(RefusedFile::Retry retry = RefusedFile::Retry::Now);

// Replaces the main database by the backup's content: the dump is loaded
// into a file of its own made from the declared tables (so the dump's
// rows keep the declared lengths) and checked there; that file takes the
// main file's place only when complete, and mDb is then reopened on it.
// With no main database open (the start, whose main file is lost) the
// rebuilt file is put in place and opened. An open main file that another
// program holds is refused before anything is built, as Backup refuses
// it; the open connection holds the file alone until it is replaced.
void Restore();

// When the backup was written, in the program's words ("Fri, Mar 15, 2024
// - 9:30am"); it needs the month table (globalStuff::LoadMosDays).
QString BackupDate();

// What helps with a main file that cannot be used, as one sentence for
// every box that refuses it: beside a backup that reads as a dump of the
// main database, the road to it (the file moved out of the data folder, the
// next start rebuilds it from the backup, named with its date); else that
// there is none, and what moving the file away does (with any file under
// the backup's name that is not one, moved away too: a start keeps it).
QString BackupRoad();

// Defragments and compacts the main database file; a file that fails its
// check, one in use and a failure of the engine are refused as Backup
// refuses them, and the file is left as it was.
void Defragment();

// Removes what a restore killed part-way left in the data folder: the file
// it was building and that file's journal. The main database is never part
// of it, so start-up runs this before the database is opened.
void RemoveRestoreLeftovers();

} // namespace DatabaseMaintenance
