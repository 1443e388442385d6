// The quote detail panel's texts: stInfo, eleven lines of a label and a
// value, filled from one update-list row, and the list heading naming the
// row's posting date. The fetch panel draws them; nothing is drawn here.

#include "mainwindow/mainWindow.h"

#include "mainwindow/FetchCells.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Listbox.h"
#include "store/currency.h"
#include "store/datetexts.h"
#include "store/globalStuff.h"

namespace {

const QString kDefaultHeading = QStringLiteral("List of Equities available for Update");
const QString kDow = QStringLiteral("Dow Jones Industrial Average");
const QString kFtse = QStringLiteral("FTSE 100 Index (London)");
const QString kNotAvailable = QStringLiteral("not available");
const QString kPairNA = QStringLiteral("n/a / n/a");

using Lines = std::array<std::array<QString, 2>, 11>;

// One row's cells and the market argument its amounts are formatted with.
struct Row {
    const plat::Listbox &lb;
    int row;
    int market;
    QString cell(int c) const { return lb.Cell(row, c); }
    double value(int c) const { return plat::Val(cell(c)); }
    bool wide(int c) const { return cell(c).size() > 6; }
    QString money(int c, int precision) const { return globalStuff::FormatCurrency(cell(c), market, precision); }
};

// A whole number with commas between thousands; zero reads "0".
QString grouped(double value)
{
    const QString text = plat::Format(value, QStringLiteral("###,###,###,###"));
    return text.isEmpty() ? QStringLiteral("0") : text;
}

void setLine(Lines &lines, int line, const QString &label, const QString &value)
{
    lines[size_t(line)][0] = label;
    lines[size_t(line)][1] = value;
}

// An index row: change, 52-week high and low, day's range, volume.
void indexLines(Lines &lines, const QString &text, Row &r)
{
    QString title;
    if (plat::InStrB(text, kDow) > 0) {
        title = kDow;
    } else if (plat::InStrB(text, kFtse) > 0) {
        title = kFtse;
        r.market = globalStuff::kPoundAmount;
    } else {
        // Up to the first "Index" and the blank after it.
        title = plat::Left(text, plat::InStrB(text, QStringLiteral("Index")) + 5);
    }
    lines[0][0] = title;
    setLine(lines, 1, QStringLiteral("Percentage Change........"), r.cell(FetchCell::ChangePct) + QStringLiteral("%"));
    const bool dow = title == kDow;
    setLine(lines, 2, QStringLiteral("52 week High................."), dow ? kNotAvailable : r.money(FetchCell::High52, -1));
    setLine(lines, 3, QStringLiteral("52 week Low.................."), dow ? kNotAvailable : r.money(FetchCell::Low52, -1));
    setLine(lines, 4, QStringLiteral("Day's Trading Range......."),
            dow ? kNotAvailable
                : r.money(FetchCell::DayLow, -1) + QStringLiteral(" - ") + r.money(FetchCell::DayHigh, -1));
    // Only these two indices report a volume, and as stored (no factor 100).
    const bool volume = plat::InStrB(text, kDow) > 0 || plat::InStrB(text, QStringLiteral("TSX Composite Index")) > 0;
    setLine(lines, 5, QStringLiteral("Volume.........................."),
            volume ? grouped(r.value(FetchCell::Volume)) + QStringLiteral(" Shares") : kNotAvailable);
}

// A pair of amounts, both without cents once either cell is wide (1000.00
// or more), so large prices lose their cents together.
QString pair(const Row &r, int low, int high, const QString &between)
{
    const int p = r.wide(low) || r.wide(high) ? 0 : -1;
    return r.money(low, p) + between + r.money(high, p);
}

void equityRanges(Lines &lines, const Row &r)
{
    setLine(lines, 1, QStringLiteral("52 week Low / High......"),
            r.value(FetchCell::Low52) > 0 ? pair(r, FetchCell::Low52, FetchCell::High52, QStringLiteral(" / ")) : kPairNA);
    setLine(lines, 2, QStringLiteral("EPS / PE Ratio................"),
            r.market <= 7 && r.value(FetchCell::EPS) > 0
                ? r.money(FetchCell::EPS, -1) + QStringLiteral(" / ") + r.cell(FetchCell::PE)
                : kPairNA);
    setLine(lines, 3, QStringLiteral("Dividend / Yield............"),
            r.value(FetchCell::Dividend) > 0
                ? r.money(FetchCell::Dividend, -1) + QStringLiteral(" / ") + r.cell(FetchCell::Yield) + QStringLiteral("%")
                : kPairNA);
    // Both ends of the day's range zero at two decimals: no trading seen.
    const QString zeroRange = globalStuff::FormatCurrency(QStringLiteral("0.00"), r.market, -1) + QStringLiteral(" - ")
        + globalStuff::FormatCurrency(QStringLiteral("0.00"), r.market, -1);
    QString range = kNotAvailable;
    QString volume = kNotAvailable;
    if (r.money(FetchCell::DayLow, -1) + QStringLiteral(" - ") + r.money(FetchCell::DayHigh, -1) != zeroRange) {
        range = pair(r, FetchCell::DayLow, FetchCell::DayHigh, QStringLiteral(" / "));
        const QString shares = grouped(r.value(FetchCell::Volume) * 100) + QStringLiteral(" Shares");
        if (shares != QStringLiteral("0 Shares"))
            volume = shares;
    }
    setLine(lines, 4, QStringLiteral("Day's Trading Range......"), range);
    setLine(lines, 5, QStringLiteral("Volume........................."), volume);
}

void equityPrices(Lines &lines, const QString &text, const Row &r)
{
    const int p = r.wide(FetchCell::Open) || r.wide(FetchCell::Bid) || r.wide(FetchCell::Ask) ? 0 : -1;
    const auto price = [&](int c) { return r.value(c) > 0 ? r.money(c, p) : QStringLiteral("n/a"); };
    setLine(lines, 6, QStringLiteral("Open........."), price(FetchCell::Open));
    setLine(lines, 7, QStringLiteral("Bid............."), price(FetchCell::Bid));
    setLine(lines, 8, QStringLiteral("Ask............"), price(FetchCell::Ask));
    // The sign comes from the change written in the row text; cell 17 gives
    // the digits and the "%".
    const int chng = plat::InStrB(text, QStringLiteral("Chng"));
    QString change = QStringLiteral("0.00%");
    if (chng > 0) {
        const bool up = plat::InStrB(plat::Mid(text, chng), QStringLiteral("+")) > 0;
        change = (up ? QStringLiteral("+") : QStringLiteral("-")) + r.cell(FetchCell::ChangePct);
    }
    setLine(lines, 9, QStringLiteral("% Change..."), change);
}

} // namespace

void mainWindow::SetStText(int row)
{
    for (auto &line : stInfo)
        line = {};
    const QString posted = fetchLB->Cell(row, FetchCell::PostingDate);
    const int month = globalStuff::DateParsing(posted);
    if (month == 0) {
        fetchLB->setHeading(FetchCell::Text, kDefaultHeading);
        return;
    }
    const plat::Date date(int(plat::Val(QStringLiteral("20") + plat::Right(posted, 2))), month,
                          int(plat::Val(plat::Left(posted, 2))));
    fetchLB->setHeading(FetchCell::Text,
                        QStringLiteral("Equity's Posting Date is: ") + globalStuff::MakeAbbreviatedDate(date));

    const QString text = fetchLB->Cell(row, FetchCell::Text);
    if (!bogus(2, row)) {
        Row r{*fetchLB, row, 0};
        indexLines(stInfo, text, r);
    } else {
        const Row r{*fetchLB, row, plat::ToInt32(plat::Val(fetchLB->Cell(row, FetchCell::Market)))};
        stInfo[0][0] = plat::Left(text, plat::InStrB(text, QStringLiteral("... L")) - 1);
        equityRanges(stInfo, r);
        equityPrices(stInfo, text, r);
    }
    stInfo[10][1].clear();
    fetchBkgrnd->update();
}

void mainWindow::Blankstcv()
{
    for (auto &line : stInfo)
        line[0].clear();
    fetchBkgrnd->update();
    fetchLB->setHeading(FetchCell::Text, kDefaultHeading);
}
