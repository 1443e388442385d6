// Stand-in for the application-wide key handler of the menu and keyboard
// commands: only its Esc branches, which cancel a fetch.

#include "mainwindow/MyCarbonApplicationEventsMBS.h"

#include "mainwindow/HTTPSocket.h"
#include "mainwindow/SupportRoutines.h"
#include "mainwindow/mainWindow.h"
#include "store/globalStuff.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QTabWidget>

MyCarbonApplicationEventsMBS::MyCarbonApplicationEventsMBS() = default;

MyCarbonApplicationEventsMBS::~MyCarbonApplicationEventsMBS()
{
    Stop();
}

void MyCarbonApplicationEventsMBS::Listen()
{
    if (m_listening || !qApp)
        return;
    qApp->installEventFilter(this);
    m_listening = true;
}

void MyCarbonApplicationEventsMBS::Stop()
{
    if (m_listening && qApp)
        qApp->removeEventFilter(this);
    m_listening = false;
}

void WatcherRelease::operator()(MyCarbonApplicationEventsMBS *watcher) const
{
    watcher->Stop();
    watcher->deleteLater();
}

bool MyCarbonApplicationEventsMBS::eventFilter(QObject *watched, QEvent *event)
{
    // A key press reaches the window first and then travels through its
    // widgets; acting on it consumes it at its first delivery.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
        && Event_KeyboardRawKeyDown(kEscRawKey))
        return true;
    return QObject::eventFilter(watched, event);
}

// Stand-in: the keyboard commands' raw key handler replaces it (Esc only).
bool MyCarbonApplicationEventsMBS::Event_KeyboardRawKeyDown(int rawKey)
{
    if (rawKey != kEscRawKey || !mainWindow::exists())
        return false;
    mainWindow *w = mainWindow::instance();
    if (!w->runAfetch)
        return false;
    if (w->equityTP->currentIndex() != 0) {
        w->histSocket->Disconnect();
        w->endFetch();
    } else {
        globalStuff::KillFetch = true;
        QFont plain = w->quickGB->font();
        plain.setBold(false);
        w->quickGB->setFont(plain);
        w->quickGB->setTitle(QStringLiteral("Closing History"));
        globalStuff::EscapeFetch();
    }
    return true;
}
