// The NotePad's page for the tab made active: the journal's heading or the
// equity's title (with fetched figures while the update list shows), the
// icons and flag, the note, the save button's state.

#include "windows/NotePadWin.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "controls/NoteTab.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/cvInfo.h"
#include "mainwindow/mainWindow.h"
#include "platform/text/Text.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TextArea.h"
#include "store/currency.h"
#include "store/globalStuff.h"
#include "windows/WindowIcons.h"

#include <QMetaObject>
#include <QTabWidget>

namespace {

const QString kFieldMark = QStringLiteral(".....");

bool isJournal(const NoteTab &tab)
{
    return tab.label.compare(QStringLiteral("Journal"), Qt::CaseInsensitive) == 0;
}

// The first equity row of the update list for the id, while that list is
// shown; -1 when none.
int fetchedRow(const QString &equityID)
{
    if (!mainWindow::exists())
        return -1;
    const mainWindow &main = *mainWindow::instance();
    if (main.equityTP->currentIndex() != 1)
        return -1;
    const plat::Listbox &list = *main.fetchLB;
    for (int row = 0; row < list.ListCount(); ++row)
        if (!main.bogus(1, row)
            && list.Cell(row, FetchCell::EquityId).compare(equityID, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

} // namespace

QWidget *NotePadWin::noteEditor() const { return nbEditField; }

void NotePadWin::closeLater() { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); }

void NotePadWin::activateNote(NoteTab &tab)
{
    if (isJournal(tab))
        showJournalPage();
    else
        showEquityPage(tab);
    tab.showNote();
    showFlag(tab);
    setButtonPicture(1, tab.labeltextchanged ? Pictures::nbsavenoteall() : Pictures::nbsaveall());
    ntmpID = tab.labelID.toString();
    RePaintNotes();
    show();
}

void NotePadWin::showJournalPage()
{
    for (cvInfo *icon : {cvNoteInfo, cvNoteGraph, cvNoteTable})
        icon->setBackdrop(QImage());
    for (cvInfo *icon : {cvNoteInfo, cvNoteGraph, cvNoteTable})
        icon->setEnabled(false);
    titlecontent->setTextFont(QStringLiteral("Jazz LET"));
    titlecontent->setBold(true);
    titlecontent->setTextColor(QColor(0x26, 0x5A, 0xAD));
    titlecontent->setText(App::cr + QStringLiteral("General Information") + App::cr
                          + QStringLiteral("               Journal..."));
}

void NotePadWin::showEquityPage(const NoteTab &tab)
{
    titlecontent->setTextFont(QStringLiteral("System"));
    titlecontent->setBold(false);
    titlecontent->setTextColor(Qt::black);
    for (cvInfo *icon : {cvNoteInfo, cvNoteGraph, cvNoteTable})
        icon->setEnabled(true);
    cvNoteInfo->setBackdrop(windowicons::information());
    cvNoteGraph->setBackdrop(globalStuff::graphicon);
    cvNoteTable->setBackdrop(globalStuff::pageicon);
    titlecontent->setText(noteTitle(tab));
}

// Three lines from the tab's description: the name; high, low, target and
// dividend; the rating. A fetched 52-week high above the stored one, a
// fetched low below it, and a fetched dividend that differs take their
// places. Figures are compared as amounts, so "$1,250.00" is 1250; a figure
// the page lacked (0) never replaces a high or a low.
QString NotePadWin::noteTitle(const NoteTab &tab) const
{
    const QString content = tab.labelContent.toString();
    QString f[7];
    for (int i = 2; i <= 6; ++i)
        f[i] = plat::NthField(content, kFieldMark, i);
    f[1] = plat::Trim(plat::NthField(content, kFieldMark, 1));
    QString high = f[2], low = f[3], dividend = f[5];
    if (const int row = fetchedRow(tab.labelID.toString()); row >= 0) {
        const plat::Listbox &list = *mainWindow::instance()->fetchLB;
        const QString h = list.Cell(row, FetchCell::High52), l = list.Cell(row, FetchCell::Low52);
        const QString d = list.Cell(row, FetchCell::Dividend);
        using globalStuff::AmountOf;
        if (AmountOf(h) != 0 && AmountOf(f[2]) < AmountOf(h))
            high = globalStuff::FormatCurrency(h, tab.labelCnty, -1);
        if (AmountOf(l) != 0 && AmountOf(l) < AmountOf(f[3]))
            low = globalStuff::FormatCurrency(l, tab.labelCnty, -1);
        if (AmountOf(d) != AmountOf(f[5]))
            dividend = globalStuff::FormatCurrency(d, tab.labelCnty, -1);
    }
    return f[1] + App::cr + high + kFieldMark + low + kFieldMark + f[4] + kFieldMark + dividend + App::cr + f[6];
}

void NotePadWin::showFlag(const NoteTab &tab)
{
    if (isJournal(tab) || !globalStuff::FlagsOn)
        cvNoteFlag->setBackdrop(QImage());
    else
        cvNoteFlag->setBackdrop(windowicons::flag(QString::number(tab.labelCnty)));
}
