#pragma once
// Readers of the first quote service's equity quote page. The page comes in
// four layouts, one per page market: 0 Toronto, 3 United States, 6 Australia,
// 7 London. Each reader cuts one value's text out of the space-free page; the
// parser turns the texts into numbers. They never fail: a missing marker
// gives a text without a number.

#include <QByteArray>

namespace quotes::yahoo {

enum PageMarket { Toronto = 0, UnitedStates = 3, Australia = 6, London = 7 };

// The service's image hosts; their presence in the change slice moves the
// change to a later field. A serves the Toronto, Australian and London
// layouts, B the United States layout.
struct ImageHosts {
    QByteArray a;
    QByteArray b;
};
ImageHosts imageHosts(); // from the settings

struct Range {
    QByteArray low;
    QByteArray high;
};

QByteArray londonTradeDay(const QByteArray &page);
QByteArray lastTrade(const QByteArray &page, int market);
QByteArray changeSlice(const QByteArray &page);
QByteArray changeText(const QByteArray &page, int market, const ImageHosts &hosts);
bool isDown(const QByteArray &changeSlice);
QByteArray volume(const QByteArray &page, int market);
QByteArray open(const QByteArray &page);
QByteArray bid(const QByteArray &page, int market);
QByteArray ask(const QByteArray &page, int market);
Range range52(const QByteArray &page, int market);
Range dayRange(const QByteArray &page, int market);
// For Australia the dividend comes from the dividends extract and is given
// in dollars; the others give the page's text.
QByteArray dividend(const QByteArray &page, int market);
double australianDividend(const QByteArray &dividendText);
// Toronto and United States only.
QByteArray yieldText(const QByteArray &page, int market);
// For Australia these read the quote-detail text instead of the page.
QByteArray peRatio(const QByteArray &page, int market, const QByteArray &quoteDetail = {});
QByteArray earnings(const QByteArray &page, int market, const QByteArray &quoteDetail = {});

} // namespace quotes::yahoo
