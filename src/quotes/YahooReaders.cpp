/*
 * Cuts the values of one quote out of a downloaded page by position, without parsing the markup.
 * The usual reader takes the slice between two literal markers, picks a numbered field in it and
 * drops a fixed count of trailing characters. The market chooses the markers and numbers, so a tag
 * added or removed inside a slice shifts the value to another field. The readers share no state
 * and can run in any order. The change takes two of them: changeText gives its text, and isDown
 * finds its direction in the slice from changeSlice.
 */
#include "quotes/YahooReaders.h"

#include "quotes/PageText.h"

#include "platform/system/Settings.h"

namespace quotes::yahoo {

ImageHosts imageHosts()
{
    // Both hosts become bytes because changeText searches for them in the raw page.
    return {plat::Setting(QStringLiteral("pages/imageHostA"), QStringLiteral("img-a.quotes.invalid")).toString().toLatin1(),
            plat::Setting(QStringLiteral("pages/imageHostB"), QStringLiteral("img-b.quotes.invalid")).toString().toLatin1()};
}

QByteArray londonTradeDay(const QByteArray &page)
{
    return Cut(Field(Slice(page, "TradeTime", "</span>"), 3), 4);
}

// The price sits in field 5 for Toronto and field 6 elsewhere.
QByteArray lastTrade(const QByteArray &page, int market)
{
    const QByteArray s = Slice(page, "LastTrade:", "Change:");
    switch (market) {
    case London:
        return Cut(Field(s, 6), 3);
    case Toronto: {
        const QByteArray f = Field(s, 5);
        // A Toronto price followed by "CAD" loses three more characters, 6 instead of 3, so the
        // currency letters do not stay in the number.
        return Cut(f, plat::InStrB(f, "CAD") > 0 ? 6 : 3);
    }
    default:
        return Cut(Field(s, 6), 6);
    }
}

QByteArray changeSlice(const QByteArray &page)
{
    return Slice(page, "Change:", "PrevClose:");
}

QByteArray changeText(const QByteArray &page, int market, const ImageHosts &hosts)
{
    const QByteArray s = changeSlice(page);
    // An empty host counts as absent, so a blank setting selects the fields used for a page
    // without the image.
    auto hasHost = [&s](const QByteArray &host) { return !host.isEmpty() && plat::InStrB(s, host) > 0; };
    if (market == London)
        return Cut(Field(s, hasHost(hosts.a) ? 6 : 4), 3);
    const QByteArray &host = market == UnitedStates ? hosts.b : hosts.a;
    if (hasHost(host))
        return Cut(Field(s, 6), 3);
    // Without the image the text after the number has no fixed length, so the leading number is
    // taken instead of cutting a set count.
    return NumericPrefix(Field(s, 5));
}

bool isDown(const QByteArray &slice)
{
    // Lowering the slice lets the two lower-case needles match whatever letter case the page uses.
    const QByteArray lower = slice.toLower();
    return plat::InStrB(lower, "change-down") > 0 || plat::InStrB(lower, "color:#cc0000") > 0;
}

// Toronto pages carry one tag less around the quote cells than the others.
static QByteArray cellValue(const QByteArray &slice, int market)
{
    if (market == Toronto)
        return Ungroup(Cut(Field(slice, 3), 4));
    return Ungroup(Cut(Field(slice, 4), 6));
}

QByteArray volume(const QByteArray &page, int market)
{
    return cellValue(Slice(page, "Volume:", "AvgVol"), market);
}

QByteArray open(const QByteArray &page)
{
    return Ungroup(Cut(Field(Slice(page, "Open", "Bid:"), 3), 4));
}

QByteArray bid(const QByteArray &page, int market)
{
    return cellValue(Slice(page, "Bid:", "Ask:"), market);
}

QByteArray ask(const QByteArray &page, int market)
{
    QByteArray s = Slice(page, "Ask:", "1yTarget");
    // A page without the "1yTarget" marker gives an empty slice; the end of the table row then
    // bounds the ask.
    if (s.isEmpty())
        s = Slice(page, "Ask:", "</tr>");
    return cellValue(s, market);
}

Range range52(const QByteArray &page, int market)
{
    if (market == London) {
        const QByteArray s = Slice(page, "52wkRange:", "<thscope=");
        return {Ungroup(Cut(Field(s, 4), 6)), Ungroup(Cut(Field(s, 6), 6))};
    }
    const QByteArray s = Slice(page, "52wkRange:", "<tr>");
    if (market == Toronto) {
        const QByteArray f = Field(s, 3);
        // With no dash the whole text becomes the low and the high stays empty.
        if (plat::InStrB(f, "-") == 0)
            return {f, {}};
        return {plat::NthFieldB(f, "-", 1), Cut(After(f, "-"), 4)};
    }
    return {Ungroup(Cut(Field(s, 4), 6)), Ungroup(Cut(Field(s, 6), 6))};
}

// The text of the day-range cell: after "tabledata1" and the two characters
// that close its tag, up to the next "</td>".
static QByteArray dayRangeText(const QByteArray &page)
{
    // Each search starts at the previous hit, so the cell found is the first one after "sRange:";
    // a miss at any step gives an empty text.
    const int p = plat::InStrB(page, "sRange:");
    if (p == 0)
        return {};
    const int q = plat::InStrB(p, page, "tabledata1");
    if (q == 0)
        return {};
    const int e = plat::InStrB(q, page, "</td>");
    if (e == 0)
        return {};
    // The 12 is the ten letters of "tabledata1" plus the two closing characters. With q = 100 and
    // e = 130 the text starts at 112 and has 18 characters, ending just before "</td>".
    return Sub(page, q + 12, e - q - 12);
}

Range dayRange(const QByteArray &page, int market)
{
    if (market == London) {
        const QByteArray s = Slice(page, "sRange:", "52wkRange:");
        return {Ungroup(Cut(Field(s, 5), 6)), Ungroup(Cut(Field(s, 9), 6))};
    }
    const QByteArray t = dayRangeText(page);
    if (market == Toronto) {
        // A tag may precede the range; the last character always stays.
        qsizetype i = 0;
        // For "<b>10.00-11.00" this stops at the "1" of "10.00". An empty text skips the loop and
        // gives an empty range.
        while (i + 1 < t.size() && (t[i] < '0' || t[i] > '9'))
            ++i;
        const QByteArray r = t.mid(i);
        if (plat::InStrB(r, "-") == 0)
            return {r, {}};
        return {plat::NthFieldB(r, "-", 1), After(r, "-")};
    }
    return {Ungroup(Cut(Field(t, 3), 6)), Ungroup(Cut(Field(t, 7), 6))};
}

// The dividend cell of the Toronto and United States layouts: "0.50(2.10%)".
static QByteArray dividendCell(const QByteArray &page, int market)
{
    const QByteArray s = market == UnitedStates ? Slice(page, "Div", "warning")
                                                : Slice(page, "Div&amp", "</tr>");
    return Cut(Field(s, 3), 4);
}

QByteArray dividend(const QByteArray &page, int market)
{
    if (market == London) {
        const QByteArray x = Field(Slice(page, "Div&", "<divclass="), 3);
        // London's dividend counts only when a parenthesis follows it; otherwise the result is
        // empty.
        return plat::InStrB(x, "(") > 0 ? plat::NthFieldB(x, "(", 1) : QByteArray();
    }
    return Ungroup(plat::NthFieldB(dividendCell(page, market), "(", 1));
}

double australianDividend(const QByteArray &dividendText)
{
    const QByteArray cents = NumericPrefix(Field(Slice(dividendText, "<tdclass=", "FRANK"), 2));
    // The extract is in cents: 45 becomes 0.45 dollars.
    return Value(cents) / 100.0;
}

QByteArray yieldText(const QByteArray &page, int market)
{
    const QByteArray x = dividendCell(page, market);
    if (plat::InStrB(x, "(") > 0)
        return Cut(After(x, "("), 2);
    return Cut(x, 2);
}

QByteArray peRatio(const QByteArray &page, int market, const QByteArray &quoteDetail)
{
    switch (market) {
    case London:
        return Cut(Field(Slice(page, "P/E", "EPS"), 5), 5);
    case Toronto:
        return Cut(Field(Slice(page, "P/E<small>(ttm)", "</tr>"), 5), 1);
    // Australia's ratio and its earnings come from the same slice of quoteDetail, fields 13 and
    // 15, so a change to these markers affects both readers.
    case Australia:
        return Cut(Field(Slice(quoteDetail, "P/ERatio", "ExDivDate"), 13), 4);
    default:
        return Cut(Field(Slice(page, "P/E<spanclass=", "</td>"), 5), 1);
    }
}

QByteArray earnings(const QByteArray &page, int market, const QByteArray &quoteDetail)
{
    switch (market) {
    case London:
        return Cut(Field(Slice(page, "EPS", "Div&"), 5), 5);
    case Toronto:
        return Cut(Field(Slice(page, "EPS<small>(ttm)", "</tr>"), 5), 4);
    case Australia:
        return Cut(Field(Slice(quoteDetail, "P/ERatio", "ExDivDate"), 15), 4);
    default:
        return Field(Slice(page, "EPS<spanclass=", "</td>"), 5);
    }
}

} // namespace quotes::yahoo
