// The S&P/ASX 200 and FTSE 100 summary pages of the first quote service.

#include "quotes/IndexPages.h"

#include "quotes/PageText.h"

#include "mainwindow/FetchCells.h"
#include "platform/text/Text.h"

namespace quotes::index {

bool isAsxName(const QString &displayName)
{
    return displayName.compare(QStringLiteral(" Australian S&P/ASX 200 Index"), Qt::CaseInsensitive) == 0;
}

std::optional<AsxFtseValues> asxFtseValues(const QByteArray &page)
{
    const int p1 = plat::InStrB(page, "IndexValue");
    if (p1 == 0)
        return std::nullopt;
    const int p2 = plat::InStrB(p1, page, "ecn_warning");
    AsxFtseValues v;
    v.segment = p2 ? Sub(page, p1, p2 - p1 - 2) : QByteArray();
    v.value = Latin(Cut(Ungroup(Field(v.segment, 6)), 6));
    return v;
}

ParsedRow asxFtseErrorRow(const QString &displayName)
{
    ParsedRow row;
    row.text = displayName + QStringLiteral("   Error encountered while retrieving information...");
    row.set(FetchCell::SortKey, QStringLiteral("zz"));
    return row;
}

// The text from the first mark on; all of it when the mark is missing.
static QByteArray fromMark(const QByteArray &text, const QByteArray &mark)
{
    const qsizetype at = text.indexOf(mark);
    return at < 0 ? text : text.mid(at);
}

static QString rangeEnd(const QByteArray &r, int n)
{
    return Latin(Ungroup(Cut(Field(r, n), 6)));
}

ParsedRow asxFtseRow(const AsxFtseValues &values, const plat::Date &trade, const AsxFtseContext &ctx,
                     const Calendar &cal, QString *postingDate)
{
    const bool asx = isAsxName(ctx.displayName);
    const QString time = cal.abbreviatedTime(trade);
    const QString posting = plat::Format(trade.Day(), QStringLiteral("00"))
        + cal.monthNames.value(trade.Month() - 1).left(3).toUpper() + QString::number(trade.Year());
    if (postingDate)
        *postingDate = posting;
    const QString dateTime = cal.abbreviatedDate(trade) + QLatin1Char(' ') + time + QLatin1Char(' ') + ctx.zone;

    // The page writes the change without its sign; the direction comes from
    // a "down" mark. The sign is put in front of the size of the change, so a
    // signed figure on the page cannot come out as "--".
    const double raw = Value(Cut(Field(values.segment, 26), 3));
    QString change = plat::Format(qAbs(raw), QStringLiteral("-#####.00"));
    if (Value(change) >= 0.01)
        change.prepend(plat::InStrB(values.segment.toLower(), "down") > 0 ? QLatin1Char('-') : QLatin1Char('+'));
    else
        change.clear();

    const double v = Value(values.value);
    ParsedRow row;
    row.text = ctx.displayName + QStringLiteral("  Last Trade: ") + ctx.currencyPrefix
        + plat::Format(v, QStringLiteral("#,###,###.00")) + (asx ? QStringLiteral(" AUD - ") : QStringLiteral(" GBP - "))
        + dateTime;
    if (Value(change) != 0)
        row.text += QStringLiteral(" Chng: ") + change;

    const QByteArray r1 = fromMark(values.segment, "Day'sRange:");
    const QByteArray r2 = fromMark(r1, "52wkRange:");
    row.set(FetchCell::PostingDate, posting);
    row.set(FetchCell::Last, plat::Format(v, QStringLiteral("#########.00")));
    row.set(FetchCell::DayHigh, rangeEnd(r1, 6));
    row.set(FetchCell::DayLow, rangeEnd(r1, 4));
    row.set(FetchCell::High52, rangeEnd(r2, 6));
    row.set(FetchCell::Low52, rangeEnd(r2, 4));
    row.set(FetchCell::ChangePct, PercentOf(Value(change), v, QStringLiteral("-#####.00")));
    row.set(FetchCell::SortKey, QStringLiteral("zz"));
    row.plainCheckCell = true;
    return row;
}

} // namespace quotes::index
