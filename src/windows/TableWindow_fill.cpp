// The day table: one row per trading day of one equity over the year up to
// today's month and day in the requested year (the whole previous year in
// the first days of January), months apart, from the monthly price records
// read in one query, and the quote fetched today last while the update list
// shows.
//
// The fill runs to its end without giving the event loop a turn, so no
// close, tab click or second fill can run inside it.

#include "windows/TableWindow.h"

#include "charts/ChartSupport.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/mainWindow.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "platform/ui/Listbox.h"
#include "store/MyDB.h"
#include "store/currency.h"
#include "store/datetexts.h"
#include "store/globalStuff.h"
#include "update/DayEntries.h"

#include <QTabWidget>
#include <algorithm>
#include <exception>

namespace {

constexpr qint64 kYear = 365 * 86400LL;

// Calendar days compared, whatever their clock times.
int dayKey(const plat::Date &d) { return d.Year() * 10000 + d.Month() * 100 + d.Day(); }

// The date of year, month and day at the clock time of `at`, a day past the
// month's end moved back to its last day.
plat::Date dateOf(int year, int month, int day, const plat::Date &at)
{
    day = std::clamp(day, 1, charts::daysInMonth(year, month));
    return plat::Date(year, month, day, at.Hour(), at.Minute(), at.Second());
}

QString monthAbbreviation(int month)
{
    const auto &table = globalStuff::monthDays;
    return size_t(month - 1) < table.size() ? table[size_t(month - 1)].value(0).left(3) : QString();
}

// A range end above 999.99 loses its decimals: the text up to its point.
QString wholePart(const QString &end)
{
    const qsizetype point = end.indexOf(QLatin1Char('.'));
    return point < 0 ? end : end.left(point);
}

QString rangeText(const QString &low, const QString &high)
{
    if (plat::Val(low) > 999.99 || plat::Val(high) > 999.99)
        return wholePart(low) + QStringLiteral(" - ") + wholePart(high);
    return low + QStringLiteral(" - ") + high;
}

// A stored day's range ("low*high"); empty for none.
QString storedRange(QStringView content)
{
    if (content.isEmpty())
        return {};
    QString range = content.toString().replace(QLatin1Char('*'), QStringLiteral(" - "));
    const qsizetype dash = range.indexOf(QStringLiteral(" - "));
    if (dash < 0)
        return range;
    return rangeText(range.left(dash), range.mid(dash + 3));
}

struct Day {
    QString close, volume;
};

// A stored day's close and volume; an empty close for a day without one.
Day storedDay(QStringView content)
{
    const qsizetype star = content.indexOf(QLatin1Char('*'));
    if (star < 0)
        return {content.toString(), {}};
    if (content.endsWith(QLatin1Char('*')))
        return {content.left(content.size() - 1).toString(), {}};
    return {content.left(star).toString(), content.mid(star + 1).toString()};
}

bool updateListShown()
{
    return mainWindow::exists() && mainWindow::instance()->equityTP->currentIndex() == 1;
}

} // namespace

struct TableWindow::FillRange {
    plat::Date start, end;
    bool between = true;
};

void TableWindow::FillBoxETP(const QString &id, const QString &year, int country)
{
    const QStringList &signs = globalStuff::curSymbol;
    alb_->setHeading(3, country < 7 ? signs.value(0) + QStringLiteral(" Range")
                                    : QStringLiteral("Range ") + signs.value(2));
    globalStuff::stopActivate = true;
    struct Clear {
        ~Clear() { globalStuff::stopActivate = false; }
    } clearOnEveryPath;
    show();
    alb_->DeleteAllRows();
    alb_->setScrollPosition(0);
    ytext = year;
    TmpID = id + QString::number(country);

    const int requested = plat::ToInt32(plat::Val(year));
    const plat::Date now = plat::Clock::now();
    FillRange range;
    range.end = charts::latestTradingDay(dateOf(requested, now.Month(), now.Day(), now), country, {});
    range.start = range.end;
    range.start.setTotalSeconds(range.end.TotalSeconds() - kYear);
    range.start = charts::latestTradingDay(range.start, country, {});
    range.between = range.end.Year() >= requested;
    if (!range.between)
        ytext = QString::number(requested - 1);

    std::exception_ptr failure;
    int lastMonth = now.Month();
    try {
        lastMonth = fillDays(id, requested, country, range);
    } catch (const std::exception &) {
        failure = std::current_exception();
    }
    if (!failure && range.between && updateListShown())
        addTodayRow(id, year, requested, country, lastMonth);
    if (alb_->ListCount() == 0)
        alb_->AddRow(QStringLiteral("No records found..."));
    writeCaption(range);
    const int last = alb_->ListCount() - 1;
    if (alb_->Cell(last, 0).isEmpty())
        alb_->RemoveRow(last);
    // The query's failure is the program's error report's to tell.
    if (failure)
        std::rethrow_exception(failure);
}

int TableWindow::fillDays(const QString &id, int requested, int country, const FillRange &range)
{
    int lastMonth = plat::Clock::now().Month();
    if (!globalStuff::mDb)
        return lastMonth;
    const Price &t = *globalStuff::mDb->mPrc;
    const int firstYear = range.between ? requested - 1 : range.end.Year();
    const int lastYear = range.between ? requested : range.end.Year();
    const auto cursor = globalStuff::mDb->SqlSelect(
        QStringLiteral("select * from %1 where %2 = ? and %3 between ? and ? ORDER by %3, %4")
            .arg(t.name(), t.dbpriceID->name(), t.dbyear->name(), t.dbmonth->name()),
        {id, firstYear, lastYear});
    if (!cursor)
        return lastMonth;
    const int startKey = dayKey(range.start), endKey = dayKey(range.end);
    const int count = cursor->RecordCount();
    for (bool on = cursor->FirstRecord(); on; on = cursor->NextRecord()) {
        const int recordYear = plat::ToInt32(plat::Val(cursor->field(t.dbyear->name())));
        const int month = cursor->intField(t.dbmonth->name());
        lastMonth = month;
        if (recordYear == requested && range.end.Month() < month) {
            // The separator after the previous month stays last otherwise.
            if (alb_->ListCount() > 0 && alb_->Cell(alb_->ListCount() - 1, 0).isEmpty())
                alb_->RemoveRow(alb_->ListCount() - 1);
            break;
        }
        if (month < 1 || month > 12)
            continue;
        addMonthRows(cursor->field(t.dbDaystring->name()), cursor->field(t.dbDaystringHL->name()), recordYear,
                     month, country, startKey, endKey);
        const int monthEnd = recordYear * 10000 + month * 100 + charts::daysInMonth(recordYear, month);
        if (cursor->position() < count && monthEnd >= startKey)
            alb_->AddRow(QStringList(4));
    }
    return lastMonth;
}

void TableWindow::addMonthRows(const QString &dayString, const QString &rangeString, int year, int month,
                               int country, int startKey, int endKey)
{
    // The closing tag, one past the month's last day, bounds the days read.
    const int closing = update::LastTag(dayString);
    const update::DayEntries days = update::ReadDays(dayString, closing);
    // A range string with fewer tags than the day string gives empty ranges.
    const update::DayEntries ranges = update::ReadDays(rangeString, closing);
    const int dayMarket = country < 7 ? 0 : country;
    for (int n = 1; n < closing; ++n) {
        const size_t k = size_t(n);
        if (!days.found[k] || !days.found[k + 1] || !plat::Date::isValidDate(year, month, n))
            continue;
        const Day day = storedDay(days.content[k]);
        const int key = year * 10000 + month * 100 + n;
        if (day.close.isEmpty() || day.close == QStringLiteral("0") || key < startKey || key > endKey)
            continue;
        QStringList cells(4);
        cells[0] = globalStuff::MakeAbbreviatedDate(plat::Date(year, month, n));
        cells[1] = globalStuff::FormatCurrency(day.close, dayMarket, -1);
        if (!day.volume.isEmpty() && day.volume != QStringLiteral("0"))
            cells[2] = day.volume + QStringLiteral("00");
        if (ranges.found[k] && ranges.found[k + 1])
            cells[3] = storedRange(ranges.content[k]);
        alb_->AddRow(cells);
    }
}

void TableWindow::addTodayRow(const QString &id, const QString &year, int requested, int country, int lastMonth)
{
    const plat::Listbox &fetched = *mainWindow::instance()->fetchLB;
    int row = 0;
    for (; row < fetched.ListCount(); ++row) {
        const QString posted = fetched.Cell(row, FetchCell::PostingDate);
        if (fetched.Cell(row, FetchCell::EquityId) == id && !posted.isEmpty() && posted.endsWith(year))
            break;
    }
    if (row < fetched.ListCount()) {
        const QString posted = fetched.Cell(row, FetchCell::PostingDate);
        const QString name = posted.mid(2, 3);
        int month = 0;
        for (size_t m = 0; m < globalStuff::monthDays.size() && !month; ++m)
            if (globalStuff::monthDays[m].value(0).startsWith(name, Qt::CaseInsensitive) && name.size() == 3)
                month = int(m) + 1;
        const plat::Date now = plat::Clock::now();
        if (!month)
            month = charts::latestTradingDay(now, country, {}).Month();
        const plat::Date date = dateOf(requested, month, plat::ToInt32(plat::Val(posted.left(2))), now);
        const QString text = globalStuff::MakeAbbreviatedDate(date);
        const int last = alb_->ListCount() - 1;
        if (text != (last >= 0 ? alb_->Cell(last, 0) : QString())) {
            if (month != lastMonth && last >= 0)
                alb_->AddRow(QStringList(4));
            QStringList cells(4);
            cells[0] = text;
            cells[1] = globalStuff::FormatCurrency(fetched.Cell(row, FetchCell::Last), country, -1);
            const QString low = fetched.Cell(row, FetchCell::DayLow);
            if (!low.isEmpty()) {
                cells[2] = fetched.Cell(row, FetchCell::Volume) + QStringLiteral("00");
                cells[3] = rangeText(low, fetched.Cell(row, FetchCell::DayHigh));
            }
            alb_->AddRow(cells);
        }
    }
    if (alb_->ListCount() > 0)
        alb_->setListIndex(alb_->ListCount() - 1);
}

void TableWindow::writeCaption(const FillRange &range)
{
    if (!range.between) {
        alb_->setHeading(0, QStringLiteral("   Jan ") + ytext + QStringLiteral(" - Dec ") + ytext);
        return;
    }
    const auto twoDigits = [](const QString &y) { return plat::Right(y, 2); };
    alb_->setHeading(0, QStringLiteral("%1 %2 '%3 - %4 %5 '%6")
                            .arg(range.start.Day())
                            .arg(monthAbbreviation(range.start.Month()))
                            .arg(twoDigits(QString::number(range.start.Year())))
                            .arg(range.end.Day())
                            .arg(monthAbbreviation(range.end.Month()))
                            .arg(twoDigits(ytext)));
}
