// The title bar (with the stochastic read-out or the stochastic button), the
// note, table and information icons, and the market's flag. The canvas
// hit-tests its clicks against the places drawn here.

#include "charts/graphClass.h"

#include "app/Reachability.h"
#include "charts/ChartSupport.h"
#include "platform/text/Text.h"
#include "platform/ui/Graphics.h"
#include "store/globalStuff.h"

using charts::px;

namespace {
const QColor kButtonUp(0xFF, 0x00, 0x00);
const QColor kButtonDown(0xFC, 0x97, 0x8E);
const QColor kButtonLetter(0xFF, 0xFF, 0xFF);

struct StochPair {
    const std::vector<double> graphClass::*a;
    QColor aColor;
    const std::vector<double> graphClass::*b;
    QColor bColor;
};

// The last value of a stochastic series; an empty series shows nothing.
QString lastValue(const std::vector<double> &series)
{
    return series.empty() ? QString() : plat::Format(series.back(), QStringLiteral("##.00"));
}

QImage pictureAt(const std::vector<QImage> &pictures, size_t i)
{
    return i < pictures.size() ? pictures[i] : QImage();
}
} // namespace

void graphClass::drawTitle(plat::Graphics &g, int Wp)
{
    g.setTextStyle(grafTitleFont, grafTitleTextsize, grafTitleBold, grafTitleItalic, grafTitleUnderline);
    g.setForeColor(grafTitleColor);
    const double ML = grafMarginLeft;
    const int y = grafTitleTextsize;
    switch (grafTitleLocate) {
    case 0:
        g.DrawString(grafTitle, px(ML), y);
        break;
    case 1:
        g.DrawString(grafTitle, px(ML + (Wp - g.StringWidth(grafTitle)) / 2.0), y);
        g.setTextSize(10);
        g.setBold(false);
        drawStochReadOut(g, Wp);
        break;
    case 2:
        drawTitleRight(g, Wp);
        break;
    default:
        break;
    }
}

// The last values of the first chosen stochastic series pair, ending about
// 2 pixels beyond the plot's right end.
void graphClass::drawStochReadOut(plat::Graphics &g, int Wp)
{
    static const StochPair pairs[] = {
        {&graphClass::grafY, QColor(0x07, 0x00, 0xC1), &graphClass::grafH, QColor(0xFF, 0x00, 0x00)},
        {&graphClass::grafH, QColor(0xFF, 0x00, 0x00), &graphClass::grafZ, QColor(0x0A, 0x90, 0x04)},
        {&graphClass::grafH, QColor(0x00, 0x9F, 0xAB), &graphClass::grafU, QColor(0x5E, 0x5E, 0x5E)},
    };
    for (size_t c = 0; c < grafCB.size(); ++c) {
        if (!grafCB[c])
            continue;
        const StochPair &pair = pairs[c];
        const QString a = lastValue(this->*pair.a), b = lastValue(this->*pair.b);
        const double ML = grafMarginLeft;
        const int y = grafTitleTextsize;
        g.setForeColor(pair.aColor);
        g.DrawString(a, px(ML + Wp - g.StringWidth(a) - g.StringWidth(b) - 2), y);
        g.setForeColor(pair.bColor);
        g.DrawString(b, px(ML + Wp - g.StringWidth(b) + 2), y);
        return;
    }
}

// The title ending at the plot's right end; on the year-to-date chart of the
// displayed year it moves left for the round S button, whose fill tells
// whether the stochastic chart's download can reach the network.
void graphClass::drawTitleRight(plat::Graphics &g, int Wp)
{
    const double ML = grafMarginLeft;
    const int y = grafTitleTextsize;
    const bool button = grafStoch && grafDate && grafDate->Year() == globalStuff::mSetyear;
    if (!button) {
        g.DrawString(grafTitle, px(ML + (Wp - g.StringWidth(grafTitle))), y);
        return;
    }
    const int bx = px(ML + Wp - 10);
    g.setForeColor(Reachability::networkUp() ? kButtonUp : kButtonDown);
    g.FillOval(bx, 0, 15, 14);
    g.setForeColor(grafTitleColor);
    g.DrawString(grafTitle, px(ML + (Wp - g.StringWidth(grafTitle)) - 13), y);
    g.DrawOval(bx, 0, 15, 14);
    g.setForeColor(kButtonLetter);
    g.setBold(true);
    g.DrawString(QStringLiteral("S"), px(ML + Wp - 6), 12);
}

void graphClass::drawTableNoteInfo(plat::Graphics &g, int X, int Y)
{
    grafPixelOffset = 0;
    const int s = iconShift();
    X += s;
    grafPixelOffset = s;
    g.DrawPicture(grafTable, X - 27, Y);
    g.DrawPicture(pictureAt(globalStuff::infoicon, Reachability::networkUp() ? 0 : 1), X - 47, Y - 1);
    if (!grafNote.isNull())
        g.DrawPicture(grafNote, X - 64, Y);
}

void graphClass::drawFlag(plat::Graphics &g, double W)
{
    // Only the eight markets have flags.
    if (!globalStuff::FlagsOn || grafEx < 0 || grafEx > 7 || grafFlag.isNull())
        return;
    double x;
    if (grafChoice == 3)
        x = W + 4;
    else if (grafChoice < 3)
        x = W - 4;
    else
        x = charts::at(grafHighLow, 0) == 0 && charts::at(grafHighLow, 1) == 0 ? W + 2 : W + 5;
    // The flag of the two Canadian markets stands one pixel further right.
    const double left = grafEx < 2 ? x - 25 : x - 26;
    g.DrawPicture(grafFlag, px(left), px(grafMarginTop + 6));
}
