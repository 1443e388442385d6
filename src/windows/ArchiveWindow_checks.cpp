// The archive list's checks and expansion, and the toolbar that follows them.

#include "windows/ArchiveWindow.h"

#include "app/App.h"
#include "platform/system/Wait.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QProgressBar>

namespace {
// The record items stay off while the title tells of an empty archive.
const QString kTitle = QStringLiteral("Archive Utility");
// Every toolbar update ends with this pause, events running meanwhile.
constexpr double kButtonPause = 0.2;

void missingInformation(const QString &sentence)
{
    plat::MsgBox(QStringLiteral("Brackwell") + App::cr + QStringLiteral("Missing Information:") + App::cr + App::cr
                 + sentence);
}
} // namespace

bool ArchiveWindow::CheckOn() const
{
    // Any other title reports no check, even when rows are checked, so the record items and the
    // XML export stay off.
    if (windowTitle().compare(kTitle, Qt::CaseInsensitive) != 0)
        return false;
    return SelectOn();
}

bool ArchiveWindow::SelectOn() const
{
    for (int row = 0; row < archLB->ListCount(); ++row)
        if (archiverows::IsChecked(*archLB, row))
            return true;
    return false;
}

void ArchiveWindow::SelectAll()
{
    // Read once before the loop changes any box: one checked month is enough to clear the whole
    // list, while with nothing checked each equity row gets its check and the month rows stay
    // unchecked.
    const bool clear = SelectOn();
    for (int row = 0; row < archLB->ListCount(); ++row)
        archiverows::SetChecked(*archLB, row, !clear && !archiverows::IsMonthRow(*archLB, row));
    buttonSet(CheckOn());
}

void ArchiveWindow::SelectIDV()
{
    const int row = archLB->ListIndex();
    if (row >= 0)
        archiverows::SetChecked(*archLB, row, !archiverows::IsChecked(*archLB, row));
    else
        missingInformation(QStringLiteral("Please select (highlight) an archived record before attemtping to check it."));
    buttonSet(CheckOn());
}

void ArchiveWindow::ArchClick(int row)
{
    const QString id = archiverows::IdOf(*archLB, row);
    // A month clears its equity; an equity clears its shown months.
    const bool clearMonths = !archiverows::IsMonthRow(*archLB, row);
    // Rows on the clicked row's own level keep their checks, so several months of one equity can
    // be checked together.
    for (int r = 0; r < archLB->ListCount(); ++r)
        if (archiverows::IsMonthRow(*archLB, r) == clearMonths && archiverows::IdOf(*archLB, r) == id)
            archiverows::SetChecked(*archLB, r, false);
}

void ArchiveWindow::ExpandCollapse()
{
    const int current = archLB->ListIndex();
    // With rows listed but none highlighted, nothing happens and no box appears.
    if (current < 0) {
        if (archLB->ListCount() == 0)
            missingInformation(QStringLiteral("There are no rows to expand or collapse."));
        return;
    }
    // Walks up from the highlight to the nearest row whose text has "created": with a month at row
    // 5 and its equity at row 3, rows 5 and 4 are passed over and row 3 is toggled.
    for (int row = current; row >= 0; --row) {
        if (archLB->Cell(row, ArchiveCell::Text).contains(QStringLiteral("created"))) {
            archLB->setExpanded(row, !archLB->Expanded(row));
            return;
        }
    }
}

void ArchiveWindow::setRecordItems(bool enabled)
{
    for (QAction *item : {TBArchive1->TA1, TBArchive1->TA2, TBArchive1->TA3, TBArchive1->TA4})
        item->setEnabled(enabled);
}

void ArchiveWindow::buttonSet(bool enable)
{
    const bool busy = !pbA->isHidden();
    const bool blocked = !enable || archLB->ListCount() == 0 || busy;
    // The argument only permits: endProgress passes true, yet without a checked row these items
    // stay off.
    setRecordItems(!blocked && CheckOn());
    for (QAction *item : {TBArchive1->TA5, TBArchive1->TA6, TBArchive1->TA7})
        item->setEnabled(!busy);
    // The window can be closed during this pause, so a caller must check that it still exists
    // before touching members, as TBArchive1_Action does.
    plat::Pause(kButtonPause);
}
