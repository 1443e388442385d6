// Saving the fetched rows: each checked equity row's day goes into the
// equity's monthly price record (close and volume, low and high), and its
// 52-week high and low, dividend and sector letter into the equity. One
// transaction for the whole save: the rows changed together stand or fall
// together, and its commit is the save's flush.

#include "mainwindow/mainWindow.h"
#include "menus/MenuDispatch.h"

#include "mainwindow/FetchCells.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Listbox.h"
#include "store/MyDB.h"
#include "store/datetexts.h"
#include "store/globalStuff.h"
#include "store/journal.h"
#include "update/MonthRecord.h"

#include <QProgressBar>

#include <tuple>

namespace {

// The fetched values of one row that a save stores.
struct Quote {
    QString id;
    int day = 0, month = 0, year = 0;
    QString close, volume, low, high;
    bool hasClose() const { return plat::Val(close) != 0; }
    bool hasVolume() const { return plat::Val(volume) != 0; }
    bool hasRange() const { return plat::Val(low) != 0 && plat::Val(high) != 0; }
};

// The content of a day's slot as stored (empty when the string lacks it).
QString storedContent(const QString &days, int day)
{
    const int p = plat::InStrB(days, QStringLiteral("/") + plat::Format(day, QStringLiteral("00")));
    if (p == 0)
        return {};
    const int q = plat::InStrB(p + 1, days, QStringLiteral("/"));
    return q == 0 ? plat::Mid(days, p + 3) : plat::Mid(days, p + 3, q - p - 3);
}

bool earlierDay(const Quote &q, const plat::Date &save)
{
    return std::tuple(q.year, q.month, q.day) < std::tuple(save.Year(), save.Month(), save.Day());
}

// The close with the volume; a day re-saved without a volume keeps the one
// stored for it, unless the quote is of the save day itself (whose volume
// was still growing when it was stored).
QString closeContent(const Quote &q, const QString &stored, const plat::Date &save)
{
    if (q.hasVolume())
        return q.close + QStringLiteral("*") + q.volume;
    const int star = plat::InStrB(stored, QStringLiteral("*"));
    if (earlierDay(q, save) && star > 0)
        return q.close + plat::Mid(stored, star);
    return q.close;
}

void writeMonth(const Quote &q, const plat::Date &save)
{
    const std::optional<update::MonthRow> found = update::FindMonth(q.id, q.month, q.year);
    if (!found) {
        // A new month: the frame of the month table's length (February
        // holds 29 there), the day filled only when there is a close.
        update::MonthRow row;
        row.days = update::MonthFrame(plat::ToInt32(plat::Val(globalStuff::monthDays[size_t(q.month - 1)][1])));
        row.daysHL = row.days;
        if (q.hasClose()) {
            update::EditDayIn(row.days, q.day, closeContent(q, QString(), save));
            if (q.hasRange())
                update::EditDayIn(row.daysHL, q.day, q.low + QStringLiteral("*") + q.high);
        }
        update::WriteMonth(q.id, q.month, q.year, row);
        return;
    }
    if (!q.hasClose())
        return;
    update::MonthRow row = *found;
    update::EditDayIn(row.days, q.day, closeContent(q, storedContent(row.days, q.day), save));
    if (q.hasRange())
        update::EditDayIn(row.daysHL, q.day, q.low + QStringLiteral("*") + q.high);
    update::WriteMonth(q.id, q.month, q.year, row);
}

// The sector letter stands first in PerfDB when it codes 97 ("a") or more.
// A starred equity's row carries "*" where its letter would be (the update
// list takes it from the equity list's sort key): it keeps the letter it has.
QString newPerformance(const QString &old, const QString &rowLetter)
{
    const bool hasLetter = !old.isEmpty() && old[0].unicode() >= 97;
    QString letter = rowLetter;
    if (letter == QStringLiteral("*"))
        letter = hasLetter ? old.left(1) : QString();
    return letter + (hasLetter ? old.mid(1) : old);
}

} // namespace

void mainWindow::SaveDaily()
{
    const plat::Date save = plat::Clock::now();
    EnableMenuItems();
    plat::WaitCursor();
    savedailyfetch = true;
    fetchBkgrnd->repaint();
    try {
        Equity &eq = *globalStuff::mDb->mEq;
        plat::db::Database::Transaction tx(*globalStuff::mDb);
        for (int i = 0; i <= fetchLB->ListCount() - 1; ++i) {
            if (bogus(1, i))
                continue;
            const QString posted = fetchLB->Cell(i, FetchCell::PostingDate);
            Quote q;
            const globalStuff::PostingDay day = globalStuff::ReadPostingDate(posted);
            q.month = day.month;
            if (q.month == 0 || fetchLB->Cell(i, FetchCell::Fetched).compare(QStringLiteral("T"), Qt::CaseInsensitive))
                continue;
            q.day = day.day;
            q.year = day.year;
            q.id = fetchLB->Cell(i, FetchCell::EquityId);
            q.close = fetchLB->Cell(i, FetchCell::Last);
            q.volume = fetchLB->Cell(i, FetchCell::Volume);
            q.low = fetchLB->Cell(i, FetchCell::DayLow);
            q.high = fetchLB->Cell(i, FetchCell::DayHigh);
            pbA->setValue(pbA->value() + 1);
            pbA->repaint();

            // The equity first: a row whose equity was removed since the
            // fetch makes no month record and writes to no other equity.
            auto rs = globalStuff::mDb->SqlSelect(
                QStringLiteral("select * from %1 where %2 = ?").arg(eq.name(), eq.dbequityID->name()), {q.id});
            if (!rs->FirstRecord())
                continue;
            writeMonth(q, save);
            const QString old = rs->field(eq.dbperf->name());
            rs->setField(eq.dbhigh->name(), fetchLB->Cell(i, FetchCell::High52));
            rs->setField(eq.dblow->name(), fetchLB->Cell(i, FetchCell::Low52));
            rs->setField(eq.dbdivd->name(), fetchLB->Cell(i, FetchCell::Dividend));
            rs->setField(eq.dbperf->name(),
                         newPerformance(old, plat::Trim(fetchLB->Cell(i, FetchCell::SectorLetter))));
            rs->UpdateRecord();
        }
        tx.commit();
    } catch (...) {
        savedailyfetch = false;
        throw;
    }
    savedailyfetch = false;
    globalStuff::GetBase();
    globalStuff::countRecords.clear();
    globalStuff::autofetch = false;
    FetchTimer->setMode(plat::Timer::ModeOff);
    SelectAll();
}
