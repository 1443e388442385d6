/*
 * Searches the bytes of a company page for fixed marks and cuts the wanted text out by position.
 * The functions share no state and do not call one another, so they can be used in any order. A
 * missing mark gives an empty or default text, not an error, so callers have to test for that.
 */
#include "quotes/IndustryPage.h"

#include "quotes/PageText.h"

#include "platform/text/Text.h"

#include <QStringList>

namespace quotes::industry {

bool notFound(const QByteArray &page, const QString &symbol)
{
    // The first character of the symbol and its blanks are dropped before the mark is built.
    QByteArray tail = plat::Mid(symbol, 2).toLatin1();
    tail.replace(' ', QByteArray());
    for (const QByteArray &mark : {QByteArray("Symbol(s)") + tail + "not found", QByteArray("No symbol found"),
                                   QByteArray("Sorry, we could not find the requested stock symbol"),
                                   QByteArray("There are no All Markets results for"),
                                   QByteArray("The document has moved")})
        if (plat::InStrB(page, mark) > 0)
            return true;
    return false;
}

QString quoteServiceName(const QByteArray &page, const QString &symbol)
{
    const QByteArray s = symbol.toLatin1();
    const int p1 = plat::InStrB(page, s);
    // Starting two bytes on keeps the first occurrence from being found again.
    const int p2 = p1 ? plat::InStrB(p1 + 2, page, s) : 0;
    if (p1 == 0 || p2 == 0)
        return {};
    const QString segment = Latin(Sub(page, p1, p2 - p1)).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    QString text = segment;
    if (segment.contains(QLatin1Char(' '))) {
        text.clear();
        // Every word gets a blank in front, the first included: "ACME MINING" becomes " Acme
        // Mining". The offset into the re-cased text below counts that extra character.
        for (const QString &field : segment.split(QLatin1Char(' ')))
            text += QLatin1Char(' ') + field.left(1).toUpper() + field.mid(1).toLower();
    }
    // The name runs from the second word after the symbol to the " - ".
    const QString beforeDash = plat::NthField(text, QStringLiteral("-"), 1);
    return plat::Trim(plat::Mid(beforeDash, symbol.size() + 16));
}

GlobeCompany globeCompany(const QByteArray &page)
{
    GlobeCompany g;
    const int c = plat::InStrB(page, "companyName");
    const int d = c ? plat::InStrB(c + 14, page, "currency") : 0;
    // With c = 10 and d = 40 the name is the 17 bytes from 22 to 38: one byte after the mark and
    // one before "currency" are left out.
    if (c && d)
        g.name = Latin(Sub(page, c + 12, d - c - 13)).remove(QLatin1Char('\'')).remove(QLatin1Char(','));
    const int i = plat::InStrB(page, "industry last");
    if (i == 0) {
        g.industry = QStringLiteral("No Associated");
        return g;
    }
    const int j = plat::InStrB(i, page, "</li>");
    const QByteArray segment = j ? Sub(page, i, j - i) : QByteArray();
    // Without a ">" k is 0 and the whole segment becomes the industry; hasIndustryMark tells the
    // two cases apart.
    const int k = plat::InStrB(segment, ">");
    g.hasIndustryMark = k > 0;
    g.industry = Latin(plat::Trim(plat::Mid(segment, k + 1)));
    return g;
}

} // namespace quotes::industry
