#pragma once
// Daily price-history pages of our own, in the two layouts the history
// readers rely on: the investor-information service's page (a last-trade
// line, then a table of rows of a date and five value cells, each value
// ending with a line end before its "</td>") and the quote service's table
// of Australian and London symbols (a header ending "Adj Close*", then rows
// of a date and six value cells behind 39-character openers).

#include <QByteArray>
#include <QList>

namespace historypages {

// Texts as they stand on the page.
struct GlobeRow {
    QByteArray date; // "Jan 15, 2009"
    QByteArray high, low, open, close, volume;
};

inline QByteArray globePage(const QByteArray &lastTrade, const QList<GlobeRow> &rows)
{
    QByteArray page = "<html><body><h1>Price History</h1><span>Last Trade: " + lastTrade + "</span>";
    // The table's first value cell is piece 23 of the text from the marker.
    page += QByteArray("<br>").repeated(17);
    for (const GlobeRow &r : rows) {
        page += "<tr><td>" + r.date + "</td>";
        for (const QByteArray &v : {r.high, r.low, r.open, r.close, r.volume})
            page += "<td>" + v + "\n</td>";
        page += "</tr>";
    }
    return page + "<!-- end#priceHistory --><p>Footer > 2</p></body></html>";
}

struct AuxRow {
    QByteArray date; // "15-Jan-09"
    QByteArray open, high, low, close, volume;
};

inline QByteArray auxPage(const QList<AuxRow> &rows)
{
    const QByteArray dateCell = "<td class=\"yfnc_tabledata1\" nowrap align=\"right\">";
    const QByteArray valueCell = "<td class=\"yfnc_tabledata1\" align=\"right\">";
    QByteArray page = "<html><body><table><tr><th>Date</th><th>Open</th><th>High</th><th>Low</th>"
                      "<th>Close</th><th>Volume</th><th>Adj Close*</th></tr>";
    for (const AuxRow &r : rows) {
        page += "<tr>" + dateCell + r.date + "</td>";
        for (const QByteArray &v : {r.open, r.high, r.low, r.close, r.volume, r.close})
            page += valueCell + v + "</td>";
        page += "</tr>";
    }
    return page + "</table><p>* Close price adjusted for dividends and splits.</p></body></html>";
}

} // namespace historypages
