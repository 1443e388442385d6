// Bringing a chart window forward by its Graphs item, closing the charts of
// a removed equity, and closing every chart at once.

#include "mainwindow/WindowOpeners.h"

#include "app/App.h"
#include "mainwindow/mainWindow.h"
#include "menus/MenuDispatch.h"
#include "platform/system/Timer.h"
#include "platform/system/Wait.h"
#include "platform/text/Text.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/ShowInFront.h"
#include "platform/ui/WindowList.h"
#include "store/globalStuff.h"
#include "charts/GraphWindow.h"
#include "charts/StochWindow.h"

#include <QPointer>

namespace {

QString firstWord(const QString &text)
{
    const int blank = plat::InStrB(text, QStringLiteral(" "));
    return blank > 0 ? plat::Left(text, blank - 1) : text;
}

// A title as a Graphs item names it: a costed caption keeps its duplicate
// number (one or two digits) and leaves the " - " and cost behind.
QString comparableTitle(const QString &title, const QString &target)
{
    if (!title.startsWith(QLatin1Char('*')))
        return title;
    const int p = plat::InStrB(title, QStringLiteral(" *"));
    if (p == 0 || plat::InStrB(title, QStringLiteral(" * ")) == 0)
        return plat::Left(title, target.size());
    QString cut = plat::Trim(plat::Left(title, p + 5));
    if (cut.endsWith(QLatin1Char('-')))
        cut = plat::Trim(plat::Left(title, p + 4));
    return cut;
}

// The id a chart window is registered under, empty for other windows.
QString registeredID(const QWidget *w)
{
    const auto *chart = qobject_cast<const GraphWindow *>(w);
    if (!chart)
        return {};
    for (size_t j = 0; j < globalStuff::graphWdow.size(); ++j)
        if (globalStuff::graphWdow[j] == chart->handle())
            return globalStuff::graphHandle.value(int(j));
    return {};
}

} // namespace

namespace globalStuff {

void WindowFocus(const QString &title)
{
    const bool closeMode = title.endsWith(QLatin1Char('*'));
    const QString target = closeMode ? firstWord(plat::Left(title, title.size() - 1))
                                     : plat::Left(title, title.size() - 6);
    if (plat::WindowCount() < 2)
        return;
    for (int i = plat::WindowCount() - 1; i >= 0; --i) {
        QWidget *w = plat::WindowAt(i);
        if (!w)
            continue;
        if (!closeMode) {
            if (comparableTitle(w->windowTitle(), target).compare(target, Qt::CaseInsensitive) == 0) {
                plat::ShowInFront(w);
                w->repaint();
                return;
            }
            continue;
        }
        // Sound form: only the charts of the equity being removed close,
        // not every window whose title begins with the same word.
        const QString id = registeredID(w);
        if (!id.isEmpty() && id.compare(EditRecID, Qt::CaseInsensitive) == 0) {
            w->close();
            App::dotrue = true;
            EnableMenuItems();
        }
    }
}

void CloseAllGraphs()
{
    mainWindow *main = mainWindow::instance();
    if (!main->fetchPW0->isHidden())
        return;
    const int n = plat::WindowCount();
    plat::ShowInFront(main);
    if (n > 1) {
        isthistrue = true;
        // Windows close as the loop goes; each is held by a guarded pointer
        // taken before the first close.
        QList<QPointer<QWidget>> windows;
        for (int i = n - 1; i >= 0; --i)
            windows << plat::WindowAt(i);
        for (const QPointer<QWidget> &w : windows) {
            if (!w)
                continue;
            if (qobject_cast<GraphWindow *>(w) || qobject_cast<StochWindow *>(w)) {
                w->close();
                plat::ProcessEventsFor(plat::Timer::scaled(100));
            }
        }
    }
    isthistrue = false;
}

} // namespace globalStuff
