// The archive window's restore: the symbol check against the portfolio with
// its warning sheet, and the copy of the checked rows into the portfolio.

#include "windows/ArchiveWindow.h"

#include "app/App.h"
#include "platform/db/Database.h"
#include "platform/system/Date.h"
#include "platform/system/Exceptions.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StaticText.h"
#include "store/MyDB.h"
#include "store/globalStuff.h"
#include "store/journal.h"
#include "windows/ArchiveRestore.h"
#include "windows/WaitSheet.h"

#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>

namespace {

struct Warning {
    QString title;
    QString firstLine;
    QString lastLine;
};

// The portfolio holds the archived equity's id: the same equity.
const Warning kOldRecord{
    QStringLiteral("Old Record Warning for Symbol: "),
    QStringLiteral("There is an Equity with an identicle symbol and the same creation date.  'NB: Be Cautious' "),
    QStringLiteral("Overwrite the pricing records with the archived data or create a new record. <ESC> to Cancel")};
// Another equity of the portfolio carries the symbol on the same market.
const Warning kDuplicate{
    QStringLiteral("Duplicate Warning for Symbol: "),
    QStringLiteral(
        "There is an Equity with an identicle symbol but with a different creation date.  'NB: Be Cautious' "),
    QStringLiteral("Merge the pricing records with the original (yours) or create a new record. <ESC> to Cancel")};

const QString kRestoring = QStringLiteral("Restoring selected records...Please wait....");
// Where the warning's text stands in the sheet, and its size.
constexpr int kWarningTop = 8;
constexpr int kWarningTextSize = 11;

} // namespace

bool ArchiveWindow::SearchOld(plat::db::Cursor &cursor, int row)
{
    Q_UNUSED(row);
    // A new id is the moment the check started, not that of the answer.
    const plat::Date started = plat::Clock::now();
    cursor.FirstRecord();
    const QString archivedId = cursor.field(QStringLiteral("equityIDA"));
    ContinueID = archivedId;
    const QString description = cursor.field(QStringLiteral("DescriptA"));
    const QString symbol = archiverestore::symbolOf(description);
    const auto match = archiverestore::findSymbolOnMarket(symbol, cursor.field(QStringLiteral("PerfA")).right(1));
    // The id decides between the two warnings, whatever symbol the equity
    // under it has now: an equity renamed since it was archived is still
    // the same equity, and is never written into without a word.
    const bool sameEquity = globalStuff::EquityIdExists(archivedId);
    if (!match && !sameEquity)
        return true;

    const Warning &w = sameEquity ? kOldRecord : kDuplicate;
    const QString shownName = sameEquity ? archiverestore::nameOf(description) : match->name;
    WaitSheet *sheet = WaitSheet::instance();
    sheet->setWindowTitle(w.title + symbol);
    for (QPushButton *b : sheet->pbw)
        b->setVisible(true);
    if (sameEquity)
        sheet->pbw[0]->setText(QStringLiteral("Overwrite Record"));
    sheet->st1->move(sheet->st1->x(), kWarningTop);
    sheet->st1->setVisible(true);
    sheet->st1->setTextSize(kWarningTextSize);
    sheet->st1->setText(w.firstLine + App::cr + QStringLiteral("Description: ") + shownName + App::cr + w.lastLine);
    sheet->setContinue = [this](bool overwriteOrMerge) { aContinue = overwriteOrMerge; };
    sheet->ShowModalWithin(this);

    if (!globalStuff::WaitStop)
        return false;
    if (sameEquity) {
        ContinueID = aContinue ? archivedId : issueNewId(started);
    } else {
        // Without a matching symbol no duplicate warning is shown.
        ContinueID = aContinue ? match->id : archivedId;
    }
    return true;
}

QString ArchiveWindow::issueNewId(const plat::Date &from)
{
    // An id handed out earlier in this run counts as taken even before its
    // equity is written, so two new records never share one.
    const QString id = globalStuff::NewEquityID(from, [this](const QString &taken) {
        return m_issuedIds.contains(taken);
    });
    m_issuedIds.insert(id);
    return id;
}

QList<int> ArchiveWindow::RestoreRecords()
{
    MyADB &archive = *globalStuff::aDb;
    ContinueID.clear();
    m_issuedIds.clear();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);

    int checked = 0;
    for (int row = 0; row < archLB->ListCount(); ++row)
        checked += archiverows::IsChecked(*archLB, row) ? 1 : 0;
    pbA->setMaximum(checked);
    pbA->setValue(0);
    pbA->setVisible(true);
    const QString shown = st2->text();
    st2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    st2->setText(kRestoring);
    repaint();

    QList<int> restored;
    // Equities whose question was cancelled: none of their rows is written.
    QSet<QString> cancelled;
    for (int row = 0; row < archLB->ListCount(); ++row) {
        if (!archiverows::IsChecked(*archLB, row))
            continue;
        const archiverows::Row r = archiverows::ReadRow(*archLB, row);
        if (cancelled.contains(r.id))
            continue;
        globalStuff::WaitStop = true;
        // The row's equity as the box names it when something fails.
        QString what = r.id;
        try {
            auto archived = archive.SqlSelect(QStringLiteral("select * from aEquity where equityIDA = ?"), {r.id});
            // Months whose equity record is gone have nothing to be restored by.
            if (!archived->FirstRecord())
                continue;
            what = archived->field(QStringLiteral("DescriptA"));
            if (ContinueID.isEmpty() || ContinueID != r.id) {
                globalStuff::WaitStop = false;
                globalStuff::WaitStop = SearchOld(*archived, row);
            }
            if (!globalStuff::WaitStop) {
                cancelled.insert(r.id);
                continue;
            }
            pbA->setValue(pbA->value() + 1);
            pbA->repaint();
            if (r.isMonth())
                archiverestore::restoreEquity(archive, *archived, ContinueID,
                                              archiverestore::OneMonth{r.month, r.year});
            else
                archiverestore::restoreEquity(archive, *archived, ContinueID);
        } catch (const plat::Exception &e) {
            // Nothing of this row was written; what was restored before it
            // stays, and the run ends here.
            plat::MsgBox(plat::MessageText(QStringLiteral("Restore Stopped"),
                                           {what + QStringLiteral(" was not restored: ") + e.message()}));
            break;
        }
        restored << row;
    }

    QGuiApplication::restoreOverrideCursor();
    pbA->setVisible(false);
    st2->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    st2->setText(shown);
    ContinueID.clear();
    m_issuedIds.clear();
    if (!restored.isEmpty())
        globalStuff::GetBase();
    archLB->setFocus();
    return restored;
}
