// The preferences window's events: the handlers bound to its controls, the
// opening that loads the working copies and registers the six pages, the
// screen it stands on, Tab and Shift-Tab, and the close.

#include "windows/PrefWindow.h"

#include "app/Pictures.h"
#include "controls/NoteBookContainer.h"
#include "mainwindow/mainWindow.h"
#include "platform/text/Text.h"
#include "platform/ui/Fitting.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HeldKeys.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/Screens.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"
#include "store/industries.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

void PrefWindow::bindEvents()
{
    for (int i = 0; i < 3; ++i) {
        connect(prefMvMenu[size_t(i)], &QComboBox::currentIndexChanged, this, [this, i] { prefMvMenu_Change(i); });
        prefMvMenu_Open(i);
    }
    prefMVStoch->Paint = [this](plat::Graphics &g) { prefMVStoch_Paint(g); };
    prefMVList->CellTextPaint = [this](plat::Graphics &, int, int, int, int) {
        // The Add button follows the list each time it paints.
        updateAddButton();
        return false;
    };
    prefMVList->DragExit = [this] { prefMVList_DragExit(); };
    connect(PrefMVEDList, &QLineEdit::textEdited, this, [this] { PrefMVEDList_TextChange(); });
    PrefMVEDList->installEventFilter(this);
    // Tab and Shift-Tab turn the pages from whichever control has the
    // focus, before Qt would move the focus with them.
    m_tabKeys = plat::AddKeyHandler([this](QObject *target, QKeyEvent *event) {
        auto *widget = qobject_cast<QWidget *>(target);
        return widget && widget->window() == this && Event_KeyDown(event->key(), event->modifiers());
    });
    for (int i = 0; i < 4; ++i)
        connect(PrefMVPBList[size_t(i)], &QPushButton::clicked, this, [this, i] { PrefMVPBList_Action(i); });
    prefMVCanvas->Paint = [this](plat::Graphics &g) { prefMVCanvas_Paint(g); };
    for (int i = 0; i < 2; ++i)
        connect(prefMvCB[size_t(i)], &QCheckBox::toggled, this, [this, i] { prefMvCB_Action(i); });
    for (int i = 0; i < 5; ++i)
        prefMvCBText[size_t(i)]->Paint = [this, i](plat::Graphics &g) { prefMvCBText_Paint(i, g); };
    connect(prefMVHelp, &QCheckBox::toggled, this, [this] { prefMVHelp_Action(); });
    for (int i = 0; i < 3; ++i)
        connect(prefMVpb[size_t(i)], &QPushButton::clicked, this, [this, i] { prefMVpb_Action(i); });
    prefNBTitle->Paint = [this](plat::Graphics &g) { prefNBTitle_Paint(g); };
    prefMVRH->Paint = [](plat::Graphics &g) {
        if (const QImage *picture = Pictures::closeicons())
            g.DrawPicture(*picture, 0, 0);
    };

    // The controls' open events: the list is filled before the buttons
    // look at it.
    prefMVList_Open();
    for (int i = 0; i < 4; ++i)
        PrefMVPBList_Open(i);
}

PrefWindow::~PrefWindow()
{
    plat::RemoveKeyHandler(m_tabKeys);
}

void PrefWindow::prefMvMenu_Open(int index)
{
    if (index != 1)
        return;
    for (int m = 0; m < 8; ++m)
        prefMvMenu[1]->addItem(globalStuff::marketCode[1][m]);
}

void PrefWindow::Event_Open()
{
    prefwinopen = true;
    const QRect screen = plat::ScreenAvailableRect(0);
    move(mainWindow::instance()->x() + 200, screen.top() + (screen.height() - height()) / 2);
    industryChanged = 0;
    loadWorkingCopies();
    prefMVpb[2]->setEnabled(cleanupFolderExists());

    NoteBookHeader &h = *nbPref->NBHeader();
    h.hdrTruncate = 12;
    static const char *pages[6][2] = {{"Global Preferences", "G"},
                                      {"Main Window Preferences", "M"},
                                      {"Fetch (update) Equities Preferences", "U"},
                                      {"Table, Archive & Graph Preferences", "T"},
                                      {"Industry Sector Preferences", "O"},
                                      {"Help & Other Settings", "N"}};
    for (const auto &page : pages) {
        NoteBookHeader::TabArgs args;
        args.label = QLatin1String(page[0]);
        args.content = QStringLiteral("A");
        args.font = QStringLiteral("Helvetica");
        args.hotKey = QLatin1String(page[1]);
        h.addBulk(args);
    }
    h.selectTab(0);
    h.resizeMe(true, false);
}

void PrefWindow::loadWorkingCopies()
{
    using namespace globalStuff;
    // Each tick raises the box's handler, as a click would; the later loads
    // put right what an earlier tick noted under the first page's meaning.
    varClose = closeforreal;
    prefMvCB[0]->setChecked(varClose);
    varHldys = holidays.left(1) == QStringLiteral("0");
    prefMvCB[1]->setChecked(varHldys);
    varFlags = FlagsOn;
    prefMvCB[0]->setChecked(varFlags);
    prefMVHelp->setChecked(setTagsOn == 1);
    varHelpTags = QString::number(setTagsOn);
    varFetch = plat::ToInt32(plat::Val(svInt));
    prefMvMenu[0]->setCurrentIndex(varFetch >= 0 && varFetch < prefMvMenu[0]->count() ? varFetch : -1);
    varHist = dayhist;
    varMkt = plat::ToInt32(plat::Val(holidays.mid(2, 1)));
    varHeight = windowsizeposition.left(1);
    varAuto = autotime - 1;
    varSyncTable = setsynchtable ? QStringLiteral("1") : QStringLiteral("0");
    varGrf = setgraphlow;
    varStoch = setStoch;
    varXML = saveload;
    if (windowsizeposition.mid(2) != QStringLiteral("0 0"))
        varPos = true;
    varCaptionSet = captionSet;
}

void PrefWindow::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    Event_Moved();
}

void PrefWindow::Event_Moved()
{
    const QPoint at = pos();
    for (int i = 0; i < plat::ScreenCount(); ++i) {
        const QRect s = plat::ScreenRect(i);
        if (s.top() <= at.y() && s.left() <= at.x() && at.y() < s.top() + s.height()
            && at.x() < s.left() + s.width())
            Preffocus = i;
    }
    RePaintPrefs();
}

namespace {

// The page's controls have the widths they were placed with when the strip
// beside the page is this wide; a wider strip narrows the page and cuts the
// controls that keep their width.
constexpr int kStripWidth = 124;

// The largest label size, up to the one asked, at which every tab fits the
// strip's width.
int stripLabelSize(const NoteBookHeader &h, int asked)
{
    QStringList measured;
    for (const auto &tab : h.tabList)
        measured << tab->measuredText();
    return plat::FittingTextSize(plat::ProgramFont(asked), asked, measured, kStripWidth - 20);
}

} // namespace

void PrefWindow::RePaintPrefs()
{
    const int screen = std::clamp(Preffocus, 0, std::max(0, plat::ScreenCount() - 1));
    const QRect avail = plat::ScreenAvailableRect(screen);
    const bool small = avail.width() < 1200 || avail.height() < 900;
    const int size = small ? 11 : 12;
    prefMvText[0]->setTextSize(size);
    prefMVList->setTextSize(size);
    prefMVList->resize(prefMVList->width(), small ? 188 : 184);
    PrefMVEDList->setFont(plat::ProgramFont(size));
    for (QPushButton *b : PrefMVPBList)
        b->setFont(plat::ProgramFont(size));
    NoteBookHeader &h = *nbPref->NBHeader();
    h.hdrLabelSize = prefMvText[0]->textSize();
    for (QWidget *w : std::initializer_list<QWidget *>{prefMVpb[0], prefMVpb[1], prefMvMenu[0], prefMvMenu[1]})
        w->setFont(plat::ProgramFont(h.hdrLabelSize));
    prefST[0]->setTextSize(h.hdrLabelSize - 1);
    if (!h.tabList.isEmpty())
        h.setLabelSize(stripLabelSize(h, h.hdrLabelSize));
}

bool PrefWindow::Event_KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
        return false;
    NoteBookHeader &h = *nbPref->NBHeader();
    const bool back = key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier);
    const int index = back ? std::max(0, h.hdrActiveTab - 1) : std::min(h.lastIndex(), h.hdrActiveTab + 1);
    h.selectTab(index);
    return true;
}

bool PrefWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == PrefMVEDList && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (PrefMVEDList_KeyDown(key->text()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PrefWindow::ShowModal()
{
    setWindowModality(Qt::ApplicationModal);
    exec();
}

void PrefWindow::closeWindow()
{
    m_closing = true;
    close();
}

void PrefWindow::closeEvent(QCloseEvent *event)
{
    // No close box: only Cancel and Save Preferences close the window.
    if (!m_closing) {
        event->ignore();
        return;
    }
    Event_Close();
    forgetInstance();
    QDialog::done(m_saved ? Accepted : Rejected);
    event->accept();
}

void PrefWindow::Event_Close()
{
    prefwinopen = false;
    // The sectors were reset in the dictionary only: without a save, the
    // stored sectors come back, or the next save would write the defaults.
    if (!m_saved && industryChanged == 2)
        globalStuff::getIndustries();
}

QString PrefWindow::pageMarker() const
{
    return prefMvMenu[0]->count() > 0 ? prefMvMenu[0]->itemText(0) : QString();
}
