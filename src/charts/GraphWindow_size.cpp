// The chart window's size by period and screen, its text sizes, and the
// moves, zooms and unzooms that feed them. The screen's measures are those
// the canvas keeps in grPixel, never the live screen's.

#include "charts/GraphWindow.h"

#include "charts/stockCanvasClass.h"
#include "platform/text/Text.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Screens.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/UpDownArrows.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>
#include <cmath>

namespace {
// Whole pixels up; a product such as 1280 x 0.55 that lands a rounding
// error above a whole number is that number.
int ceilPx(double v)
{
    return int(std::ceil(v - 1e-7));
}

double monthFactor(int W)
{
    if (W >= 1600)
        return 0.45;
    if (W >= 1153)
        return 0.55;
    if (W >= 1024)
        return 0.65;
    return W >= 768 ? 0.75 : 0;
}
} // namespace

void GraphWindow::setWindowSize(int width, int height)
{
    resize(width, height);
}

void GraphWindow::setWidthFactor(double f)
{
    const int w = ceilPx(stockCanvas->grPixel[0] * f);
    if (width() == w)
        update();
    else
        setWindowSize(w, height());
}

void GraphWindow::SetWindow()
{
    const int W = stockCanvas->grPixel[0], H = stockCanvas->grPixel[1], L = stockCanvas->grPixel[2];
    const int p = PUMtime->currentIndex();
    if (p < 4) {
        sb1->setEnabled(false);
        OnOnce = false;
    }
    const auto raiseYear = [this](int floor) {
        if (plat::Val(year->text()) < floor)
            year->setText(QString::number(floor));
    };
    if (!leavealone && p >= 0) {
        setWindowSize(width(), ceilPx(H * 0.687));
        if (p == 3)
            raiseYear(2005);
        else if (p == 1)
            raiseYear(2006);
        else if (p == 2)
            raiseYear(2007);
        // The minimum first, so the toolkit never holds the new width to
        // the minimum of the period before.
        const bool compact = W < 1200 || H < 900;
        setMinimumWidth(p == 2 ? (compact ? 840 : 890) : 656);
        if (p == 2) {
            setWidthFactor(0.95);
            setGeometry(QRect(QPoint(L + 35, geometry().top()), size()));
        } else if (p >= 4) {
            if (const double f = monthFactor(W); f > 0)
                setWidthFactor(f);
            sb1->setEnabled(true);
        } else {
            setWidthFactor(0.75);
        }
    }
    if (H <= height())
        setWindowSize(width(), ceilPx(H * 0.75));
    if (leavealone)
        update();
}

void GraphWindow::ResizeText()
{
    const bool compact = stockCanvas->grPixel[0] < 1200 || stockCanvas->grPixel[1] < 900;
    const int size = compact ? 11 : 12;
    for (plat::StaticText *label : stg)
        label->setTextSize(size);
    cb->setFont(plat::ProgramFont(size));
    PUMtime->setFont(plat::ProgramFont(compact ? 10 : 12));
    year->setFont(plat::ProgramFont(size));
    bv->setFont(plat::ProgramFont(size));
}

void GraphWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    Event_Moved();
}

void GraphWindow::Event_Moved()
{
    const QPoint at = geometry().topLeft();
    int chosen = 0;
    for (int s = 0; s < plat::ScreenCount(); ++s) {
        const QRect r = plat::ScreenRect(s);
        if (at.y() >= r.top() && at.x() >= r.left() && at.y() < r.top() + r.height()
            && at.x() < r.left() + r.width())
            chosen = s;
    }
    const QRect avail = plat::ScreenAvailableRect(chosen);
    if (avail.width() == stockCanvas->grPixel[0])
        return;
    stockCanvas->grPixel = {avail.width(), avail.height(), plat::ScreenRect(chosen).left()};
    leavealone = false;
    SetWindow();
    bycode = true;
    ResizeText();
}

void GraphWindow::Event_Maximize()
{
    leavealone = true;
    bycode = true;
}

void GraphWindow::Event_Restore()
{
    leavealone = false;
    bycode = true;
}
