// The first step of every quit and the plain wait window.

#include "app/App.h"

#include "mainwindow/SupportRoutines.h"
#include "mainwindow/mainWindow.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"
#include "windows/SplashWindow.h"
#include "windows/Waitwindow.h"

#include <QGuiApplication>
#include <QPointer>
#include <optional>
#include <QTabWidget>
#include <QToolBar>

namespace {

// What CloseActions changed, so a refused quit can put it back.
struct ClosingHint {
    QPointer<plat::StaticText> esc;
    QRect geometry;
    std::optional<QRect> placement;
    QString text;
    bool hidden = true;
};
std::optional<ClosingHint> s_closing;

} // namespace

void App::CloseActions()
{
    mainWindow *w = mainWindow::instance();
    w->ChangeButtons(false);
    w->repaint();
    plat::StaticText *esc = w->equityTP->currentIndex() == 0 ? w->fetchEsc0 : w->fetchEsc1;
    const std::optional<QRect> placed = w->placementOf(esc);
    s_closing = ClosingHint{esc, esc->geometry(), placed, esc->text(), esc->isHidden()};
    // Through the window's placement, so that a re-layout while the quit
    // waits for its tick keeps the hint where the closing text fits.
    if (placed)
        w->setPlacement(esc, QRect(placed->x() - 63, placed->y(), 152, placed->height()));
    else
        esc->setGeometry(esc->x() - 63, esc->y(), 152, esc->height());
    esc->show();
    esc->setText(QStringLiteral("Closing Brackwell...."));
    esc->repaint();
    // Restored only when the quit is refused: otherwise the program is ending.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void App::UndoCloseActions()
{
    globalStuff::realClose = false;
    if (!s_closing)
        return;
    const ClosingHint hint = *s_closing;
    s_closing.reset();
    QGuiApplication::restoreOverrideCursor();
    if (mainWindow::exists())
        mainWindow::instance()->ChangeButtons(true);
    if (hint.esc) {
        if (hint.placement && mainWindow::exists())
            mainWindow::instance()->setPlacement(hint.esc, *hint.placement);
        hint.esc->setGeometry(hint.geometry);
        hint.esc->setText(hint.text);
        hint.esc->setHidden(hint.hidden);
    }
}

void App::DoWaitwindow()
{
    globalStuff::EscapeFetch();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Waitwindow *ww = Waitwindow::instance();
    ww->TBRemove1->hide();
    ww->setContentHeight(115);
    ww->setWindowTitle(QStringLiteral("Please Wait..."));
    ww->setSt1Top(26);
    ww->st1->show();
    ww->show();
}
