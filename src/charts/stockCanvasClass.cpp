// The chart canvas's events: paint, the click map and the read-out.

#include "charts/stockCanvasClass.h"

#include "app/Reachability.h"
#include "charts/ChartOpeners.h"
#include "charts/ChartSupport.h"
#include "charts/StochDownload.h"
#include "mainwindow/mainWindow.h"
#include "platform/text/Text.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/MessageBox.h"
#include "store/globalStuff.h"

#include <QMouseEvent>
#include <QPainter>

std::function<bool()> stockCanvasClass::networkState = [] { return Reachability::networkUp(); };

stockCanvasClass::stockCanvasClass(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    // Not opaque, though every paint covers the whole canvas: the chart
    // window's paint loads what the canvas draws, so the window must paint
    // under it first. Qt leaves an opaque child out of its parent's repaint
    // and paints it on its own before the parent, so a change of period or
    // year would never reach the chart.
}

stockCanvasClass::~stockCanvasClass() = default;

bool stockCanvasClass::isStochastic() const
{
    return objectName().compare(QStringLiteral("stochastic"), Qt::CaseInsensitive) == 0;
}

void stockCanvasClass::Event_Open()
{
    if (isStochastic())
        stochCB[0] = true;
}

void stockCanvasClass::openOnce()
{
    if (!m_opened) {
        m_opened = true;
        Event_Open();
    }
}

void stockCanvasClass::Event_Paint(plat::Graphics &g)
{
    if (isStochastic()) {
        if (stochHistory)
            LoadStochHistory(globalStuff::stochFolder);
        stochHistory = false;
        drawStochGraph(g);
        return;
    }
    drawCanvasGraph(g);
}

void stockCanvasClass::drawCanvasGraph(plat::Graphics &g)
{
    // A screen reader hears what the chart is of: the window's title and
    // the period the chart's own title shows.
    const QString title = window()->windowTitle().trimmed();
    const QString period = titleText.trimmed();
    const QString spoken = title.isEmpty() || period.isEmpty() ? title + period : title + QStringLiteral(", ") + period;
    if (!spoken.isEmpty() && accessibleName() != spoken)
        setAccessibleName(spoken);
    // While a read-out is shown the renderer stays, with the clicked point.
    if (!MouseClick)
        SetGraphPrefs();
    LoadCoordinates();
    grf->grafSurround = palette().brush(QPalette::Window);
    grf->drawGraph(g, double(width()), 0.86 * height(), double(height()));
}

void stockCanvasClass::Event_MouseMove(int, int)
{
    if (!grf || isStochastic() || !MouseClick)
        return;
    MouseClick = false;
    grf->grafMouse = false;
    update();
}

void stockCanvasClass::doMouse(int x, int y)
{
    MouseClick = true;
    grf->grafMouse = true;
    grf->grafMouseXY[0][0] = charts::px(x - grf->grafMarginLeft);
    grf->grafMouseXY[0][1] = charts::px(y + grf->grafMarginTop);
    update();
}

QString stockCanvasClass::stochSymbolOf(const QString &title)
{
    const qsizetype cut = title.indexOf(QLatin1String(" - "));
    QString symbol = cut < 0 ? title : title.left(cut);
    const qsizetype star = symbol.indexOf(QLatin1Char('*'));
    if (star >= 0)
        symbol.remove(star, 1);
    return symbol;
}

bool stockCanvasClass::Event_MouseDown(int x, int y)
{
    // Before the first paint of a price chart there is no geometry to hit.
    if (!grf && !isStochastic())
        return false;
    globalStuff::netconnected = networkState();
    if (isStochastic() || IsContextualClick())
        return false;

    const int Wc = width(), Hc = height();
    const double H = 0.86 * Hc;
    if (x >= Wc - 20 && x <= Wc - 8 && y <= 15 && grf->grafStoch && globalStuff::netconnected
        && stockYear == plat::Str(globalStuff::mSetyear)) {
        charts::OpenStochChart(this, stochSymbolOf(winTitle), rowEX);
        return false;
    }

    bool handled = false;
    const bool info = clickIcons(x, y, handled);
    if (handled)
        return info;

    const double ML = grf->grafMarginLeft, MR = grf->grafMarginRight, MT = grf->grafMarginTop;
    const double B = H - grf->grafMarginBottom;
    const double e = grf->grafChoice == 3 ? 7 : 0;
    if (x > ML && x < Wc - MR + e) {
        if (y > MT + 1 && y < B + 1) {
            grf->grafMouseFormat = QStringLiteral("###.00");
            doMouse(x, y);
        } else if (y > H - grf->grafTickXTextsize + 1 && y < Hc - 1) {
            grf->grafMouseFormat = QStringLiteral("###");
            doMouse(x, y);
        }
    }
    return false;
}

// The icon strip at the bottom right of the plot. With a note the strip
// reaches to the note picture; clicks in it that hit no picture do nothing.
// Sets handled when the click fell in the strip; true for an information
// request made.
bool stockCanvasClass::clickIcons(int x, int y, bool &handled)
{
    const double B = 0.86 * height() - grf->grafMarginBottom;
    const int X = width() + grf->grafPixelOffset;
    const bool note = !grf->grafNote.isNull();
    if (x < X - (note ? 62 : 46) || y < B - 16 || y > B)
        return false;
    handled = true;
    if (y > B - 4)
        return false;
    if (x >= X - 26 && x <= X - 14) {
        openTable();
        return false;
    }
    if (x >= X - 46 && x <= X - 31)
        return informationRequest();
    if (note && x >= X - 66 && x <= X - 54)
        openNote();
    return false;
}

void stockCanvasClass::openTable()
{
    globalStuff::DoDynTablesETP(properGrfDatatext, stockID, stockYear, plat::Str(rowEX), stockNote);
}

void stockCanvasClass::openNote()
{
    globalStuff::DoDynNotesNB(properGrfDatatext, stockID, plat::Str(rowEX),
                              globalStuff::GetDynNote(stockID));
}

bool stockCanvasClass::informationRequest()
{
    if (!globalStuff::netconnected)
        return false;
    // A request now would take the running batch's place: its wait would
    // see this page as its equity's, and a pending Esc would be lost.
    if (mainWindow::instance()->fetchRunning()) {
        plat::Beep();
        return false;
    }
    globalStuff::qwkOn = true;
    globalStuff::InfoOn = true;
    globalStuff::KillFetch = false;
    const QString t = plat::ReplaceAllB(winTitle, QStringLiteral("*"), QString());
    const int q = plat::InStrB(t, QStringLiteral(" "));
    mainWindow::instance()->SingleFetch(plat::Mid(t, 1, q - 1), plat::Str(rowEX));
    return true;
}

void stockCanvasClass::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    plat::Graphics g(painter, width(), height());
    Event_Paint(g);
}

void stockCanvasClass::mousePressEvent(QMouseEvent *event)
{
    // The secondary button is the contextual click, as on the lists.
    m_contextual = event->button() == Qt::RightButton;
    const QPoint p = event->position().toPoint();
    Event_MouseDown(p.x(), p.y());
    m_contextual = false;
}

void stockCanvasClass::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::NoButton) {
        const QPoint p = event->position().toPoint();
        Event_MouseMove(p.x(), p.y());
    }
}

void stockCanvasClass::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    openOnce();
}
