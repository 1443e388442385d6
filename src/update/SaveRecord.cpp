// Saving the equity editor: the entry, the adding path with its history
// download, the update of an edited equity's row, and the tail that reloads
// the equity list and follows the edit into the update list.

#include "update/SaveRecord.h"

#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/mainWindow.h"
#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "platform/text/Text.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "store/MyDB.h"
#include "store/globalStuff.h"
#include "store/industries.h"
#include "store/journal.h"
#include "update/History.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include <algorithm>

namespace globalStuff {

namespace saverecord {

namespace {

// Character width that fittedPerf fits sector, rating and market into.
constexpr int kPerfWidth = 16;

void setPlainCaption(QGroupBox *box, const QString &caption)
{
    QFont f = box->font();
    f.setBold(false);
    box->setFont(f);
    box->setTitle(caption);
}

// The editor's symbol is upper-cased while a caption may not be, so case must not decide a match.
bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Both updateRow and addRow call this before they read CheckEquity[3] for the perf text; keep that
// order.
void applySector(const mainWindow &w)
{
    saveIndustry(w.editCB[2]->currentIndex(), w.editCB[2]->currentText());
}

// The edited equity's row rewritten. An equity removed since the editor took
// it has no row left: nothing is written, and the save says so.
void updateRow(const mainWindow &w, const QString &id, const Editor &e)
{
    auto rs = mDb->SqlSelect(QStringLiteral("select * from Equity where equityIDDB = ?"), {id});
    if (rs->RecordCount() == 0 || !rs->FirstRecord())
        throw plat::Exception(QStringLiteral("The equity is no longer in the database."));
    rs->setField(QStringLiteral("DescriptDB"), baseCaption(e));
    rs->setField(QStringLiteral("TargDB"), storedTarget(e));
    rs->setField(QStringLiteral("BuyDB"), e.cost);
    rs->setField(QStringLiteral("HighDB"), CheckEquity[0]);
    rs->setField(QStringLiteral("LowDB"), CheckEquity[1]);
    rs->setField(QStringLiteral("DivdDB"), e.dividend);
    applySector(w);
    rs->setField(QStringLiteral("PerfDB"), storedPerf(CheckEquity[3], e));
    rs->UpdateRecord();
    mDb->Flush();
}

// The new equity's row; returns its id.
QString addRow(const mainWindow &w, const Editor &e)
{
    const QString id = NewEquityID();
    DateString = id;
    Equity &t = *mDb->mEq;
    t.SetBlank();
    t.dbdescript->setString(baseCaption(e));
    t.dbhigh->setString(CheckEquity[0]);
    t.dblow->setString(CheckEquity[1]);
    t.dbdivd->setString(e.dividend);
    t.dbtarg->setString(storedTarget(e));
    t.dbbuy->setString(e.cost);
    applySector(w);
    t.dbperf->setString(storedPerf(CheckEquity[3], e));
    t.dbequityID->setString(id);
    t.AddRecord();
    t.Flush();
    return id;
}

// Needs the equity's row to exist already, as the days are stored under its id. If MakeHistory
// throws, the clean-up at the end is skipped and the handler in SaveRecord hides the controls and
// resets gthist instead.
void downloadHistory(mainWindow &w, const Editor &e, const QString &id)
{
    gthist = true;
    done = false;
    w.fetchPW0->show();
    w.fetchEsc0->show();
    setPlainCaption(w.quickGB, QStringLiteral("Fetching History"));
    quickVars[5].clear();
    quickVars[0].clear();
    // makeHistory2 takes this symbol when it is handed an empty one.
    eqsymbol = e.symbol + marketCode.at(0).value(e.market);
    MakeHistory(e.symbol, e.market, id, true);
    w.fetchPW0->hide();
    w.fetchEsc0->hide();
    gthist = false;
}

void addEquity(mainWindow &w, const Editor &e)
{
    // Read up front, because downloadHistory replaces this title with its own text.
    const QString caption = plat::Trim(w.quickGB->title());
    // Values the check left belong to the checked symbol only.
    if (!sameText(e.symbol, caption)) {
        for (int i = 0; i < 3; ++i)
            CheckEquity[i].clear();
        // Stands in the sector's place at the front of the stored perf text when the symbol was
        // not the checked one.
        CheckEquity[3] = QStringLiteral("z");
    }
    const QString id = addRow(w, e);
    // History is fetched only for the symbol that was checked and found. The test has to come
    // before the download, which clears quickVars[0].
    if (sameText(e.symbol, caption) && !sameText(quickVars.value(0), QStringLiteral("Nothing found...")))
        downloadHistory(w, e, id);
}

// The update-list row of an edited equity: its cells from the reloaded
// equity list, its caption (a fetched row keeps its quote text).
void followInUpdateList(mainWindow &w, const QString &id, const Editor &e)
{
    plat::Listbox &fetch = *w.fetchLB;
    plat::Listbox &equities = *w.equityLB;
    // Stays -1 when the equity is not in the update list, and then there is nothing to follow. The
    // scan stops at the first match.
    int row = -1;
    for (int r = 0; r < fetch.ListCount() && row < 0; ++r)
        if (sameText(fetch.Cell(r, FetchCell::EquityId), id))
            row = r;
    if (row < 0)
        return;
    int k = -1;
    for (int r = 0; r < equities.ListCount() && k < 0; ++r)
        if (equities.Cell(r, EquityCell::EquityId) == id)
            k = r;
    if (k >= 0) {
        fetch.setCell(row, FetchCell::Market, equities.Cell(k, EquityCell::Market));
        fetch.setCell(row, FetchCell::Dividend, equities.Cell(k, EquityCell::Dividend));
        fetch.setCell(row, FetchCell::Target, equities.Cell(k, EquityCell::Target));
        fetch.setCell(row, FetchCell::SectorLetter, equities.Cell(k, EquityCell::SortKey).left(1));
        fetch.setCell(row, FetchCell::SortKey, equities.Cell(k, EquityCell::SortKey));
        // The position in the equity list as it stands after the reload, so a row number taken
        // before GetBase would be stale.
        fetch.setCell(row, FetchCell::ListRow, QString::number(k));
    }
    if (setupFetch || localstream) {
        const QString text = fetch.Cell(row, FetchCell::Text);
        // The position counts from 1 and 0 means not found. With "ABC - Old...12.50" it is 10, so
        // the part kept is "...12.50" and a company renamed to New gives "ABC - New...12.50".
        const int dots = plat::InStrB(text, QStringLiteral("..."));
        // A row without "..." holds no quote text to keep.
        fetch.setCell(row, FetchCell::Text, baseCaption(e) + (dots > 0 ? plat::Mid(text, dots) : QStringLiteral("...")));
        // The selected row's text is also shown outside the list, so it is set again after the
        // change.
        if (fetch.ListIndex() == row)
            w.SetStText(row);
    } else if (k >= 0) {
        fetch.setCell(row, FetchCell::Text, equities.Cell(k, EquityCell::Text));
    }
}

// The reload comes first because followInUpdateList copies cells and a row number from the equity
// list. A new equity arrives with an empty id and skips the update list.
void tail(mainWindow &w, const QString &id, const Editor &e)
{
    GetBase();
    if (!id.isEmpty()) {
        followInUpdateList(w, id, e);
        w.ResetcountRecords();
    }
    // SaveRecord takes an empty EditRecID as a new equity, so a leftover id would turn the next
    // add into an overwrite of this row.
    EditRecID.clear();
}

} // namespace

Editor readEditor(const mainWindow &w)
{
    Editor e;
    e.symbol = plat::Trim(w.ed[0]->text()).toUpper();
    e.company = plat::Trim(w.ed[1]->text());
    e.dividend = plat::Trim(w.ed[2]->text());
    e.cost = plat::Trim(w.ed[3]->text());
    e.target = plat::Trim(w.ed[4]->text());
    e.targetMark = w.targCB->isChecked();
    e.market = w.editCB[0]->currentIndex();
    e.rating = w.editCB[1]->currentText();
    return e;
}

// The same text goes into DescriptDB and in front of the "..." of an update-list row, so a change
// of form here affects both.
QString baseCaption(const Editor &e)
{
    return e.symbol + QStringLiteral(" - ") + e.company;
}

// A trailing "y" carries the check box inside the target text: "25" with the box checked is stored
// as "25y". An empty or zero target never gets the mark, so "0" stays "0".
QString storedTarget(const Editor &e)
{
    const bool mark = e.targetMark && !e.target.isEmpty() && plat::Val(e.target) != 0;
    return mark ? e.target + QStringLiteral("y") : e.target;
}

QString storedPerf(const QString &sector, const Editor &e)
{
    return fittedPerf(sector, e.rating, QString::number(e.market));
}

// Sector and market are kept whole and the rating gives way. With sector "z" and market "3" the
// rating may use 16 - 1 - 1 = 14 characters; market "10" leaves 13. When sector and market fill
// the width by themselves, the rating is dropped and the result may be longer than 16.
QString fittedPerf(const QString &sector, const QString &rating, const QString &market)
{
    return sector + rating.left(std::max(0, int(kPerfWidth - sector.size() - market.size()))) + market;
}

} // namespace saverecord

void SaveRecord()
{
    using namespace saverecord;
    mainWindow &w = *mainWindow::instance();
    // The reload below resets the editor, and with it EditRecID.
    const QString id = EditRecID;
    try {
        // The cleaned symbol is put back into the field because readEditor reads it from there.
        // Removing a "*" can expose a space at the end, as in "ABC *", which readEditor trims.
        w.ed[0]->setText(plat::Trim(w.ed[0]->text()).remove(QLatin1Char('*')));
        const Editor e = readEditor(w);
        if (id.isEmpty()) {
            addEquity(w, e);
        } else {
            updateRow(w, id, e);
            // Comes after updateRow, which throws when the row is gone; open views then keep their
            // titles and the tail is not run.
            retitleViews(id, e);
        }
        tail(w, id, e);
    } catch (const std::exception &error) {
        // Whatever failed, the window is left idle so the program can close.
        w.fetchPW0->hide();
        w.fetchEsc0->hide();
        gthist = false;
        // A plat::Exception brings its own message; for other exceptions the text of what() is
        // read in the local 8-bit encoding.
        const auto *known = dynamic_cast<const plat::Exception *>(&error);
        plat::MsgBox(plat::MessageText(QStringLiteral("Information"),
                                       {QStringLiteral("The equity could not be saved."),
                                        known ? known->message() : QString::fromLocal8Bit(error.what())}));
    }
}

} // namespace globalStuff
