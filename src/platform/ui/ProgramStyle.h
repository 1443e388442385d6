#pragma once
// The program's style: the desktop's own, with two of the Fusion style's
// drawings done by fills of the same pixels.
//
// Qt's raster drawing hands every translucent fill of 96 rows or more, and
// every long one-pixel line in a translucent colour, out to its thread pool
// in pieces and waits for them. The Fusion style strokes a tab panel's
// frame and a main window's toolbar edges that way: some seventy hand-offs
// in the main window's first paint, each costing more than the pixels it
// draws. Here those edges are filled as rows and short columns, which Qt
// draws where it is asked. Anything else, any other base style, and any
// painter that scales or smooths is left to the base style.

#include <QProxyStyle>

namespace plat {

class ProgramStyle : public QProxyStyle {
public:
    // Over the desktop's default style.
    ProgramStyle();
    // Over base, which the style owns.
    explicit ProgramStyle(QStyle *base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;

private:
    // Whether the base is Fusion and painter puts one pixel on one pixel.
    bool fillsEdges(const QPainter *painter) const;
};

} // namespace plat
