// Stand-ins for what the update list and the save look call in parts of the
// program not built yet. Those that open windows or draw pictures record
// their calls (charts::openerCalls) so tests can follow them; the line above
// each names what replaces it.

#include "mainwindow/mainWindow.h"

#include "charts/ChartOpeners.h"
#include "mainwindow/UpdateListSupport.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"

#include <QPainter>

// Replaced by the window openers' table title of an update-list row.
void globalStuff::SetTableText(int row) { charts::openerCalls() << QStringLiteral("SetTableText|%1").arg(row); }
// Replaced by the window openers' table window.
void globalStuff::ShowTableWindow() { charts::openerCalls() << QStringLiteral("ShowTableWindow"); }

// Replaced by the drawn icons' disabled look of a strip button.
QImage globalStuff::makeDisabledIcon(QImage &picture)
{
    charts::openerCalls() << QStringLiteral("makeDisabledIcon");
    QImage out(22, 21, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setOpacity(0.4);
    p.drawImage(0, 0, picture);
    return out;
}
