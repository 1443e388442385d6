// The price series of a chart period: the equity's monthly price records of
// the loaded years unpacked into one entry per calendar day, then the
// trading days of the period handed to the canvas in date order.

#include "charts/GraphWindow.h"

#include "charts/stockCanvasClass.h"
#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "platform/text/Text.h"
#include "store/MyDB.h"
#include "store/globalStuff.h"
#include "store/markets.h"
#include "store/months.h"
#include "update/DayEntries.h"

#include <QComboBox>
#include <QLineEdit>

#include <charconv>
#include <optional>

namespace {

constexpr qint64 kDay = 86400;
enum List { Close, Volume, Range1, Range2 };

int dayCount(int year, int month)
{
    if (month == 2)
        return globalStuff::IsLeap(QString::number(year));
    const auto &table = globalStuff::monthDays;
    const int n = size_t(month - 1) < table.size() ? plat::ToInt32(plat::Val(table[size_t(month - 1)].value(1))) : 0;
    if (n > 0)
        return n;
    int d = 31;
    while (!plat::Date::isValidDate(year, month, d))
        --d;
    return d;
}

void appendEmpty(std::array<std::vector<double>, 4> &lists, int days)
{
    for (auto &l : lists)
        l.insert(l.end(), size_t(days), 0.0);
}

// A plain decimal ("-12.50", "300") read straight from its characters, or
// nothing when the text has any other form. A three-year chart reads some
// four thousand of these at every repaint, and the locale-aware reading
// costs several times more; from_chars rounds the same way.
std::optional<double> plainDecimal(QStringView s)
{
    char buffer[32];
    if (s.size() >= qsizetype(sizeof buffer))
        return std::nullopt;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        const bool digitOrPoint = (c >= u'0' && c <= u'9') || c == u'.';
        if (!digitOrPoint && !(c == u'-' && i == 0))
            return std::nullopt;
        buffer[i] = char(c);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(buffer, buffer + s.size(), value);
    if (error != std::errc() || end != buffer + s.size())
        return std::nullopt;
    return value;
}

// "The numeric value of" a stored number: plain decimals read directly.
double number(QStringView s)
{
    if (s.isEmpty())
        return 0;
    if (const std::optional<double> plain = plainDecimal(s))
        return *plain;
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok ? v : plat::Val(s.toString());
}

} // namespace

void GraphWindow::AppendMonth(const QString &days, const QString &daysHL, int dayCount,
                              std::array<std::vector<double>, 4> &lists)
{
    const std::vector<QStringView> close = update::ReadDays(days, dayCount).content;
    for (int d = 1; d <= dayCount; ++d) {
        const QStringView e = close[size_t(d)];
        const qsizetype star = e.indexOf(QLatin1Char('*'));
        lists[Close].push_back(number(star < 0 ? e : e.left(star)));
        lists[Volume].push_back(star < 0 ? 0.0 : number(e.mid(star + 1)));
    }
    const std::vector<QStringView> range = update::ReadDays(daysHL, dayCount).content;
    for (int d = 1; d <= dayCount; ++d) {
        const QStringView e = range[size_t(d)];
        const qsizetype star = e.indexOf(QLatin1Char('*'));
        lists[Range1].push_back(number(star < 0 ? e : e.left(star)));
        lists[Range2].push_back(number(star < 0 ? e : e.mid(star + 1)));
    }
}

// Everything a load reads besides the constant calendar tables: the
// period, the equity and its market, today's date (the time of day only
// moves the dates) and the stored prices. None when the database cannot
// tell whether its contents changed.
std::optional<GraphWindow::Loaded::Key> GraphWindow::loadKey(int endYear, int yearsBack, int loadMode) const
{
    plat::db::Database::ContentMark data;
    if (globalStuff::mDb) {
        const auto mark = globalStuff::mDb->contentMark();
        if (!mark)
            return std::nullopt;
        data = *mark;
    }
    const plat::Date now = plat::Clock::now();
    return Loaded::Key{endYear,
                       yearsBack,
                       loadMode,
                       PUMtime->currentIndex(),
                       plat::ToInt32(plat::Val(year->text())),
                       stockCanvas->rowEX,
                       now.Year(),
                       now.Month(),
                       now.Day(),
                       globalStuff::holidays.startsWith(u'0'),
                       stockCanvas->stockID,
                       plat::Left(windowTitle(), 3),
                       data};
}

void GraphWindow::GetGraphData(int endYear, int yearsBack, int loadMode)
{
    if (!bycode)
        return;
    bycode = false;
    stockCanvasClass &c = *stockCanvas;
    const plat::Date now = plat::Clock::now();
    const double timeOfDay = now.Hour() * 3600.0 + now.Minute() * 60.0 + now.Second();
    const std::optional<Loaded::Key> key = loadKey(endYear, yearsBack, loadMode);
    if (key && m_loaded && m_loaded->key == *key) {
        c.stockValue = m_loaded->close;
        c.volumeValue = m_loaded->volume;
        c.highValue = m_loaded->high;
        c.lowValue = m_loaded->low;
        c.stockDop = m_loaded->dayStart;
        for (double &d : c.stockDop)
            d += timeOfDay;
        return;
    }
    m_loaded.reset();
    std::array<std::vector<double>, 4> lists;
    for (auto &l : lists)
        l.reserve(size_t(366 * (yearsBack + 1)));
    const bool complete = loadYears(endYear, yearsBack, loadMode, lists);
    fillSeries(endYear, yearsBack, loadMode, lists);
    rsGr.reset();
    if (key && complete) {
        m_loaded = Loaded{*key, c.stockValue, c.volumeValue, c.highValue, c.lowValue, c.stockDop};
        for (double &d : m_loaded->dayStart)
            d -= timeOfDay;
    }
}

bool GraphWindow::loadYears(int endYear, int yearsBack, int loadMode, std::array<std::vector<double>, 4> &lists)
{
    bool complete = true;
    const int chosenMonth = PUMtime->currentIndex() - 3;
    const int fieldYear = plat::ToInt32(plat::Val(year->text()));
    for (int y = endYear - yearsBack; y <= endYear; ++y) {
        rsGr.reset();
        const bool monthQuery = loadMode == 2;
        // A query the database refuses reads as a year without records.
        try {
            if (globalStuff::mDb) {
                const Price &t = *globalStuff::mDb->mPrc;
                const QString where = monthQuery ? QStringLiteral("%1 = ? and %2 = ? and %3 = ?")
                                                       .arg(t.dbpriceID->name(), t.dbmonth->name(), t.dbyear->name())
                                                 : QStringLiteral("%1 = ? and %2 = ? ORDER BY %3")
                                                       .arg(t.dbpriceID->name(), t.dbyear->name(), t.dbmonth->name());
                const QVariantList params = monthQuery ? QVariantList{stockCanvas->stockID, chosenMonth, fieldYear}
                                                       : QVariantList{stockCanvas->stockID, y};
                rsGr = globalStuff::mDb->SqlSelect(QStringLiteral("select * from %1 where ").arg(t.name()) + where,
                                                   params);
            }
        } catch (const plat::Exception &) {
            rsGr.reset();
            complete = false;
        }
        if (!rsGr || rsGr->RecordCount() == 0) {
            appendEmpty(lists, monthQuery ? dayCount(y, chosenMonth) : (globalStuff::IsLeap(QString::number(y)) == 28 ? 365 : 366));
            continue;
        }
        int m = 1;
        const QString monthField = globalStuff::mDb->mPrc->dbmonth->name();
        const QString dayField = globalStuff::mDb->mPrc->dbDaystring->name();
        const QString rangeField = globalStuff::mDb->mPrc->dbDaystringHL->name();
        for (bool on = rsGr->FirstRecord(); on; on = rsGr->NextRecord()) {
            const int mo = rsGr->intField(monthField);
            // A month outside the year, or one already placed, would shift
            // every later day off its date: such a record is passed over.
            if (monthQuery ? (mo != chosenMonth || m > 1) : (mo < m || mo > 12))
                continue;
            if (!monthQuery)
                for (; m < mo; ++m)
                    appendEmpty(lists, dayCount(y, m));
            m = mo + 1;
            AppendMonth(rsGr->field(dayField), rsGr->field(rangeField), dayCount(monthQuery ? fieldYear : y, mo),
                        lists);
        }
        if (monthQuery && m == 1)
            appendEmpty(lists, dayCount(y, chosenMonth));
        if (!monthQuery)
            for (; m <= 12; ++m)
                appendEmpty(lists, dayCount(y, m));
    }
    return complete;
}

void GraphWindow::fillSeries(int endYear, int yearsBack, int loadMode, const std::array<std::vector<double>, 4> &lists)
{
    stockCanvasClass &c = *stockCanvas;
    for (auto *series : {&c.stockValue, &c.volumeValue, &c.highValue, &c.lowValue, &c.stockDop})
        series->clear();
    const plat::Date now = plat::Clock::now();
    const int market = c.rowEX;
    const QString label = plat::Left(windowTitle(), 3);
    const auto trading = [&](const plat::Date &d) {
        return globalStuff::FilterDays(d.DayOfYear(), d.DayOfWeek(), d.Year(), market, label);
    };
    const qsizetype count = qsizetype(lists[Close].size());
    const auto keep = [&](qsizetype i, const plat::Date &d) {
        c.stockValue.push_back(lists[Close][size_t(i)]);
        c.volumeValue.push_back(lists[Volume][size_t(i)]);
        c.highValue.push_back(lists[Range1][size_t(i)]);
        c.lowValue.push_back(lists[Range2][size_t(i)]);
        c.stockDop.push_back(double(d.TotalSeconds()));
    };
    // Each date carries the time of day at which the load runs.
    const auto at = [&](int y, int m, int d) { return plat::Date(y, m, d, now.Hour(), now.Minute(), now.Second()); };

    if (loadMode != 1) {
        plat::Date walk = loadMode == 0 ? at(endYear - yearsBack, 1, 1) : at(endYear, PUMtime->currentIndex() - 3, 1);
        for (qsizetype i = 0; i < count; ++i, walk.setTotalSeconds(walk.TotalSeconds() + kDay))
            if (trading(walk))
                keep(i, walk);
        return;
    }
    // Year to date: today's day and month in the field's year (the month's
    // last day when that year lacks it), back to a trading day.
    const int fieldYear = plat::ToInt32(plat::Val(year->text()));
    plat::Date end = at(fieldYear, now.Month(), std::min(now.Day(), dayCount(fieldYear, now.Month())));
    while (!trading(end))
        end.setTotalSeconds(end.TotalSeconds() - kDay);
    plat::Date start = end;
    start.setTotalSeconds(end.TotalSeconds() - 365 * kDay);
    const int startYear = start.Year();
    while (!trading(start)) {
        start.setTotalSeconds(start.TotalSeconds() - kDay);
        if (start.Year() != startYear) {
            start.setTotalSeconds(start.TotalSeconds() + kDay);
            break;
        }
    }
    const plat::Date first = at(endYear - yearsBack, 1, 1);
    qsizetype i = qsizetype((start.TotalSeconds() - first.TotalSeconds()) / kDay);
    for (; i < count && start.TotalSeconds() <= end.TotalSeconds(); ++i) {
        if (i >= 0 && trading(start))
            keep(i, start);
        start.setTotalSeconds(start.TotalSeconds() + kDay);
    }
}
