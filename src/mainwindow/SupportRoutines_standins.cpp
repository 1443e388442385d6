// Stand-ins for the main window's support routines: each does what start-up,
// quit, sleep and the wait window rely on.

#include "mainwindow/SupportRoutines.h"

#include "app/App.h"
#include "app/Reachability.h"
#include "mainwindow/TBmain.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Date.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"
#include "windows/Waitwindow.h"

#include <QAction>
#include <QTabWidget>
#include <limits>

namespace globalStuff {

// Stand-in until the fetch-button strip.
void initButtonPanel()
{
    for (QImage &pic : buttonpic) {
        pic = QImage(60, 22, QImage::Format_ARGB32);
        pic.fill(QColor(225, 225, 225));
    }
}

// Stand-in until the menus' refresh when a window comes to the front.
void WindowFocus(const QString &)
{
    App::dotrue = true;
}

// Stand-in until the help tags of every window.
void makeHelp()
{
    if (!waitwindowopen || !Waitwindow::exists())
        return;
    TBRemove *bar = Waitwindow::instance()->TBRemove1;
    const bool on = setTagsOn == 1;
    bar->TR1->setToolTip(on ? QStringLiteral("Removes the selected equity from the active database")
                            : QString());
    bar->TR2->setToolTip(on ? QStringLiteral("Removes the selected equity from the active database "
                                             "and copies it to the Archive database")
                            : QString());
    bar->TR3->setToolTip(on ? QStringLiteral("Archives the selected equity to the Archive database")
                            : QString());
    bar->TR4->setToolTip(on ? QStringLiteral("Closes this window; <esc> does the same") : QString());
}

// Stand-in until the captions command of every window with a toolbar.
void ShowCaptions()
{
    mainWindow *w = mainWindow::instance();
    const bool hide = w->sCaption->text() == QStringLiteral("Hide Icon Captions");
    w->sCaption->setText(hide ? QStringLiteral("Show Icon Captions")
                              : QStringLiteral("Hide Icon Captions"));
    captionSet = hide ? QStringLiteral("0") : QStringLiteral("1");
    w->TBmain1->showCaptions(!hide);
    if (waitwindowopen && Waitwindow::exists()) {
        TBRemove *wb = Waitwindow::instance()->TBRemove1;
        TBmain::setCaption(wb->TR1, hide ? QString() : QStringLiteral("Remove"));
        TBmain::setCaption(wb->TR2, hide ? QString() : QStringLiteral("Remove && Archive"));
        TBmain::setCaption(wb->TR3, hide ? QString() : QStringLiteral("Archive Only"));
        TBmain::setCaption(wb->TR4, hide ? QString() : QStringLiteral("Close"));
    }
}

} // namespace globalStuff
