// The archive window's toolbar, its captions and its own menu refresh.

#include "windows/ArchiveWindow.h"

#include "mainwindow/mainWindow.h"
#include "menus/MenuBar1.h"
#include "menus/MenuDispatch.h"
#include "menus/MenuItems.h"
#include "menus/MenuRefresh.h"
#include "platform/system/Timer.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>

#include <functional>
#include <utility>

namespace {
// The toolbar's Close waits this long before closing.
constexpr int kDeferredCloseMs = 500;
} // namespace

void ArchiveWindow::TBArchive1_Open() { buttonSet(false); }

void ArchiveWindow::TBArchive1_Action(QAction *item)
{
    const QString name = item ? item->objectName() : QString();
    auto is = [&name](const char *n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    // The record commands run with the record items off.
    // A command asked for during the bracket's pauses finds the window busy.
    auto pause = [this](bool enable) {
        QPointer<ArchiveWindow> self(this);
        m_commandPausing = true;
        buttonSet(enable);
        if (self)
            m_commandPausing = false;
    };
    auto bracketed = [this, &pause](void (ArchiveWindow::*operation)()) {
        if (operationBusy())
            return;
        pause(false);
        // The window may have closed during the pause or the operation.
        if (!exists() || instance() != this)
            return;
        (this->*operation)();
        if (exists() && instance() == this)
            pause(true);
    };
    if (is("TA1"))
        bracketed(&ArchiveWindow::RemoveCheck);
    else if (is("TA2"))
        bracketed(&ArchiveWindow::RemoveRestoreCheck);
    else if (is("TA3"))
        bracketed(&ArchiveWindow::RestoreCheck);
    else if (is("TA4"))
        MakeXMLFile();
    else if (is("TA6"))
        LoadXMLFile();
    else if (is("TA7"))
        CreateMirror();
    else if (is("TA5")) {
        // The window's own timer: the main window's internet timer serves
        // the page time-outs, which a close must neither cut short nor be
        // cancelled by.
        m_closeTimer->start(plat::Timer::scaled(kDeferredCloseMs));
        return;
    } else
        return;
    EnableMenuItems();
}

void ArchiveWindow::applyCaptions()
{
    const bool shown = globalStuff::captionSet != QStringLiteral("0");
    const QString key = shown ? QStringLiteral("1") : QStringLiteral("0");
    if (key == m_appliedCaptions)
        return;
    m_appliedCaptions = key;
    const std::pair<QAction *, const char *> items[] = {
        {TBArchive1->TA1, "Remove"},        {TBArchive1->TA2, "Restore && Remove"}, {TBArchive1->TA3, "Restore"},
        {TBArchive1->TA4, "Make XML File"}, {TBArchive1->TA6, "Import XML File"},   {TBArchive1->TA7, "Create Mirror"},
        {TBArchive1->TA5, "Close"}};
    for (const auto &[item, caption] : items) {
        const QString text = shown ? QString::fromLatin1(caption) : QString();
        if (Toolbar::Caption(item) != text)
            Toolbar::setCaption(item, text);
    }
}

void ArchiveWindow::Event_EnableMenuItems()
{
    using menurefresh::setEnabled, menurefresh::setVisible, menurefresh::setText, menurefresh::setChecked;
    using menus::archM;
    const MenuBar1 &bar = MenuBar1::instance();
    for (QAction *item : {menus::sCaption(), menus::sheight(), bar.find(QStringLiteral("hght"), 0),
                          bar.find(QStringLiteral("hght"), 1)})
        setEnabled(item, true);
    for (QAction *item : {menus::sHolidays(), menus::sMarket(), menus::sInternet(), menus::sTimeperiod(),
                          menus::sHistory(), menus::xmlSet()})
        setEnabled(item, false);
    const mainWindow *w = mainWindow::exists() ? mainWindow::instance() : nullptr;
    if (w && w->equityTP->currentIndex() == 1)
        setVisible(menus::multiM(), false);
    else
        setEnabled(menus::multiM(), false);
    for (int i = 1; i <= 13; ++i) {
        setEnabled(archM(i), true);
        setVisible(archM(i), true);
    }
    const QString view = st2->text();
    // The rebuild from the dump is offered over the archive itself only when
    // that archive cannot be used and its dump loads.
    if (view.contains(QStringLiteral("CHARTS ARCHIVE.VDB")) && !m_rebuildOffered)
        setEnabled(archM(4), false);
    if (archLB->SelCount() == 0)
        setEnabled(archM(0), false);
    st2->setTextColor(Qt::black);
    setVisible(menus::xmlSet(), true);
    setEnabled(menus::xmlSet(), true);
    const bool asking = globalStuff::saveload == QStringLiteral("1");
    setText(archM(1), asking ? QStringLiteral("Make XML File As...") : QStringLiteral("Make the default XML File"));
    setText(archM(2), asking ? QStringLiteral("Import XML File From...") : QStringLiteral("Import the default XML File"));
    setChecked(menus::xmlSet(), asking);
    const bool checked = CheckOn();
    for (int i : {1, 8, 9, 10})
        setEnabled(archM(i), checked);
}
