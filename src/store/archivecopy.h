#pragma once
// The archive copy of an equity: its Equity row and all its monthly price
// records copied from the main database into the archive under the same id.
//
// Callers keep this order with the archive open: SearchArch (when an earlier
// copy may exist), SaveArchPrc, SaveArchEq. The three calls make one copy
// that lands in the archive all at once in SaveArchEq: the earlier copy is
// removed, the price rows and the equity row are appended in one archive
// transaction, so a failure anywhere leaves the earlier copy as it was.
// A caller that deletes the main rows should do so after SaveArchEq returns.

#include <QString>
#include <functional>

namespace plat {
class Listbox;
}
namespace plat::db {
class Cursor;
}

namespace globalStuff {

// Marks the archive copy of the equity with this id for removal; the removal
// is made by the SaveArchEq of the same equity. Needs the archive open.
void SearchArch(const QString &equityId);

// Takes the cursor's Price rows (one equity's months) for the copy that
// SaveArchEq writes. Needs the archive open.
void SaveArchPrc(plat::db::Cursor &prices);

// Writes the copy: the equity row of the cursor's first row with the months
// taken by SaveArchPrc, replacing the earlier copy marked by SearchArch. A
// cursor without a row copies nothing. List mode 1 also appends the equity's
// row to the archive window's list. Then the archive is closed, unless
// leaveAdbOpen is set or the archive was already open for someone else when
// the caller opened it (archiveReused).
void SaveArchEq(plat::db::Cursor &equity, int listMode);

// True when the last opening of the archive found it already open and kept
// using it: the archive then belongs to whoever opened it first (the archive
// window), and a copy does not close it.
extern bool archiveReused;

// The archive window's list, to which list mode 1 appends. Start-up installs
// it through ArchiveWindow::InstallListHook (reaching it opens the window);
// unset, list mode 1 appends nowhere.
extern std::function<plat::Listbox *()> ArchiveListHook;

} // namespace globalStuff
