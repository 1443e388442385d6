// The main window's painted controls as assistive technology sees them:
// the fetch panel's buttons and the quick-quote panel's globe, with the
// names their captions give, the places their clicks hit and their states.

#include "mainwindow/mainWindow.h"

#include "app/Reachability.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/EquityRows.h"
#include "mainwindow/FetchPlaceholder.h"
#include "mainwindow/FetchButtons.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/ProgressWheel.h"
#include "store/globalStuff.h"

#include <QProgressBar>

namespace {

// The inside of a click area, whose border lines miss.
QRect inside(const fetchbuttons::Open &o)
{
    return QRect(QPoint(o.left + 1, o.top + 1), QPoint(o.right - 1, o.bottom - 1));
}

} // namespace

std::vector<plat::AccessPart> mainWindow::fetchBkgrnd_AccessParts()
{
    using namespace fetchbuttons;
    // While a fetch or a save runs the panel shows a notice, no buttons.
    if (!fetchPW1->isHidden() || !pbA->isHidden())
        return {};
    const bool net = Reachability::networkUp();
    const bool autoUsable = net && !globalStuff::countRecords.empty();
    std::vector<plat::AccessPart> parts;
    for (int id = 0; id < Count; ++id) {
        if (isMarket(id) && !globalStuff::FlagsOn)
            continue;
        const Button &b = at(id);
        plat::AccessPart p;
        p.name = QStringLiteral("%1 %2").arg(QLatin1String(b.line1), QLatin1String(b.line2));
        p.rect = inside(captionLayout() ? b.hitCaptions : b.hitIcons);
        if (id == AutoFetch) {
            p.enabled = autoUsable;
            p.checked = autoUsable && globalStuff::autofetch ? 1 : 0;
        } else if (id == FetchHistory) {
            p.enabled = net && SaveOn();
        }
        parts.push_back(p);
    }
    return parts;
}

std::vector<plat::AccessPart> mainWindow::cv1_AccessParts()
{
    // The globe where the panel draws it (see cv1_MouseDown).
    plat::AccessPart globe;
    globe.name = QStringLiteral("Quick fetch the highlighted equity");
    globe.rect = QRect(onSmallScreen() ? 134 : 155, 61, 29, 29);
    const int row = equityLB->ListIndex();
    globe.enabled = fetchPW0->isHidden() && Reachability::networkUp() && !globalStuff::bulkRemove && row >= 0
        && !equityLB->Cell(row, EquityCell::Text).contains(QStringLiteral("Sector..."));
    return {globe};
}

QString mainWindow::equityLB_CellAccessName(int row, int column)
{
    const plat::Listbox &lb = *equityLB;
    if (row == -1) {
        if (column == EquityCell::Icons)
            return QStringLiteral("Table, information and chart");
        return column == EquityCell::Cost ? QStringLiteral("Cost Price") : QString();
    }
    const QString text = lb.Cell(row, EquityCell::Text);
    // The strip's three pictures open the equity's price table, its quick
    // information and its chart (see equityLB_CellClick).
    if (column == EquityCell::Icons && equityrows::isIconRow(text))
        return QStringLiteral("Table, information and chart of %1").arg(FetchPlaceholder::Title(text));
    // The note mark before the title opens the equity's note.
    if (column == EquityCell::Text && !equityrows::isHeader(text) && !lb.Cell(row, EquityCell::Note).isEmpty())
        return QStringLiteral("%1, with a note").arg(plat::Listbox::ShownText(text));
    return QString();
}
