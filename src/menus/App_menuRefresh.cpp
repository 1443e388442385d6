// The application's menu refresh: one pass over the shared menus that sets
// enabled state, visibility, texts, check marks and icons from the program's
// state. The stages run in a fixed order, later ones overriding earlier
// ones: network, chart items, icons, items always hidden, the equity-list
// rules, the tab's rules, the shared tail, the equity of the window in
// front, the tab-switch text.

#include "app/App.h"

#include "app/Reachability.h"
#include "mainwindow/mainWindow.h"
#include "menus/GraphsMenu.h"
#include "menus/MenuItems.h"
#include "menus/MenuRefresh.h"
#include "platform/ui/ProgressWheel.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QDebug>
#include <QIcon>
#include <QPixmap>
#include <QTabWidget>

#include <map>

namespace menurefresh {

namespace {
void missing() { qWarning("A menu item the refresh sets is missing; its rule is skipped."); }
} // namespace

void setEnabled(QAction *item, bool on)
{
    if (!item)
        return missing();
    item->setEnabled(on);
}

void setVisible(QAction *item, bool on)
{
    if (!item)
        return missing();
    item->setVisible(on);
}

void setText(QAction *item, const QString &text)
{
    if (!item)
        return missing();
    if (item->text() != text)
        item->setText(text);
}

void setChecked(QAction *item, bool on)
{
    if (!item)
        return missing();
    menus::setChecked(item, on);
}

void setIcon(QAction *item, const QImage &picture)
{
    if (!item)
        return missing();
    // The picture each item shows, by its image's key: an icon is made only
    // when the picture changed, which keeps the refresh cheap.
    static std::map<const QAction *, qint64> shown;
    const qint64 key = picture.cacheKey();
    auto it = shown.find(item);
    if (it != shown.end() && it->second == key && !item->icon().isNull() == !picture.isNull())
        return;
    shown[item] = key;
    item->setIcon(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
}

bool fetchRuns(const mainWindow *w)
{
    return !w->fetchPW0->isHidden() || !w->fetchPW1->isHidden();
}

void hiddenItems()
{
    setVisible(menus::mirrorBase(0), false);
    setVisible(menus::mirrorBase(1), false);
    for (int i = 5; i <= 12; ++i)
        setVisible(menus::archM(i), false);
}

QString rowName(const QString &text, const QString &marker)
{
    const qsizetype at = text.indexOf(marker);
    QString name = (at < 0 ? text : text.left(at)).trimmed();
    name.remove(QLatin1Char('*'));
    return name;
}

} // namespace menurefresh

void App::Event_EnableMenuItems()
{
    using namespace menurefresh;
    // Stage 1: the network, asked afresh.
    globalStuff::netconnected = Reachability::networkUp();
    // Stage 2: the Graphs menu's chart items.
    GraphsMenu::Refresh();
    // Stages 3 and 4.
    menuIcons();
    hiddenItems();
    if (!mainWindow::exists())
        return;
    mainWindow *w = mainWindow::instance();
    if (selectionRules(w)) {
        if (w->equityTP->currentIndex() == 0)
            equityTab(w);
        else
            updateTab(w);
        sharedTail(w);
        frontWindowEquity(w);
    }
    // Stage 8: the tab the tab switch leads to, in every mode.
    setText(menus::store(7), w->equityTP->currentIndex() == 0 ? QStringLiteral("Switch to Fetching Equities Tab")
                                                               : QStringLiteral("Switch to Equity Portfolio Tab"));
}
