// The table window's own events: opening beside the main window, closing,
// following the screen it is moved to, the tabs' note marks and the refill
// on activation, the information icon's state, and the keys (Tab and
// Shift-Tab step the tabs, Esc closes).

#include "windows/TableWindow.h"

#include "controls/TabHeader.h"
#include "mainwindow/WindowOpeners.h"
#include "mainwindow/cvInfo.h"
#include "mainwindow/mainWindow.h"
#include "menus/MenuDispatch.h"
#include "platform/text/Text.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/KeyChar.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/Screens.h"
#include "store/globalStuff.h"
#include "windows/WindowIcons.h"

#include <QKeyEvent>
#include <QNetworkInformation>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// A screen index as given, or the primary screen when it names none.
int existingScreen(int index) { return index >= 0 && index < plat::ScreenCount() ? index : 0; }

} // namespace

void TableWindow::Event_Open()
{
    const int screen = existingScreen(globalStuff::whichscreen);
    if (mainWindow::exists()) {
        const mainWindow *w = mainWindow::instance();
        int left = plat::ToInt32(std::floor(w->x() + w->width() * 97.5 / 100));
        const QRect s = plat::ScreenRect(screen);
        if (left + width() >= s.left() + s.width())
            left = s.left() + s.width() - width() - 10;
        move(left, w->y() + 10);
    }
    TablePfocus = screen;
    RepaintTable();
    globalStuff::tablewinopen = true;
    globalStuff::stopActivate = false;
    if (QNetworkInformation *info = QNetworkInformation::instance())
        connect(info, &QNetworkInformation::reachabilityChanged, this, [this] { Event_EnableMenuItems(); });
    m_opened = true;
}

void TableWindow::Event_Close()
{
    globalStuff::tablewinopen = false;
}

void TableWindow::Event_Moved()
{
    bool changed = true;
    for (int i = 0; i < plat::ScreenCount(); ++i) {
        const QRect s = plat::ScreenRect(i);
        if (s.top() <= y() && y() < s.top() + s.height() && s.left() <= x() && x() < s.left() + s.width()) {
            if (TablePfocus != i)
                TablePfocus = i;
            else
                changed = false;
            break;
        }
    }
    if (changed) {
        RepaintTable();
        return;
    }
    const bool small = smallScreen(TablePfocus);
    if ((small && tsizeoftext == 12) || (!small && tsizeoftext == 11))
        RepaintTable();
}

void TableWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (m_opened && isVisible())
        Event_Moved();
}

void TableWindow::Event_Activate()
{
    Event_EnableMenuItems();
    TabHeader &s = *strip();
    // Before the opener adds the first tab there is nothing to refresh.
    if (s.tabList.empty())
        return;
    for (const TabHeader::TabRef &tab : s.tabList) {
        tab->labelNote = globalStuff::GetDynNote(tab->labelID.toString());
        const bool note = !tab->labelNote.isEmpty();
        s.hdrNote = note ? QStringLiteral("y") : QString();
        tab->labelHook = note;
        tab->labelHookChoice = 1;
        QImage scratch = s.offScreenBuffer.isNull() ? QImage(10, 10, QImage::Format_ARGB32) : s.offScreenBuffer;
        QPainter p(&scratch);
        plat::Graphics g(p, scratch.width(), scratch.height());
        tab->labelMinWidth = tab->getMinWidth(g);
    }
    if (s.hdrActiveTab >= 0 && s.hdrActiveTab < int(s.tabList.size()))
        s.tabList.at(size_t(s.hdrActiveTab))->activate();
    s.recalcWidth(true, false);
}

void TableWindow::Event_EnableMenuItems() { cvInfoTable->setBackdrop(windowicons::information()); }

bool TableWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        // A window already closed (deleted later) is no longer in front.
        if (isVisible())
            Event_Activate();
        break;
    case QEvent::KeyPress: {
        // Tab and Shift-Tab step the tabs before Qt's focus chain sees them.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            Event_KeyDown(QChar(9), key->key() == Qt::Key_Backtab || key->modifiers() & Qt::ShiftModifier);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

bool TableWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == alb_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            Event_KeyDown(QChar(9), key->key() == Qt::Key_Backtab || key->modifiers() & Qt::ShiftModifier);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TableWindow::keyPressEvent(QKeyEvent *event)
{
    if (!Event_KeyDown(plat::KeyChar(event->key(), event->text()), event->modifiers() & Qt::ShiftModifier))
        QWidget::keyPressEvent(event);
}

bool TableWindow::Event_KeyDown(QChar key, bool shift)
{
    TabHeader &s = *strip();
    if (key == QChar(9)) {
        // Before the opener adds the first tab there is nothing to step.
        if (s.tabList.empty())
            return true;
        int a = s.hdrActiveTab;
        a = shift ? std::max(a - 1, 0) : std::min(a + 1, int(s.tabList.size()) - 1);
        s.selectTab(a, true);
        if (shift ? a < s.hdrLeftTab : s.hdrRightTab < a)
            s.recalcFocus(s.tabList.at(size_t(a))->label, a);
        return true;
    }
    if (key == QChar(27) && !globalStuff::stopActivate)
        closeSoon();
    return false;
}
