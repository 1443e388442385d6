// The entry fields' key filter and the save of one day's price and volume.

#include "windows/Editwindow.h"

#include "controls/Tab.h"
#include "controls/TabHeader.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/mainWindow.h"
#include "platform/text/Text.h"
#include "platform/ui/KeyChar.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ShowInFront.h"
#include "store/globalStuff.h"
#include "update/History.h"
#include "windows/TableWindow.h"
#include "windows/calendar.h"

#include <QKeyEvent>
#include <cmath>

namespace {

// Price and volume: "has a value" is a text that reads whole as a decimal
// number; its value is then the number's size.
struct Entry {
    bool empty = true;
    bool hasValue = false;
    double value = 0;
};

Entry readEntry(const QString &text)
{
    Entry e;
    const QString t = plat::Trim(text);
    e.empty = t.isEmpty();
    e.hasValue = !e.empty && plat::IsNumeric(t, plat::Grouping::None);
    e.value = e.hasValue ? std::fabs(plat::Val(t)) : 0;
    return e;
}

void inform(const QString &sentence)
{
    plat::MsgBox(plat::MessageText(QStringLiteral("Information"), {QString(), sentence}));
}

} // namespace

bool Editwindow::hedit::event(QEvent *event)
{
    // Every Ctrl key belongs to the key filter: none may act as a field's
    // own shortcut (paste, undo, word moves) or as anyone else's.
    if (event->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent *>(event)->modifiers().testFlag(Qt::ControlModifier)) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void Editwindow::hedit::keyPressEvent(QKeyEvent *event)
{
    const bool command = event->modifiers().testFlag(Qt::ControlModifier);
    // With Ctrl the text is a control character: the key itself counts.
    const QChar key = command ? plat::KeyChar(event->key()) : plat::KeyChar(event->key(), event->text());
    if (m_owner->hedit_KeyDown(m_index, key, command)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool Editwindow::hedit_KeyDown(int index, QChar key, bool command)
{
    if (command) {
        calendarKey(key);
        return true;
    }
    const ushort code = key.unicode();
    if (code >= '0' && code <= '9')
        return false;
    if (code == '.')
        return index != 0 || hedits[0]->text().contains(QLatin1Char('.'));
    if (code < 32 || code == 127)
        return false;
    return true;
}

// Ctrl+arrows step months and years within January 2004 to December of
// the year after this one; Ctrl+T shows this month. The calendar is drawn
// again whatever the key.
void Editwindow::calendarKey(QChar key)
{
    switch (key.unicode()) {
    case 28:
        cal->previousMonth();
        break;
    case 29:
        cal->nextMonth();
        break;
    case 31:
        cal->settleMonth();
        if (--cal->globalYear <= calendar::kFirstYear) {
            ++cal->globalYear;
            cal->globalMonth = 1;
        }
        break;
    case 30:
        cal->settleMonth();
        if (++cal->globalYear > globalStuff::mSetyear + 1) {
            --cal->globalYear;
            cal->globalMonth = 12;
        }
        break;
    case 'T':
    case 't':
        cal->globalMonth = 0;
        break;
    default:
        break;
    }
    cal->Refresh();
}

void Editwindow::SaveEntry()
{
    const Entry price = readEntry(hedits[0]->text());
    const Entry volume = readEntry(hedits[1]->text());
    if (price.empty && volume.empty) {
        inform(QStringLiteral("Neither the Share Price nor the Volume has associated values....."));
        hedits[0]->setFocus();
        return;
    }
    if (price.empty && volume.hasValue) {
        inform(QStringLiteral("The Share Price entry has no associated value....."));
        hedits[0]->setFocus();
        return;
    }
    if (volume.empty && price.hasValue)
        inform(QStringLiteral("The Volume entry has no associated value....."));
    if (price.value == 0) {
        inform(QStringLiteral("The Share Price entry is 0."));
        hedits[0]->setFocus();
        return;
    }
    if (volume.empty) {
        hedits[1]->setFocus();
        return;
    }

    mainWindow *w = mainWindow::instance();
    const int row = w->equityLB->ListIndex();
    // A database error leaves through here with the window open: the
    // store rolled its change back, and the error report names the reason.
    globalStuff::SaveCell(price.value, volume.value, *calDate, w->equityLB->Cell(row, EquityCell::EquityId));
    if (globalStuff::tablewinopen)
        refreshTable();
    close();
    w->equityLB->setFocus();
}

// The table window's active tab is refilled when it shows the equity just
// saved; the main window then comes back to the front on the same row.
void Editwindow::refreshTable()
{
    mainWindow *w = mainWindow::instance();
    const int row = w->equityLB->ListIndex();
    QString symbol = w->equityLB->Cell(row, EquityCell::Text);
    symbol.remove(QLatin1Char('*'));
    const int blank = symbol.indexOf(QLatin1Char(' '));
    symbol = plat::Trim(blank < 0 ? symbol : symbol.left(blank));
    if (TableWindow::exists()) {
        TableWindow *table = TableWindow::instance();
        const TabHeader &strip = *table->tp->Header;
        if (strip.hdrActiveTab >= 0 && strip.hdrActiveTab < int(strip.tabList.size())) {
            const Tab &tab = *strip.tabList[size_t(strip.hdrActiveTab)];
            if (symbol.compare(plat::Trim(tab.label), Qt::CaseInsensitive) == 0) {
                table->FillBoxETP(tab.labelID.toString(), tab.labelYear, tab.labelCnty);
                table->alb()->setListIndex(table->alb()->ListCount() - 1);
            }
        }
    }
    plat::ShowInFront(w);
    w->equityLB->setListIndex(row);
}
