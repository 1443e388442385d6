/*
 * Routes a press on an icon canvas by the title of its window, then by the canvas's own size. The
 * notes and tables branches read the active tab of their window's strip and hand its label, id and
 * market to the chart opener, the table opener or the quick fetch. The result travels back as the
 * press's return value, false only when the information page finds no network.
 */
#include "mainwindow/cvInfo.h"

#include "app/Reachability.h"
#include "controls/NoteBookContainer.h"
#include "controls/TabPanelContainer.h"
#include "mainwindow/WindowOpeners.h"
#include "mainwindow/mainWindow.h"
#include "menus/MenuDispatch.h"
#include "platform/ui/Graphics.h"
#include "store/globalStuff.h"
#include "windows/NotePadWin.h"
#include "windows/TableWindow.h"

#include <QTabWidget>

namespace {

// Page and graph icons are both 13 high, so the width has to tell them apart; these three values
// must stay distinct.
constexpr int kInfoSize = 15;
constexpr int kPageWidth = 14;
constexpr int kGraphWidth = 13;

// The equity's information page in the browser; nothing without a network.
bool openInformation(const TabLabel &tab)
{
    // Tested before the shared fetch flags are touched, so a refused press leaves them as they
    // were.
    if (!Reachability::networkUp())
        return false;
    globalStuff::qwkOn = true;
    globalStuff::InfoOn = true;
    globalStuff::KillFetch = false;
    mainWindow::instance()->SingleFetch(tab.label.trimmed(), tab.labelMkt);
    return true;
}

bool notesClick(int width)
{
    NotePadWin *pad = NotePadWin::instance();
    const NoteBookHeader &strip = *pad->nb->NBHeader();
    // The chart needs only the pad's current equity id, so this comes before the check for an
    // active tab.
    if (width == kGraphWidth) {
        globalStuff::SetGraph(pad->ntmpID);
        return true;
    }
    // The window closes with its last tab, so an open one has an active tab.
    if (!strip.validIndex(strip.hdrActiveTab))
        return true;
    const NoteTab &tab = *strip.tabList[strip.hdrActiveTab];
    if (width == kPageWidth) {
        // The opener returns without a tab when the title is numeric or blank; the press still
        // counts as taken.
        globalStuff::DoDynTablesETP(tab.labelContent.toString(), tab.labelID.toString(),
                                    QString::number(globalStuff::mSetyear), tab.labelMkt, tab.labelEditField);
        return true;
    }
    if (width == kInfoSize)
        return openInformation(tab);
    return true;
}

bool tableClick(int width)
{
    TableWindow *table = TableWindow::instance();
    const TabHeader &strip = *table->tp->Header;
    if (width == kGraphWidth) {
        globalStuff::SetGraph(table->TmpID);
        return true;
    }
    // With an active index of -1 or past the last tab, nothing opens and the press is taken.
    if (width == kInfoSize && strip.hdrActiveTab >= 0 && strip.hdrActiveTab < int(strip.tabList.size()))
        return openInformation(*strip.tabList[size_t(strip.hdrActiveTab)]);
    return true;
}

} // namespace

cvInfo::cvInfo(QWidget *parent)
    : plat::Canvas(parent)
{
    // Backdrop is read at each paint, so a new picture needs only a repaint.
    Paint = [this](plat::Graphics &g) {
        if (!Backdrop.isNull())
            g.DrawPicture(Backdrop, 0, 0);
    };
    MouseDown = [this](int x, int y) { return Event_MouseDown(x, y); };
}

bool cvInfo::Event_MouseDown(int, int)
{
    const QString title = window()->windowTitle();
    auto is = [&title](const char *name) { return title.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("Brackwell") && globalStuff::focuswindow == menus::front::Main && mainWindow::exists()
        && mainWindow::instance()->equityTP->currentIndex() == 0) {
        // Height is enough here: 15 matches the information icon, while a 12 x 12 flag does
        // nothing.
        if (height() == kInfoSize)
            mainWindow::instance()->PBAction(8);
        return true;
    }
    if (is("Brackwell NotePad") && NotePadWin::exists())
        return notesClick(width());
    if (is("Brackwell Tables") && TableWindow::exists())
        return tableClick(width());
    return true;
}
