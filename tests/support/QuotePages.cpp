/*
 * Holds canned HTML of quote pages and hands each out as a fresh QByteArray, so a caller may alter
 * its copy without touching what the next call gives. There is no shared mutable state and no
 * order of calls: the Yahoo pages are constants picked by market number, and the other pages sit
 * in the functions that return them. Two functions fill in a part of the page by text replacement,
 * a date or an index name; the rest is fixed. The pages differ on purpose-relevant points of
 * markup, such as nesting, line breaks inside cells and how a fall is shown, so tidying the HTML
 * changes what a parser is put through.
 */
#include "support/QuotePages.h"

namespace pages {

// The change is written without a sign: only the class "change-down" says that 0.25 is a fall,
// which agrees with 125.50 against the previous close of 125.75. Single values sit at different
// depths (a span in bold in big, a lone span, bare text), the day's range has two spans around
// each end, and the P/E cell has a line break before its closing tag. The raw string ends at the
// first closing parenthesis followed by a double quote, so that pair must not appear in the HTML.
static const char *kYahooUS = R"(<html><head><title>IBM: Summary</title></head>
<body><div id="FinanceSearch"><form action="/q">Get quotes</form></div>
<div class="yfi_quote_summary"><table id="table1">
<tr><th scope="row" width="48%">Last Trade:</th><td class="yfnc_tabledata1"><big><b><span id="l10">125.50</span></b></big></td></tr>
<tr><th scope="row" width="48%">Trade Time:</th><td class="yfnc_tabledata1"><span id="t10">4:00PM EDT</span></td></tr>
<tr><th scope="row" width="48%">Change:</th><td class="yfnc_tabledata1"><span class="change-down"><b>0.25</b></span></td></tr>
<tr><th scope="row" width="48%">Prev Close:</th><td class="yfnc_tabledata1">125.75</td></tr>
<tr><th scope="row" width="48%">Open:</th><td class="yfnc_tabledata1">125.00</td></tr>
<tr><th scope="row" width="48%">Bid:</th><td class="yfnc_tabledata1"><span id="b">125.40</span></td></tr>
<tr><th scope="row" width="48%">Ask:</th><td class="yfnc_tabledata1"><span id="a">125.60</span></td></tr>
<tr><th scope="row" width="48%">1y Target Est:</th><td class="yfnc_tabledata1">140.00</td></tr>
</table><table id="table2">
<tr><th scope="row" width="48%">Day's Range:</th><td class="yfnc_tabledata1"><span><span>124.00</span></span> - <span><span>126.50</span></span></td></tr>
<tr><th scope="row" width="48%">52wk Range:</th><td class="yfnc_tabledata1"><span>98.10</span> - <span>130.00</span></td></tr>
<tr><th scope="row" width="48%">Volume:</th><td class="yfnc_tabledata1"><span id="v">1,234,567</span></td></tr>
<tr><th scope="row" width="48%">Avg Vol (3m):</th><td class="yfnc_tabledata1">2,000,000</td></tr>
<tr><th scope="row" width="48%">P/E <span class="small">(ttm)</span>:</th><td class="yfnc_tabledata1">15.20
</td></tr>
<tr><th scope="row" width="48%">EPS <span class="small">(ttm)</span>:</th><td class="yfnc_tabledata1">8.25</td></tr>
<tr><th scope="row" width="48%">Div &amp; Yield:</th><td class="yfnc_tabledata1">0.50 (2.10%)</td></tr>
</table><p class="warning">Quotes delayed.</p></div></body></html>
)";

// Unlike the US page, each range is one run of text in its cell ("12.30 - 12.50") with no spans to
// part its ends, the values carry no ids, and there is no Trade Time row. The div before the table
// is FinanceHome, where the other three Yahoo pages have FinanceSearch. The rise shows only in the
// class "change-up": 12.34 - 12.22 = 0.12.
static const char *kYahooToronto = R"(<html><head><title>XYZ.TO: Summary</title></head>
<body><div id="FinanceHome"><form action="/q">Get quotes</form></div>
<table id="table1">
<tr><th scope="row">Last Trade:</th><td class="yfnc_tabledata1"><big><b>12.34</b></big></td></tr>
<tr><th scope="row">Change:</th><td class="yfnc_tabledata1"><span class="change-up"><b>0.12</b></span></td></tr>
<tr><th scope="row">Prev Close:</th><td class="yfnc_tabledata1">12.22</td></tr>
<tr><th scope="row">Open:</th><td class="yfnc_tabledata1">12.25</td></tr>
<tr><th scope="row">Bid:</th><td class="yfnc_tabledata1">12.33</td></tr>
<tr><th scope="row">Ask:</th><td class="yfnc_tabledata1">12.35</td></tr>
<tr><th scope="row">1y Target Est:</th><td class="yfnc_tabledata1">14.00</td></tr>
<tr><th scope="row">Day's Range:</th><td class="yfnc_tabledata1">12.30 - 12.50</td></tr>
<tr><th scope="row">52wk Range:</th><td class="yfnc_tabledata1">10.30 - 15.60</td></tr>
<tr><th scope="row">Volume:</th><td class="yfnc_tabledata1">1,234,567</td></tr>
<tr><th scope="row">Avg Vol (3m):</th><td class="yfnc_tabledata1">900,000</td></tr>
<tr><th scope="row">P/E <small>(ttm)</small>:</th><td class="yfnc_tabledata1">11.50</td></tr>
<tr><th scope="row">EPS <small>(ttm)</small>:</th><td class="yfnc_tabledata1">1.07</td></tr>
<tr><th scope="row">Div &amp; Yield:</th><td class="yfnc_tabledata1">0.40 (3.24%)</td></tr>
</table></body></html>
)";

// Australia: the US layout's cells; dividend, P/E and EPS come from the
// quote-detail and dividends pages.
static const char *kYahooAus = R"(<html><head><title>BHP.AX: Summary</title></head>
<body><div id="FinanceSearch"><form action="/q">Get quotes</form></div>
<table id="table1">
<tr><th scope="row">Last Trade:</th><td class="yfnc_tabledata1"><big><b><span id="l10">41.20</span></b></big></td></tr>
<tr><th scope="row">Change:</th><td class="yfnc_tabledata1"><img width="10" height="14" src="http://img-a.test/up_g.gif" alt="Up"><b style="color:#008800;"><span class="c">0.30</b></span></td></tr>
<tr><th scope="row">Prev Close:</th><td class="yfnc_tabledata1">40.90</td></tr>
<tr><th scope="row">Open:</th><td class="yfnc_tabledata1">41.00</td></tr>
<tr><th scope="row">Bid:</th><td class="yfnc_tabledata1"><span id="b">41.19</span></td></tr>
<tr><th scope="row">Ask:</th><td class="yfnc_tabledata1"><span id="a">41.21</span></td></tr>
<tr><th scope="row">Day's Range:</th><td class="yfnc_tabledata1"><span><span>40.80</span></span> - <span><span>41.50</span></span></td></tr>
<tr><th scope="row">52wk Range:</th><td class="yfnc_tabledata1"><span>30.00</span> - <span>45.00</span></td></tr>
<tr><th scope="row">Volume:</th><td class="yfnc_tabledata1"><span id="v">8,765,400</span></td></tr>
<tr><th scope="row">Avg Vol (3m):</th><td class="yfnc_tabledata1">9,000,000</td></tr>
</table></body></html>
)";

// The Change cell gives no direction at all, neither sign, class nor image; it follows only from
// the other rows: 512.00 - 508.50 = +3.50. The trade time is a day ("5Jan") rather than a clock
// time, and P/E and EPS are wrapped in a div inside a span, which the other Yahoo pages do not do.
static const char *kYahooLondon = R"(<html><head><title>VOD.L: Summary</title></head>
<body><div id="FinanceSearch"><form action="/q">Get quotes</form></div>
<table id="table1">
<tr><th scope="row">Last Trade:</th><td class="yfnc_tabledata1"><big><b><span>512.00</b></span></big></td></tr>
<tr><th scope="row">Trade Time:</th><td class="yfnc_tabledata1">5Jan</td></tr>
<tr><th scope="row">Change:</th><td class="yfnc_tabledata1"><b>3.50</b></td></tr>
<tr><th scope="row">Prev Close:</th><td class="yfnc_tabledata1">508.50</td></tr>
<tr><th scope="row">Open:</th><td class="yfnc_tabledata1">509.00</td></tr>
<tr><th scope="row">Bid:</th><td class="yfnc_tabledata1"><span id="b">511.50</span></td></tr>
<tr><th scope="row">Ask:</th><td class="yfnc_tabledata1"><span id="a">512.50</span></td></tr>
<tr><th scope="row">Day's Range:</th><td class="yfnc_tabledata1"><span><span>505.00</span></span> - <span><span>515.00</span></span></td></tr>
<tr><th scope="row">52wk Range:</th><td class="yfnc_tabledata1"><span>450.00</span> - <span>560.00</span></td></tr>
<tr><th scope="row">Volume:</th><td class="yfnc_tabledata1"><span id="v">45,678,900</span></td></tr>
<tr><th scope="row">Avg Vol (3m):</th><td class="yfnc_tabledata1">50,000,000</td></tr>
<tr><th scope="row">P/E (ttm):</th><td class="yfnc_tabledata1"><span><div>14.20</div></span></td></tr>
<tr><th scope="row">EPS (ttm):</th><td class="yfnc_tabledata1"><span><div>36.05</div></span></td></tr>
<tr><th scope="row">Div &amp; Yield:</th><td class="yfnc_tabledata1">10.24 (2.00%)</td></tr>
</table><div class="footnote"><span>Delayed</span></div></body></html>
)";

// The conversion from the C string copies the text up to its terminating zero, so the caller owns
// what it gets.
QByteArray yahooPage(int market)
{
    // Only 0, 6 and 7 have a page of their own; any other number, a negative one included, gets
    // the US page and no error. A test for a further market would therefore read IBM's figures
    // until a case is added here.
    switch (market) {
    case 0: return kYahooToronto;
    case 6: return kYahooAus;
    case 7: return kYahooLondon;
    default: return kYahooUS;
    }
}

// Page date 07Mar2008, quote stamp 07Mar2008 10:20, volume 8,765,400,
// P/E 18.40, EPS 2.24.
QByteArray ausQuoteDetail()
{
    // Cells do not line up with their headings, so values are found by position: the volume is the
    // seventh cell of a row under four headings, and 18.40 and 2.24 are the second and third
    // cells, under "Div" and "PE". The date 07Mar2008 comes twice, first with the time as the
    // quote stamp, then alone near the end as the page date, with the ex-dividend date between
    // them. Price, change, range and volume agree with kYahooAus, so keep the two in step.
    return R"(<HTML><BODY><H1>BHP Limited</H1>
<TABLE><TR><TH>Code</TH><TH>Last</TH><TH>Change</TH><TH>Time</TH><TH>Status</TH></TR>
<TR><TD>(BHP)</TD><TD>41.20</TD><TD>+0.30</TD><TD>07Mar2008 10:20</TD><TD>Delayed</TD></TR></TABLE>
<TABLE><TR><TH>Open</TH><TH>High</TH><TH>Low</TH><TH>Volume</TH></TR>
<TR><TD>41.00</TD><TD>41.50</TD><TD>40.80</TD><TD>1</TD><TD>2</TD><TD>3</TD><TD>8,765,400</TD></TR>
<TR><TH>Bid</TH><TD>41.19</TD></TR></TABLE>
<TABLE><TR><TH>P/E Ratio</TH><TH>Div</TH><TH>PE</TH><TH>EPS</TH></TR>
<TR><TD>0.47</TD><TD>18.40</TD><TD>2.24</TD><TD>1.1</TD></TR><TR><TH>Ex Div Date</TH><TD>01Feb2008</TD></TR></TABLE>
<TABLE><TR><TH>Div Currency</TH><TH>AUD</TH><TH>Franking</TH><TH>100%</TH><TD>07Mar2008</TD></TR></TABLE>
<TABLE><TR><TH>Dividend</TH></TR></TABLE></BODY></HTML>
)";
}

// Dividend 25 cents, franked.
QByteArray asxDividends()
{
    // The amount carries its unit as a suffix ("25c"), so it has to be divided by 100 to give
    // dollars, 0.25. The word "Dividends" already appears in the link above the table, ahead of
    // the figure.
    return R"(<html><body><a href="/asx/research/clickable/dividend.htm">Dividends</a>
<table><tr><th>Code</th><th>Amount</th><th>Franking</th></tr>
<tr><td>BHP</td><td class="amount">25c</td><td>FRANKED 100%</td></tr>
</table></body></html>
)";
}

QByteArray globePage()
{
    // Values are marked by the class of their element, as the table has no headings. The change
    // has its own minus sign, while the percentage is unsigned (-0.35 beside 0.83), and the
    // 52-week high comes before the low.
    return R"(<html><body><div class="quote">
<table><tr><td><small class="quote_price_last">42.10</small></td><td><small class="quote_change">-0.35</small></td></tr>
<tr><td class="quote_time">16:00:00 EDT Jun 15 2007</td><td><span class="quote_currency">C$</span></td></tr>
<tr><td><small class="quote_pct_change">0.83</small></td><td class="quote_high_52wk">45.50</td><td class="quote_low_52wk">30.00</td></tr>
</table></div></body></html>
)";
}

// asOf goes into the page as it is, without escaping, so a caller who wants the page's own form
// passes the entities too: "Jan&nbsp;8,&nbsp;2007" gives "As of Jan&nbsp;8,&nbsp;2007." The index
// rows stay the same whatever the date.
QByteArray compositePage(const QByteArray &asOf)
{
    // The three rows cover a rise, a fall and no change: 45.10 without a sign beside an up image,
    // -3.21 with one beside a down image, and 0.00 beside a flat one. The AMEX row has "05" inside
    // a FONT tag where the others have the time 16:20. Many cells break the line before their
    // closing tag.
    QByteArray page = R"(<HTML><BODY><TABLE>
<TR><TD COLSPAN="10">As of Dec&nbsp;5,&nbsp;2006.</TD></TR>
<TR><TD>S&P/TSX Composite</TD><TD ALIGN="CENTER">12,870.55
</TD><TD><NOBR>45.10
</NOBR><IMG SRC="/i/green_up.gif"></TD><TD><NOBR>0.35</NOBR>%</TD><TD ALIGN="CENTER">16:20</TD><TD ALIGN="CENTER">12,900.00
</TD><TD ALIGN="CENTER">12,800.00
</TD><TD ALIGN="CENTER">234,567,000</TD><TD ALIGN="CENTER">13,000.00
</TD><TD ALIGN="CENTER">10,500.00
</TD></TR>
<TR><TD>NASDAQ Composite</TD><TD ALIGN="CENTER">2,415.83
</TD><TD><NOBR>-3.21
</NOBR><IMG SRC="/i/red_down.gif"></TD><TD><NOBR>-0.13</NOBR>%</TD><TD ALIGN="CENTER">16:20</TD><TD ALIGN="CENTER">2,430.00
</TD><TD ALIGN="CENTER">2,400.00
</TD><TD ALIGN="CENTER">1,987,654,321</TD><TD ALIGN="CENTER">2,470.00
</TD><TD ALIGN="CENTER">2,020.00
</TD></TR>
<TR><TD>AMEX Composite</TD><TD ALIGN="CENTER">2,100.40
</TD><TD><NOBR>0.00
</NOBR><IMG SRC="/i/flat.gif"></TD><TD><NOBR>0.00</NOBR>%</TD><TD ALIGN="CENTER"><FONT SIZE="1">05</FONT></TD><TD ALIGN="CENTER">2,110.00
</TD><TD ALIGN="CENTER">2,090.00
</TD><TD ALIGN="CENTER">98,765</TD><TD ALIGN="CENTER">2,200.00
</TD><TD ALIGN="CENTER">1,900.00
</TD></TR>
</TABLE></BODY></HTML>
)";
    // The searched text must match the date in the page above to the letter. If only one of them
    // is edited, replace() finds nothing and every caller silently gets the built-in date.
    return page.replace("Dec&nbsp;5,&nbsp;2006", asOf);
}

QByteArray djiaPage()
{
    // The direction is in the class "change up", as 45.67 has no sign. The date item breaks the
    // label and value pattern: its date stands in the label span and "ET" outside it. The closing
    // paragraph contains "No symbol found?" although the quote is complete, so that phrase alone
    // does not mean a failed lookup.
    return R"(<html><body><div id="summary"><h1>Dow Jones Industrials</h1>
<ul class="quote">
<li class="name"><span class="label">Index</span><span class="val">DJIA-I</span></li>
<li class="exchange"><span class="label">Exchange</span><span class="val">Dow Jones</span></li>
<li class="price"><span class="label">Last</span><span class="val">13,000.12</span></li>
<li class="blank"><span class="label">-</span><span class="val">-</span></li>
<li class="change up"><span class="label">Change</span><span class="val">45.67</span></li>
<li class="blank"><span class="label">-</span><span class="val">-</span></li>
<li class="volume"><span class="label">Volume</span><span class="val">123,456,789</span></li>
<li class="date"><span class="label">Oct 12, 2007 4:30 PM</span> ET</li>
</ul></div><p>Data delayed 15 minutes. No symbol found? Try the search.</p></body></html>
)";
}

// Only the heading depends on asx; both indexes get the same figures, so a test cannot tell them
// apart by price.
QByteArray asxFtsePage(bool asx)
{
    // The time is split over three nested spans ("At", "4:10", "local"). The fall of 12.30 is
    // unsigned and shown by the class and the image, and its percentage stands in parentheses in a
    // span of its own.
    QByteArray page = R"(<html><body><div class="yfi_rt_quote_summary">
<h2>NAME</h2>
<div class="IndexValue"><span class="time_rtq_ticker"><big><b><span id="yfs_l10">5,234.50</span></b></big></span>
<span class="time_rtq"><span><span>At</span></span> <span><span>4:10</span></span> <span><span>local</span></span></span>
<span class="down_r time_rtq_content"><img width="10" height="14" src="http://img-a.test/down_r.gif" alt="Down"> 12.30</b></span>
<span id="yfs_p20">(0.23%)</span></span></div>
<table><tr><th scope="row">Day's Range:</th><td><span>5,200.10</span> - <span>5,250.00</span></td></tr>
<tr><th scope="row">52wk Range:</th><td><span>4,800.00</span> - <span>6,000.00</span></td></tr></table>
<p class="ecn_warning">Delayed quote.</p></div></body></html>
)";
    // replace() is case-sensitive and changes every match, so "NAME" in capitals must stay unique
    // to the heading. The ampersand is put in as an entity because the text lands in HTML.
    page.replace("NAME", asx ? "S&amp;P/ASX 200" : "FTSE 100");
    return page;
}

} // namespace pages
