// The chart window's keys and wheel: periods, years and months, size steps,
// closing and the stochastic chart. The window sees its keys whatever has
// the focus (the year field after opening, the period menu that would take
// letters and digits for itself).

#include "charts/GraphWindow.h"

#include "app/Reachability.h"
#include "charts/StochDownload.h"
#include "charts/stockCanvasClass.h"
#include "platform/ui/UpDownArrows.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QWheelEvent>

namespace {
// One size step, in pixels.
constexpr int kWidthStep = 22;
constexpr int kHeightStep = 10;
// The room kept below the window on its screen.
constexpr int kBottomRoom = 30;
constexpr int kYearToDate = 3;
} // namespace

void GraphWindow::watchKeys()
{
    installEventFilter(this);
    // The contextual menu keeps its own keys while it is open.
    for (QWidget *w : findChildren<QWidget *>())
        if (w != GCM && !GCM->isAncestorOf(w))
            w->installEventFilter(this);
}

bool GraphWindow::Event_KeyDown(const QString &key, Qt::KeyboardModifiers modifiers)
{
    const QString k = key.toUpper();
    if (k == QLatin1String("N"))
        SetYear(1);
    else if (k == QLatin1String("P"))
        SetYear(0);
    else if (key.size() == 1 && key >= QLatin1String("1") && key <= QLatin1String("4"))
        PUMtime->setCurrentIndex(key.toInt() - 1);
    else if (key == QString(QChar(27))) {
        bycode = false;
        WindowClose();
        return true;
    }
    bool handled = false;
    const bool shift = modifiers & Qt::ShiftModifier;
    if (sb1->isEnabled()) {
        if (key == QLatin1String("V") && shift) {
            SetView(1);
            handled = true;
        } else if (key == QLatin1String("v")) {
            SetView(0);
            handled = true;
        }
    } else if (key == QLatin1String("V") && shift) {
        openMonths(false);
    }
    if (key == QLatin1String("+"))
        growStep();
    else if (key == QLatin1String("-"))
        shrinkStep();
    else if (k == QLatin1String("S") && Reachability::networkUp() && PUMtime->currentIndex() == kYearToDate)
        openStochastic();
    return handled;
}

// The month of the latest trading day; the menu row also shows its year.
void GraphWindow::openMonths(bool setYear)
{
    const plat::Date last = latestTradingDay(plat::Clock::now());
    if (setYear)
        year->setText(QString::number(last.Year()));
    PUMtime->setCurrentIndex(last.Month() + 3);
}

void GraphWindow::growStep()
{
    if (width() + kWidthStep <= stockCanvas->grPixel[0])
        resize(width() + kWidthStep, height());
    if (height() + kHeightStep <= stockCanvas->grPixel[1] - kBottomRoom)
        resize(width(), height() + kHeightStep);
}

void GraphWindow::shrinkStep()
{
    if (minimumWidth() <= width() - kWidthStep)
        resize(width() - kWidthStep, height());
    if (minimumHeight() <= height() - kHeightStep)
        resize(width(), height() - kHeightStep);
}

bool GraphWindow::Event_MouseWheel(int, int, int deltaX, int deltaY)
{
    if (deltaX > 0 || deltaY > 0)
        growStep();
    else
        shrinkStep();
    return false;
}

void GraphWindow::openStochastic()
{
    charts::OpenStochChart(stockCanvas, stockCanvasClass::stochSymbolOf(windowTitle()), stockCanvas->rowEX);
}

bool GraphWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->key() == Qt::Key_Escape ? QString(QChar(27)) : key->text();
        if (text.isEmpty())
            return QWidget::eventFilter(watched, event);
        // Every key of the table is the window's, so the period menu and
        // the year field never see them. The window may be gone when the
        // key closed it or a wait let it close.
        const QPointer<GraphWindow> self(this);
        Event_KeyDown(text, key->modifiers());
        static const QString kTableKeys = QStringLiteral("NnPp1234Vv+-Ss") + QChar(27);
        return !self || kTableKeys.contains(text);
    }
    if (event->type() == QEvent::Wheel && watched != this) {
        // The period menu would turn the wheel into a change of period.
        wheelEvent(static_cast<QWheelEvent *>(event));
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && watched != this) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            const QPoint p = mapFromGlobal(mouse->globalPosition().toPoint());
            Event_MouseDown(p.x(), p.y(), true);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GraphWindow::wheelEvent(QWheelEvent *event)
{
    const QPoint p = event->position().toPoint(), d = event->angleDelta();
    Event_MouseWheel(p.x(), p.y(), d.x(), d.y());
    event->accept();
}

void GraphWindow::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (!Event_MouseDown(p.x(), p.y(), event->button() == Qt::RightButton))
        QWidget::mousePressEvent(event);
}
