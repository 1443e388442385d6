#include "store/currency.h"

#include "platform/system/Exceptions.h"
#include "platform/text/Text.h"
#include "store/globalStuff.h"

#include <QFile>
#include <QXmlStreamReader>

// The resource lives in the program's static library; nothing else refers
// to it, so it has to be registered by hand before its first use.
static void registerCurrencyResource()
{
    Q_INIT_RESOURCE(currency);
}

namespace globalStuff {

namespace {

const QString kCurrencyList = QStringLiteral(":/BKcurrency.plist");

// The values of the first three entries of the property list's dictionary,
// taken by position: each entry is a key element followed by its value.
QStringList readSigns(QIODevice &device)
{
    QXmlStreamReader xml(&device);
    QStringList signs;
    if (!xml.readNextStartElement())            // the document element
        throw plat::Exception(QStringLiteral("BKcurrency.plist: no document element"));
    if (xml.readNextStartElement()) {           // its first child, the dictionary
        int child = 0;
        while (signs.size() < 3 && xml.readNextStartElement()) {
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (child % 2 == 1)
                signs.append(text.trimmed());
            ++child;
        }
    }
    if (xml.hasError())
        throw plat::Exception(QStringLiteral("BKcurrency.plist: ") + xml.errorString());
    return signs;
}

} // namespace

void LoadCurrency()
{
    registerCurrencyResource();
    QFile file(kCurrencyList);
    if (!file.open(QIODevice::ReadOnly))
        throw plat::Exception(QStringLiteral("BKcurrency.plist cannot be read."));
    const QStringList signs = readSigns(file);
    for (int i = 0; i < 3; ++i)
        curSymbol[i] = i < signs.size() ? signs.at(i) : QString();
}

QString FormatCurrency(const QString &number, int market, int precision)
{
    const bool pounds = market == kPoundAmount;
    const bool prefix = pounds || market < 7;
    QString text = number;
    text.remove(u',');
    const double value = plat::Val(text);

    QString mask;
    if (precision == 0 && value > 999.99)
        mask = QStringLiteral("#,###,###");
    else if (precision == 1 && prefix)
        mask = QStringLiteral("#,###,###.0000");
    else
        mask = QStringLiteral("#,###,###.00");

    // A mask without "-" writes only the size of an amount; a negative one
    // (a loss, a credit) keeps its sign, after the currency mark.
    const QString amount = plat::Format(value, u'-' + mask);
    if (pounds)
        return curSymbol[1] + amount;
    if (prefix)
        return curSymbol[0] + amount;
    return amount + curSymbol[2];
}

QString getCanadaEq(const QString &symbol, int market)
{
    eqGlobe.clear();
    const qsizetype dot = symbol.indexOf(u'.');
    if (market == 0) {
        if (dot < 0)
            return symbol + QStringLiteral(".TO");
        const QString base = symbol.left(dot);
        // A preferred share: ".PR" and the character after it become "-P".
        if (symbol.mid(dot + 1, 2).compare(QStringLiteral("PR"), Qt::CaseInsensitive) == 0)
            return base + QStringLiteral("-P") + symbol.mid(dot + 4) + QStringLiteral(".TO");
        return base + u'-' + symbol.mid(dot + 1) + QStringLiteral(".TO");
    }
    if (market == 1) {
        if (dot < 0)
            return symbol + QStringLiteral(".V");
        if (symbol.count(u'.') == 1)
            return symbol.left(dot) + u'-' + symbol.mid(dot + 1) + QStringLiteral(".V");
        QString joined = symbol;
        joined.remove(u'.');
        return joined + QStringLiteral(".V");
    }
    return {};
}

double AmountOf(QString text)
{
    text.remove(QLatin1Char(','));
    qsizetype i = 0;
    while (i < text.size() && !text[i].isDigit() && text[i] != QLatin1Char('.') && text[i] != QLatin1Char('-'))
        ++i;
    return plat::Val(text.mid(i));
}

} // namespace globalStuff
