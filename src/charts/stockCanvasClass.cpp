// The chart canvas's events: paint, the click map and the read-out.

#include "charts/stockCanvasClass.h"

#include "app/Reachability.h"
#include "charts/ChartOpeners.h"
#include "charts/ChartSupport.h"
#include "charts/StochDownload.h"
#include "mainwindow/mainWindow.h"
#include "platform/text/Text.h"
#include "platform/ui/AccessParts.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/MessageBox.h"
#include "store/globalStuff.h"

#include <QMouseEvent>
#include <algorithm>
#include <cmath>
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
    if (stochButton().contains(x, y) && offersStochastic() && globalStuff::netconnected) {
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
    const IconPlaces icons = iconPlaces();
    if (!icons.strip.contains(x, y))
        return false;
    handled = true;
    if (icons.table.contains(x, y)) {
        openTable();
        return false;
    }
    if (icons.info.contains(x, y))
        return informationRequest();
    if (icons.note.contains(x, y))
        openNote();
    return false;
}

// The button at the top right of the year-to-date chart; it opens the
// stochastic chart of the year shown only when that is the current year.
QRect stockCanvasClass::stochButton() const { return QRect(QPoint(width() - 20, 0), QPoint(width() - 8, 15)); }

bool stockCanvasClass::offersStochastic() const
{
    return grf && grf->grafStoch && stockYear == plat::Str(globalStuff::mSetyear);
}

// The strip runs from the leftmost picture's left (the note's with a note)
// to the canvas's right, from 16 pixels above the plot's bottom to the
// bottom; the pictures end 4 pixels above it.
stockCanvasClass::IconPlaces stockCanvasClass::iconPlaces() const
{
    const double B = 0.86 * height() - grf->grafMarginBottom;
    const int X = width() + grf->grafPixelOffset;
    const bool note = !grf->grafNote.isNull();
    const int top = int(std::ceil(B - 16)), bottom = int(std::floor(B - 4));
    IconPlaces places;
    places.strip = QRect(QPoint(X - (note ? 62 : 46), top), QPoint(std::max(X, width()), int(std::floor(B))));
    places.table = QRect(QPoint(X - 26, top), QPoint(X - 14, bottom));
    places.info = QRect(QPoint(X - 46, top), QPoint(X - 31, bottom));
    if (note)
        places.note = QRect(QPoint(X - 62, top), QPoint(X - 54, bottom));
    return places;
}

void stockCanvasClass::exposePaintedButtons()
{
    plat::setAccessParts(this, [this] { return paintedButtons(); }, false);
}

// Each pressed at its centre, so a press is the click (the network state
// read first, as a click reads it).
std::vector<plat::AccessPart> stockCanvasClass::paintedButtons() const
{
    if (!grf || isStochastic())
        return {};
    std::vector<plat::AccessPart> parts;
    const bool net = networkState();
    if (offersStochastic())
        parts.push_back({QStringLiteral("Stochastic chart"), stochButton(), net});
    const IconPlaces icons = iconPlaces();
    if (!icons.note.isEmpty())
        parts.push_back({QStringLiteral("Note"), icons.note});
    parts.push_back({QStringLiteral("Equity information"), icons.info, net});
    parts.push_back({QStringLiteral("Price table"), icons.table});
    return parts;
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
