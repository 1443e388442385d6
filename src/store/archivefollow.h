#pragma once
// Whether the archive's dump "charts archive.xml" still holds the archive.
// A lost or damaged archive is rebuilt from its dump, so a change of the
// archive that the dump lacks (an equity archived, or removed from the
// archive) would then be in no file at all, or come back. Each road that
// changes the real archive's rows says so once its change is committed;
// the quit then writes the dump anew from the archive. Whether the dump
// lags is globalStuff::archiveDumpLags.

namespace ArchiveFollow {

// The real archive's rows have changed: called once the change is
// committed.
void Changed();

// The dump holds the archive as it is now: it was written from it, or the
// archive was rebuilt from it.
void Followed();

// Writes the dump anew from the archive when this run changed the archive
// (ArchiveDump::Write, which checks the archive beside its writing and
// replaces the old dump only when both are done). A closed archive is
// opened for it and closed again; a missing one is not made. Nothing is
// written while the archive's tables hold an imported file or a mirror:
// the dump is the archive then. A refusal leaves the old dump and throws
// a plat::DatabaseException whose message is the whole refusal for the
// quit's box: a RefusedFile::DamagedFile or UnusableFile for an archive
// that fails its check, cannot be opened or is missing (with the way back
// from the dump), a RefusedFile::FileInUse for one that another program
// holds (tried again at the next quit), and for a write that fails (a
// full disk) its reason with the kept dump named.
void WriteDump();

} // namespace ArchiveFollow
