// The stochastic canvas: the history file read once into the canvas, the
// oscillator's series worked out on every paint, and the panel's settings.

#include "charts/stockCanvasClass.h"

#include "charts/StochDownload.h"
#include "platform/text/Text.h"
#include "store/globalStuff.h"

#include <QFile>
#include <algorithm>

namespace {

// %K looks back over this many days, the day itself included.
constexpr int kKDays = 14;

// "2007-03-09,..." gives "03 09 2007".
QString dateOf(const QByteArray &line)
{
    const QString t = QString::fromLatin1(line);
    return t.mid(5, 2) + QLatin1Char(' ') + t.mid(8, 2) + QLatin1Char(' ') + t.left(4);
}

double fieldOf(const QList<QByteArray> &fields, int n)
{
    return n <= fields.size() ? plat::Val(QString::fromLatin1(fields.at(n - 1))) : 0.0;
}

} // namespace

QString stockCanvasClass::GetStochData(const QString &symbol, int market)
{
    return charts::GetStochData(symbol, market);
}

void stockCanvasClass::LoadStochHistory(const QString &folder)
{
    stochHist.clear();
    highValue.clear();
    lowValue.clear();
    QFile f(folder);
    if (!folder.isEmpty() && f.open(QIODevice::ReadOnly)) {
        const QByteArray header = f.readLine();
        // A web page has no day rows.
        while (!header.contains("html") && !f.atEnd()) {
            const QByteArray line = f.readLine().trimmed();
            // A blank line ends the days, a trailing one too.
            if (line.isEmpty())
                break;
            const QList<QByteArray> fields = line.split(',');
            highValue.push_back(fieldOf(fields, 3));
            lowValue.push_back(fieldOf(fields, 4));
            stochHist.push_back({dateOf(line), QString::fromLatin1(fields.value(4)), QString(), QString()});
        }
        f.close();
    }
    // The index of the oldest day row actually read.
    globalStuff::stochRows = int(stochHist.size()) - 1;

    for (size_t i = 0; i + kKDays <= stochHist.size(); ++i) {
        const auto lows = lowValue.begin() + qsizetype(i), highs = highValue.begin() + qsizetype(i);
        const double LL = *std::min_element(lows, lows + kKDays);
        const double HH = *std::max_element(highs, highs + kKDays);
        const double C = plat::Val(stochHist[i][1]);
        // A window without a range puts the day in the scale's middle.
        const double k = HH == LL ? 50.0 : (C - LL) / (HH - LL) * 100.0;
        stochHist[i][3] = QString::number(k, 'g', 17);
    }
    if (!folder.isEmpty())
        QFile::remove(folder);
}

void stockCanvasClass::LoadStochValues()
{
    graphClass &r = *grf;
    r.grafX.clear();
    r.grafY.clear();
    r.grafDays.clear();
    r.grafH.assign(2, 0.0);
    r.grafZ.assign(2, 0.0);
    r.grafU.assign(1, 0.0);
    // The canvas's own rows: stochRows belongs to the newest history read,
    // and another stochastic window may have read one since.
    const int rows = int(stochHist.size()) - 1;
    if (rows <= kKDays) {
        r.grafCB = {false, false, false};
        r.noStoch = true;
        return;
    }
    r.noStoch = false;
    const auto K = [this](int i) { return plat::Val(stochHist[size_t(i)][3]); };
    const auto mean3 = [](const std::vector<double> &v) {
        const size_t n = v.size();
        return (v[n - 1] + v[n - 2] + v[n - 3]) / 3.0;
    };
    int x = 0;
    for (int i = rows - (kKDays - 1); i >= 0; --i) {
        r.grafX.push_back(x++);
        r.grafY.push_back(K(i));
        r.grafDays << stochHist[size_t(i)][0];
        if (i >= 2) {
            r.grafH.push_back((K(i) + K(i - 1) + K(i - 2)) / 3.0);
            r.grafZ.push_back(mean3(r.grafH));
        }
        if (i >= 1)
            r.grafU.push_back(mean3(r.grafZ));
    }
    for (size_t c = 0; c < 3; ++c)
        r.grafCB[c] = stochCB[c];
}

void stockCanvasClass::SetStochPrefs()
{
    grf = std::make_unique<graphClass>();
    graphClass &r = *grf;
    r.grafXSegment = 14;
    r.grafXAxisColor = QColor(0xFF, 0xC6, 0xBB);
    r.grafYAxisColor = QColor(0xFF, 0xC6, 0xBB);
    r.grafTitle = QStringLiteral("Stochastic Chart");
    r.grafTitleLocate = 1;
    r.grafTitleBold = true;
    r.grafPlotColor = QColor(0x07, 0x00, 0xC1);
    r.grafTickColor = QColor(0x07, 0x00, 0xC1);
    r.grafTickXTextsize = 11;
    r.grafXScaleLabel = QString();
    r.grafTickYTextsize = 10;
    r.grafYScaleLabel = QString();
    r.grafZScaleLabel = QString();
    r.grafTickYFormat = QString();
}

void stockCanvasClass::drawStochGraph(plat::Graphics &g)
{
    SetStochPrefs();
    LoadStochValues();
    grf->grafSurround = palette().brush(QPalette::Window);
    grf->drawStoch(g, double(width()), 0.86 * height());
}
