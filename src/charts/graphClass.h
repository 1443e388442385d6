#pragma once
// The chart renderer: every setting and series of one chart as public
// properties, and the drawing of the whole price and volume chart into a
// Graphics. It keeps no window of its own; the chart canvas owns it, fills it
// and calls drawGraph (or drawStoch for the stochastic chart).
//
// Coordinates are worked out in doubles and handed to the Graphics through
// px() (toward zero, NaN 0, clamped), so a read-out of a one-point chart,
// whose scales divide by zero, never reaches an undefined conversion.

#include "platform/system/Date.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QLine>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class QRegion;

namespace plat {
class Graphics;
}

class graphClass {
public:
    graphClass();
    virtual ~graphClass() = default;

    // ---- The 75 properties, in declared order ----
    QColor grafBackgroundColor{0xFF, 0xFF, 0xFF};
    QColor grafBordercolor{0x00, 0x00, 0x00};
    QColor grafXAxisColor{0xF3, 0x07, 0x17};
    QColor grafYAxisColor{0xF3, 0x07, 0x17};
    double grafYSegment = 8.0;
    double grafXSegment = 12.0;
    QColor grafTickColor{0x00, 0x00, 0x00};
    std::vector<double> grafX;
    std::vector<double> grafY;
    QString grafTitle = QStringLiteral("Example Graph");
    int grafTitleLocate = 1;
    int grafTitleTextsize = 12;
    double grafMarginTop = 0.0;
    QString grafTitleFont = QStringLiteral("system");
    QString grafType = QStringLiteral("Line");
    QColor grafPlotColor{0x07, 0x00, 0xC1};
    bool grafTitleUnderline = false;
    bool grafTitleBold = false;
    bool grafTitleItalic = false;
    QColor grafTitleColor{0x00, 0x00, 0x00};
    int grafTickXLow = 0;
    int grafTickXHigh = 100;
    double grafTickYLow = 0.0;
    double grafTickYHigh = 100.0;
    int grafTickXTextsize = 12;
    QString grafTickXFont = QStringLiteral("system");
    double grafMarginBottom = 0.0;
    QString grafXScaleLabel = QStringLiteral("Units of X");
    QString grafXScaleFont = QStringLiteral("system");
    int grafXScaleTextsize = 12;
    int grafTickYTextsize = 12;
    QString grafTickYFont = QStringLiteral("system");
    int grafYScaleTextsize = 12;
    QString grafYScaleFont = QStringLiteral("system");
    QString grafYScaleLabel = QStringLiteral("Units of Y");
    double grafMarginLeft = 0.0;
    bool grafMonths = false;
    double grafMarginRight = 0.0;

private:
    QStringList grafMonthLabel = QStringList(12);

public:
    // The month labels drawGraph filled ("Jan" ... "Dec" in months mode).
    const QStringList &monthLabels() const { return grafMonthLabel; }

    QString grafTickXFormat = QStringLiteral("###");
    QString grafTickYFormat;
    QStringList grafLabel;
    QImage buffPixTitle;
    QImage buffPixYaxis;
    QImage buffPixXaxis;
    std::vector<QImage> buffPixLegend;
    bool grafMouse = false;
    std::array<std::array<int, 2>, 1> grafMouseXY{};
    int grafMouseTextsize = 12;
    QString grafMouseTextFont = QStringLiteral("system");
    QString grafMouseFormat = QStringLiteral("###");
    int grafTickZHigh = 0;
    std::vector<double> grafZ;
    QString grafZScaleLabel;
    std::vector<double> grafU;
    std::vector<double> grafHighLow = std::vector<double>(2, 0.0);
    QStringList grafDays;
    std::vector<double> grafDop;
    std::optional<plat::Date> grafDate;
    double grafCost = 0.0;
    double grafTarget = 0.0;
    QImage grafFlag;
    std::vector<double> grafH;
    std::vector<double> grafL;
    int grafChoice = 0;
    QImage grafNote;
    QImage grafTable;
    int grafPixelOffset = 0;
    int grafEx = 0;
    std::vector<int> grafNoDays;
    std::array<int, 3> grafSize{0, 0, 0};
    int grafJanWidth = 0;
    bool grafStoch = false;
    std::array<bool, 3> grafCB{false, false, false};
    bool noStoch = false;

    // What the canvas shows around the plot and the volume band (or the
    // stochastic plot): drawn there at every drawing, so the canvas covers
    // its whole area; nothing with NoBrush.
    QBrush grafSurround;

    // ---- Public operations (virtual slots 0 to 2) ----
    virtual void drawGraph(plat::Graphics &g, double W, double H, double T);
    virtual void drawMouseStock(plat::Graphics &g, double W, double H);
    virtual void drawStoch(plat::Graphics &g, double width, double height);

    // The shift of the icon group at the bottom right of the plot, by period
    // and, in an empty one-month chart, by screen and canvas size. The
    // icons are drawn and hit-tested with it.
    int iconShift() const;

private:
    void drawXAxis(plat::Graphics &g, double W, double P, double V);
    void drawYAxis(plat::Graphics &g, double W, double P, double B, double S);
    void drawYTicks(plat::Graphics &g, double h, double S, double v);
    void plotLine(plat::Graphics &g, double Wp, double Hp, double T);
    void drawTitle(plat::Graphics &g, int Wp);
    void drawMouseVol(plat::Graphics &g, double W, double H, double T);
    void drawHighLow(plat::Graphics &g, double bottom);
    void drawXAxisDoY(plat::Graphics &g, double W, double P, double V);
    void drawCostTarget(plat::Graphics &g, double right, double Hp);
    void drawFlag(plat::Graphics &g, double W);
    void plotDayHighLow(plat::Graphics &g, double sx, double sy);
    void plotStock(plat::Graphics &g, double sx, double sy);
    void drawTableNoteInfo(plat::Graphics &g, int X, int Y);
    void plotVolume(plat::Graphics &g, double sx, double sz, double P, double T);
    void drawXAxisNoDays();
    void plotJanWidth();

    // Helpers of the drawing steps.
    void drawFrame(plat::Graphics &g, double W, double H, double T, bool outline);
    // The plot area and the volume band as drawFrame fills or outlines them.
    std::array<QRect, 2> frameRects(double W, double H, double T, bool outline) const;
    // grafSurround over the whole drawing but the given area.
    void fillSurround(plat::Graphics &g, const QRegion &inside);
    void computeMargins(plat::Graphics &g, double W);
    // A price label as the price axis draws it: the price in the label
    // format with the market's currency sign before it (after it from
    // market 7 on).
    QString priceLabel(double price) const;
    // The room between the price labels' right ends and the plot; in the
    // days mode the segment marks stand in it.
    int priceLabelGap() const { return grafMonths ? 3 : 11; }
    void drawMonthBoundary(plat::Graphics &g, double xb, double P, double V);
    int todayIndex(const plat::Date &now, const plat::Date &lastTrading) const;
    int dotOffset(int i, int today, int d, const plat::Date &lastTrading) const;
    void plotTodayQuote(plat::Graphics &g, double sx, double sy);
    // The closing-price line's segments and the cost, low and target
    // lines' dots, kept from paint to paint.
    std::vector<QLine> grafSegments;
    std::array<std::vector<QRect>, 3> grafMarkDots;
    plat::Date refDate() const;

    // Helpers of the overlays: the title's two richer placements, the volume
    // bars' walks and geometry, and the read-outs' box.
    void drawStochReadOut(plat::Graphics &g, int Wp);
    void drawTitleRight(plat::Graphics &g, int Wp);
    int volumeTodayIndex(const plat::Date &now, const plat::Date &lastTrading) const;
    void fillVolumeBar(std::vector<QRect> &bars, double v, double x, int width, double zs, double H, double T);
    void drawVolumeMiddle(std::vector<QRect> &bars, double xs, double zs, double H, double T, int n,
                          const plat::Date &lastTrading, plat::Date &N);
    void drawVolumeEnds(std::vector<QRect> &bars, double xs, double zs, double H, double T, int n);
    void drawReadOutBox(plat::Graphics &g, const QString &text, double x, double y, double h);

    // The stochastic panel's steps.
    struct StochGeometry;
    struct StochStrokes;
    void drawStochY(plat::Graphics &g, double width, double height);
    void plotStoch(plat::Graphics &g, double width, double height);
    void drawStochMonth(plat::Graphics &g, const StochGeometry &geo, double x, double Xend, const QString &day,
                        bool &january);
    void drawStochSegments(StochStrokes &strokes, const StochGeometry &geo, int i) const;
    void drawStochLastPoint(plat::Graphics &g, const StochGeometry &geo, int n, const QString &month,
                            bool january);
};
