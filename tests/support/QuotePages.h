#pragma once
// Our own pages in the layouts the quote parsers read, one per layout, with
// blanks and line ends as a server would send them. Tests edit a copy per
// case (QByteArray::replace of a value) rather than keeping near-copies.

#include <QByteArray>

namespace pages {

// The image hosts the tests set for the change cell.
inline constexpr const char *kImageHostA = "img-a.test";
inline constexpr const char *kImageHostB = "img-b.test";

// The first quote service's equity page: market 0 (Toronto), 3 (United
// States), 6 (Australia) or 7 (London). Values of the US page: last 125.50,
// change 0.25 (falling), volume 1,234,567, open 125.00, bid 125.40, ask
// 125.60, day 124.00-126.50, 52 weeks 98.10-130.00, dividend 0.50 (2.10%),
// P/E 15.20, EPS 8.25. The other layouts' values are in QuotePages.cpp.
QByteArray yahooPage(int market);

// The Australian quote-detail page of code "BHP" and its dividends page.
QByteArray ausQuoteDetail();
QByteArray asxDividends();

// The second quote service's stock page: price 42.10, change -0.35,
// 16:00:00 EDT Jun 15 2007, currency C$, 52 weeks 30.00-45.50, +0.83%.
QByteArray globePage();

// The composite index table: As of Dec 5, 2006 (or the as-of date given,
// its blanks written "&nbsp;"); rows S&P/TSX, NASDAQ, AMEX.
QByteArray compositePage(const QByteArray &asOf = "Dec&nbsp;5,&nbsp;2006");

// The Dow Jones summary page: 13,000.12, change +45.67, volume 123,456,789,
// Oct 12, 2007 4:30 PM.
QByteArray djiaPage();

// The S&P/ASX 200 (asx true) or FTSE 100 page: value 5,234.50, change 12.30
// (down), day 5,200.10-5,250.00, 52 weeks 4,800.00-6,000.00.
QByteArray asxFtsePage(bool asx);

} // namespace pages
