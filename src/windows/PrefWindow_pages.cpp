// The page switch: each time a page's tab becomes active, the shared pool
// is brought to one state (the common reset), turned into the page of the
// tab's key code, and the keyboard focus is parked. The captions are drawn
// by the canvases' painters, which tell the page from the first menu.

#include "windows/PrefWindow.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Sets a control's top, given in window coordinates.
void setTop(QWidget *control, int windowTop)
{
    // The target is a window coordinate but move() works in the parent's, so the top is mapped
    // through the parent. The control must sit inside a parent widget; its x stays as it was.
    QWidget *parent = control->parentWidget();
    const int top = parent->mapFrom(control->window(), QPoint(0, windowTop)).y();
    control->move(control->x(), top);
}

} // namespace

QCheckBox *PrefWindow::pageCheckBox(int index) const
{
    // An index outside the array gives null rather than an assertion, so callers have to test the
    // result.
    return index >= 0 && index < int(prefMvCB.size()) ? prefMvCB[size_t(index)] : nullptr;
}

QComboBox *PrefWindow::pageMenu(int index) const
{
    return index >= 0 && index < int(prefMvMenu.size()) ? prefMvMenu[size_t(index)] : nullptr;
}

QWidget *PrefWindow::pageSeparator() const { return prefMvSP[0]; }

// The order matters: the reset gives every page the same start, the page stage then fills,
// captions and shows its controls, and naming and repainting come last because they read the page
// from that result.
void PrefWindow::activatePage(quint32 keyCode)
{
    resetPage();
    switch (keyCode) {
    case kPageG: pageGlobal(); break;
    case kPageM: pageMain(); break;
    case kPageU: pageFetch(); break;
    case kPageT: pageTable(); break;
    case kPageN: pageHelp(); break;
    case kPageO: pageSectors(); break;
    // An unknown code leaves the pool in its reset state, with menus 0 and 1 empty and so no page
    // marker.
    default: break;
    }
    // The reset has already placed these controls for the other pages; this call makes the
    // difference on the table page, where it also brings menu 2 back into view.
    placeMovedControls(keyCode == kPageT);
    // Needs the finished page: it reads the first choice of menu 0, the hidden state of menu 0 and
    // the help box, and the caption in prefMvText[2].
    nameByCaptions();
    // The painters work the page out afresh on each paint, so a canvas that stays visible across a
    // switch needs a repaint to drop the previous page's text.
    for (QWidget *c : std::initializer_list<QWidget *>{prefMVCanvas, prefMVStoch, prefNBTitle})
        c->update();
    for (plat::Canvas *c : prefMvCBText)
        c->update();
    // On the sector page the name field keeps the focus the page gave it.
    if (keyCode != kPageO)
        prefMvED->setFocus(Qt::OtherFocusReason);
}

// Page stages change only what differs from this state, so a control that one page hides or shows
// must be put back here or it carries over into the next page.
void PrefWindow::resetPage()
{
    placeMovedControls(false);
    prefMVCanvas->show();
    for (QWidget *w : std::initializer_list<QWidget *>{prefMVList, PrefMVEDList, prefMvMenu[2], PrefMVPBList[3],
                                                       prefMVTList})
        w->hide();
    for (size_t i = 0; i < 3; ++i) {
        prefMvCBText[i]->show();
        prefMvText[i]->show();
        PrefMVPBList[i]->hide();
        if (i < 2) {
            prefMvCB[i]->show();
            prefMvMenu[i]->show();
            prefMvSP[i]->show();
        }
    }
    for (QWidget *w : std::initializer_list<QWidget *>{prefMVHelp, prefMvCBText[3], prefMvCBText[4], prefMVpb[2],
                                                       prefMVRH, prefMVStoch})
        w->hide();
    for (int i = 0; i < 2; ++i) {
        // Clearing a filled menu changes its current index to -1; unblocked, that would run
        // prefMvMenu_Change as though the user had chosen something. Menu 2 is not cleared and
        // keeps its choices.
        const QSignalBlocker quiet(prefMvMenu[size_t(i)]);
        prefMvMenu[size_t(i)]->clear();
    }
}

// The second line of the page's texts and its menu stand higher on the
// table page, which shows the stochastic menu beneath them.
void PrefWindow::placeMovedControls(bool tablePage)
{
    // Tops in window coordinates: on the table page the text goes from 365 to 350 and the menu
    // from 392 to 398, widening the distance between them from 27 to 48.
    setTop(prefMvText[2], tablePage ? 350 : 365);
    setTop(prefMvMenu[0], tablePage ? 398 : 392);
    prefMvMenu[2]->setVisible(tablePage);
}

// Fills a menu without its handler noting the first choice, then selects
// the page's row, which the handler notes once; a row outside the choices
// (a damaged record) selects nothing and the working copy stays.
void PrefWindow::fillMenu(int index, const QStringList &choices, int selected)
{
    QComboBox *menu = prefMvMenu[size_t(index)];
    {
        const QSignalBlocker quiet(menu);
        menu->clear();
        menu->addItems(choices);
        // Adding items to an empty combo box selects row 0 by itself. Going back to -1 makes the
        // later selection a real change, so the handler also runs when the wanted row is 0.
        menu->setCurrentIndex(-1);
    }
    if (selected >= 0 && selected < choices.size())
        menu->setCurrentIndex(selected);
}

void PrefWindow::pageGlobal()
{
    // varFetch is a row number, so 2 selects "45 secs". The first choice doubles as the page
    // marker: the painters compare it with "15 secs", so rewording it here alone would lose this
    // page's captions and flag row.
    fillMenu(0, {QStringLiteral("15 secs"), QStringLiteral("30 secs"), QStringLiteral("45 secs")}, varFetch);
    // setChecked runs prefMvCB_Action when the state changes. The menu is filled first, so
    // pageMarker() already names this page by then.
    prefMvCB[1]->setChecked(varHldys);
    prefMvCB[0]->setChecked(varFlags);
    prefMvText[0]->setText(QStringLiteral(
        "Identifcation flags appear in the main window, as well as the canvas at the top of the fetching "
        "listbox, the Graph windows, the NotePad window, the Table window and the Archive window."));
    prefMvCBText[0]->show();
    prefMvCB[0]->show();
    prefMvMenu[1]->hide();
    prefMvText[1]->setText(QStringLiteral("Market Closure Holidays"));
    prefMvText[2]->setText(QStringLiteral("Timeout Setting for Fetches"));
}

void PrefWindow::pageMain()
{
    const QStringList heights = {QStringLiteral("95%"), QStringLiteral("80%"), QStringLiteral("65%"),
                                 QStringLiteral("50%")};
    // varHeight holds just the leading digit of the height, so "8" finds "80%". With an empty or
    // unmatched value row stays -1 and the menu shows no selection.
    int row = -1;
    for (int i = 0; i < heights.size() && row < 0; ++i)
        if (!varHeight.isEmpty() && heights[i].left(1).compare(varHeight.left(1), Qt::CaseInsensitive) == 0)
            row = i;
    fillMenu(0, heights, row);
    QStringList markets;
    for (int m = 0; m < 8; ++m)
        markets << globalStuff::marketCode[1][m];
    // varMkt is the row in this list, which follows the order of marketCode[1].
    fillMenu(1, markets, varMkt);
    prefMvCB[1]->setChecked(varPos);
    prefMvText[0]->setText(QStringLiteral(
        "Includes the Toronto Stock Exchange (TSX), the TSX-Venture Exchange (TSX-V), the New York Stock "
        "Exchange (NYSE), the American Exchange (AMEX) and both NASDAQ Exchanges."));
    prefMvText[1]->setText(QStringLiteral("Window Position"));
    prefMvText[2]->setText(QStringLiteral("Height of Main Window"));
    // Box 0 has no setting on this page, and explanations() has no element 0 text for the "95%"
    // marker.
    prefMvCBText[0]->hide();
    prefMvCB[0]->hide();
    prefMvMenu[1]->show();
}

void PrefWindow::pageFetch()
{
    fillMenu(0, {QStringLiteral("5 days"), QStringLiteral("10 days"), QStringLiteral("15 days"),
                 QStringLiteral("20 days"), QStringLiteral("25 days"), QStringLiteral("30 days")},
             varHist);
    // varAuto is autotime less one: an autotime of 1 selects row 0, "15 minute interval", and 0
    // gives -1, which selects nothing.
    fillMenu(1, {QStringLiteral("15 minute interval"), QStringLiteral("30 minute interval"),
                 QStringLiteral("45 minute interval"), QStringLiteral("60 minute interval")},
             varAuto);
    prefMvCB[1]->setChecked(varCaptionSet.compare(QStringLiteral("1"), Qt::CaseInsensitive) == 0);
    prefMvText[0]->setText(QStringLiteral(
        "Select time period for fetching of selected equities automatically.  This function will reset when "
        "computer awakes from a 'sleep'.  If there is no time remaining a fetch will be initiated."));
    prefMvText[1]->setText(QStringLiteral("Set Icon Text On or Off"));
    prefMvText[2]->setText(QStringLiteral("Price/Volume History Retrieval"));
    prefMvCBText[0]->hide();
    prefMvCB[0]->hide();
    prefMvMenu[1]->show();
}

void PrefWindow::pageTable()
{
    fillMenu(0, {QStringLiteral("0"), QStringLiteral("5%"), QStringLiteral("7.5%"), QStringLiteral("10%"),
                 QStringLiteral("12.5%")},
             varGrf);
    // Menu 2 is not refilled here, so the row is checked against the choices it already holds.
    if (varStoch >= 0 && varStoch < prefMvMenu[2]->count())
        prefMvMenu[2]->setCurrentIndex(varStoch);
    else
        prefMvMenu[2]->setCurrentIndex(-1);
    prefMvCB[1]->setChecked(varSyncTable.compare(QStringLiteral("1"), Qt::CaseInsensitive) == 0);
    prefMvCB[0]->setChecked(varXML.compare(QStringLiteral("1"), Qt::CaseInsensitive) == 0);
    prefMvCBText[0]->show();
    prefMvCB[0]->show();
    prefMVStoch->show();
    prefMvMenu[1]->hide();
    prefMvText[0]->setText(QStringLiteral(
        "When creating or loading XML files (the method for storing and restoring old equities) one can set "
        "the default to bring up a folder dialogue window rather than the default file.."));
    prefMvText[1]->setText(QStringLiteral("Table Window Height"));
    prefMvText[2]->setText(QStringLiteral("Graph Settings"));
}

void PrefWindow::pageHelp()
{
    // Hiding menu 0 is also how the explanation painter recognises this page, since the reset has
    // left the page marker empty.
    for (size_t i = 0; i < 3; ++i) {
        prefMvCBText[i]->hide();
        prefMvText[i]->hide();
        if (i < 2) {
            prefMvCB[i]->hide();
            prefMvMenu[i]->hide();
        }
    }
    prefMvText[1]->show();
    prefMvText[1]->setText(QStringLiteral("PopUp Help Tag Setting"));
    prefMvCB[0]->show();
    prefMvText[0]->show();
    prefMvCBText[0]->show();
    prefMvCB[0]->setChecked(varClose);
    prefMvText[0]->setText(QStringLiteral(
        "When checked, the Close Icon on the main Brackwell window will close all the opened windows and will "
        "'Quit' Brackwell. Otherwise, the main window will only be closed. In this state, it can be reopened "
        "using the dock."));
    // The group heading is chosen by this box not being hidden, so showing it switches the heading
    // to the close icon's.
    prefMVHelp->show();
    if (varHelpTags.compare(QStringLiteral("1"), Qt::CaseInsensitive) == 0)
        prefMVHelp->setChecked(true);
    // Showing prefMVpb[2] does not enable it; that was settled at opening by whether the cleanup
    // folder exists.
    for (QWidget *w : std::initializer_list<QWidget *>{prefMvCBText[3], prefMvCBText[4], prefMVpb[2], prefMVRH})
        w->show();
}

void PrefWindow::pageSectors()
{
    // The painted canvases are hidden here because menu 0 is hidden too, which their painters
    // would otherwise take for the help page.
    prefMVCanvas->hide();
    PrefMVPBList[3]->show();
    prefMVTList->show();
    for (size_t i = 0; i < 3; ++i) {
        prefMvCBText[i]->hide();
        prefMvText[i]->hide();
        PrefMVPBList[i]->show();
        if (i < 2) {
            prefMvCB[i]->hide();
            prefMvMenu[i]->hide();
            prefMvSP[i]->hide();
        }
    }
    prefMVList->show();
    PrefMVEDList->show();
    prefMVList->setHeading(0, QStringLiteral("Industry Sectors"));
    // An empty list has no row 0: nothing is selected.
    prefMVList->setListIndex(prefMVList->ListCount() > 0 ? 0 : -1);
    // Done after show(), since a hidden field cannot take the focus at once; activatePage leaves
    // it here for this page.
    PrefMVEDList->setFocus(Qt::OtherFocusReason);
}
