// The sector buttons (Add, Edit, Remove, Reset) and the save that makes the
// edited list permanent: table Industry rewritten in list order, and every
// equity moved from the letter its sector had to the letter it has now.

#include "windows/PrefWindow.h"

#include "app/App.h"
#include "mainwindow/mainWindow.h"
#include "platform/text/Text.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MessageBox.h"
#include "store/MyDB.h"
#include "store/globalStuff.h"
#include "store/industries.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Reserved name, compared without regard to case: isDuplicate matches it against the typed name,
// and editSector refuses it as a new name.
const QString kNoAssociated = QStringLiteral("No Associated");
// Added rows carry this tag: their old letter is the new one, and no equity
// ever had it, so they never take another sector's equities.
const QString kNewRow = QStringLiteral("new");

// Ignores case, so "Energy" and "ENERGY" count as one sector. addSector also uses it to match
// letters.
bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

void PrefWindow::PrefMVPBList_Open(int)
{
    setEditRemoveEnabled();
}

// Edit and Remove act on an existing row, so both follow whether the list has any. Methods that
// change the row count call this again afterwards.
void PrefWindow::setEditRemoveEnabled()
{
    const bool rows = prefMVList->ListCount() > 0;
    PrefMVPBList[1]->setEnabled(rows);
    PrefMVPBList[2]->setEnabled(rows);
}

void PrefWindow::PrefMVPBList_Action(int index)
{
    switch (index) {
    case 0:
        // A duplicate returns before sectorsCommonEnd, so the typed name stays in the field and
        // the selected row does not move.
        if (isDuplicate(plat::Trim(PrefMVEDList->text()))) {
            plat::MsgBox(plat::MessageText(QStringLiteral("Duplicate Industry Sector"),
                                           {QStringLiteral("This industry sector exists.")}));
            return;
        }
        addSector();
        break;
    case 1: editSector(); break;
    case 2: removeSector(); break;
    case 3: resetSectors(); break;
    default: break;
    }
    sectorsCommonEnd();
}

bool PrefWindow::isDuplicate(const QString &name) const
{
    for (int r = 0; r < prefMVList->ListCount(); ++r)
        if (sameText(plat::Trim(prefMVList->Cell(r, 0)), name) || sameText(name, kNoAssociated))
            return true;
    return false;
}

// Appends the typed name under the letter that follows the last row's. This relies on column 1
// running in order from "a", which reletter restores after a removal or a drag.
void PrefWindow::addSector()
{
    const QString name = plat::Trim(PrefMVEDList->text());
    // A full list takes no 26th sector: "z" is never a sector's letter.
    if (!name.isEmpty() && prefMVList->ListCount() < 25) {
        const int count = prefMVList->ListCount();
        const QString reference = count == 0 ? QStringLiteral("a") : prefMVList->Cell(count - 1, 1);
        prefMVList->AddRow(name);
        const int row = prefMVList->LastIndex();
        prefMVList->setRowTag(row, kNewRow);
        for (char16_t c = u'a'; c < u'y'; ++c) {
            if (!sameText(reference, QString(QChar(c))))
                continue;
            // An empty list starts at "a" itself; otherwise the letter is one past the last row's.
            // With "c" in the last row the new one gets "d", and the loop's last pass, at "x",
            // gives "y".
            const QString letter(QChar(reference == QStringLiteral("a") && count == 0 ? c : char16_t(c + 1)));
            prefMVList->setCell(row, 1, letter);
            prefMVList->setCell(row, 2, letter);
            break;
        }
    }
    PrefMVEDList->clear();
    // 2 marks a list reset to the defaults and must survive later edits, because
    // SaveIndustrySectors then clears every equity's sector. 1 marks an ordinary change.
    if (industryChanged != 2)
        industryChanged = 1;
    setEditRemoveEnabled();
}

// Renames the selected row only. Its letters in columns 1 and 2 stay, so the sector's equities
// keep belonging to it.
void PrefWindow::editSector()
{
    const QString name = plat::Trim(PrefMVEDList->text());
    const int row = prefMVList->ListIndex();
    if (name.isEmpty() || sameText(name, kNoAssociated) || row < 0)
        return;
    prefMVList->setCell(row, 0, name);
    if (industryChanged != 2)
        industryChanged = 1;
}

void PrefWindow::removeSector()
{
    const int row = prefMVList->ListIndex();
    if (row < 0)
        return;
    prefMVList->RemoveRow(row);
    // Closes the gap in column 1 but leaves column 2 alone. With "a" removed from a, b, c, the
    // remaining rows hold a/b and b/c (new/old), which is what the save needs to move their
    // equities.
    reletter();
    if (industryChanged != 2)
        industryChanged = 1;
    setEditRemoveEnabled();
}

void PrefWindow::resetSectors()
{
    const QString text = QStringList{
        QStringLiteral("Brackwell"),
        QString(),
        QStringLiteral("Resetting the industry sectors to the Globe & Mail defaults will set all the equities to "
                       "'No Associated Sector' and, apart from the equities at the top of the list, functionally "
                       "puts the equity list into alphabetical order."),
        QStringLiteral("All the equities' associated sectors must then be added by editing equity by equity."),
        QString(),
        QStringLiteral("One must still 'SAVE' the preferences to invoke this change."),
    }.join(App::cr);
    // Any answer other than 1 leaves the list and industryChanged untouched.
    if (plat::MsgBox(text, 1 + 32) != 1)
        return;
    // OpenOrReset only appends rows, taking them from IndustryDict, so the old rows must go first
    // and the dictionary must be loaded before it runs.
    prefMVList->DeleteAllRows();
    globalStuff::LoadIndustries();
    OpenOrReset();
    industryChanged = 2;
    for (int i = 0; i < 3; ++i)
        PrefMVPBList[size_t(i)]->setEnabled(false);
}

// Runs after the action, since updateAddButton reads both the row count and industryChanged, which
// the action may have changed.
void PrefWindow::sectorsCommonEnd()
{
    if (prefMVList->ListCount() > 0)
        prefMVList->setListIndex(0);
    updateAddButton();
    PrefMVEDList->setFocus(Qt::OtherFocusReason);
}

// Called by applyPreferences, which catches a plat::Exception from here, puts its globals back and
// keeps the window open.
void PrefWindow::SaveIndustrySectors()
{
    plat::db::Database &db = *globalStuff::mDb;
    {
        // One transaction: a failure leaves the sectors and every equity's
        // letter as they were.
        plat::db::Database::Transaction transaction(db);
        plat::db::Table *industry = db.table(QStringLiteral("Industry"));
        industry->DeleteAllRecords();
        plat::db::Field *descript = industry->field(QStringLiteral("Descript"));
        plat::db::Field *letter = industry->field(QStringLiteral("Letter"));
        for (int r = 0; r < prefMVList->ListCount(); ++r) {
            industry->SetBlank();
            descript->setString(plat::Trim(prefMVList->Cell(r, 0)));
            letter->setString(plat::Trim(prefMVList->Cell(r, 1)));
            industry->AddRecord();
        }
        // Old letter to new, the first row in list order winning.
        QHash<QString, QString> moves;
        // Walks from the bottom up because insert replaces an earlier value for the same key, so
        // the topmost row is the last to write.
        for (int r = prefMVList->ListCount() - 1; r >= 0; --r)
            if (prefMVList->RowTag(r).toString() != kNewRow)
                moves.insert(plat::Trim(prefMVList->Cell(r, 2)).toLower(), plat::Trim(prefMVList->Cell(r, 1)));
        // Only the letters are read and written: the equities' other fields
        // stay in the file.
        const plat::db::Table *equity = db.table(QStringLiteral("Equity"));
        const plat::db::Field *perfField = equity ? equity->field(QStringLiteral("PerfDB")) : nullptr;
        const QString update = QStringLiteral("update Equity set PerfDB = ? where rowid = ?");
        auto equities = db.SqlSelect(QStringLiteral("select rowid, PerfDB from Equity"));
        for (bool more = equities->FirstRecord(); more; more = equities->NextRecord()) {
            const QString perf = equities->field(QStringLiteral("PerfDB"));
            // The map is keyed by old letters and complete before any equity changes, so two
            // sectors that swap places do not merge. After a reset the target is empty for every
            // equity.
            const QString to = industryChanged == 2 ? QString() : moves.value(perf.left(1).toLower());
            // Only the first character is replaced. With c moved to b, "c12" becomes "b12"; a
            // letter with no row left, or an empty field, gets "z".
            const QString value = (to.isEmpty() ? QStringLiteral("z") : to) + perf.mid(1);
            db.SqlExecute(update, {perfField ? perfField->fitted(value) : value,
                                   equities->field(QStringLiteral("rowid")).toLongLong()});
        }
        transaction.commit();
    }
    globalStuff::getIndustries();
    QComboBox *box = mainWindow::instance()->editCB[2];
    box->clear();
    box->addItem(QStringLiteral("None Associated"));
    const globalStuff::OrderedDict &dict = globalStuff::IndustryDict;
    // Skips the dictionary's last entry, the "z" one, since the item added above stands for it.
    // Entry i therefore sits at item i + 1, and its last 7 characters are cut as in OpenOrReset.
    for (int i = 0; i < dict.Count() - 1; ++i)
        box->addItem(dict.ValueAt(i).left(dict.ValueAt(i).size() - 7));
    box->setCurrentIndex(0);
}
