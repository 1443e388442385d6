// The NotePad's build: its attributes, its controls in creation and tab
// order, and the edges they keep as the window is resized.

#include "windows/NotePadWin.h"

#include "app/Pictures.h"
#include "controls/NoteBookContainer.h"
#include "mainwindow/cvInfo.h"
#include "menus/MenuBand.h"
#include "platform/ui/Access.h"
#include "platform/ui/EdgeLocks.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TextArea.h"
#include "store/globalStuff.h"
#include "windows/WindowIcons.h"

#include <QMenu>
#include <QScrollBar>
#include <QResizeEvent>

namespace {

constexpr int kAllEdges = plat::LockLeft | plat::LockTop | plat::LockRight | plat::LockBottom;
constexpr QPoint kNotebookAt(20, 14);

} // namespace

NotePadWin::NotePadWin()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    Layout();
    CreateControls();
    Event_Open();
}

NotePadWin::~NotePadWin() = default;

QWidget *NotePadWin::contentArea() const { return m_band->content(); }

QSize NotePadWin::contentSize() const { return m_band->contentSize(); }

QMenuBar *NotePadWin::menuBar() const { return m_band->bar(); }

void NotePadWin::Layout()
{
    // Other windows and the notebook know the NotePad by its name and title.
    setObjectName(QStringLiteral("NotePadWin"));
    setWindowTitle(QStringLiteral("Brackwell NotePad"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(plat::ProgramFont(12));
    m_band = std::make_unique<MenuBand>(this);
    m_band->setContentMinimumSize(kWidth, 400);
    m_band->resizeContent(kWidth, kHeight);
}

void NotePadWin::CreateControls()
{
    nb = plat::nameControl(new NoteBookContainer(contentArea()), QStringLiteral("nb"), QStringLiteral("Notebook"));
    nb->setFocusPolicy(Qt::NoFocus);
    m_placed.append({nb, QRect(kNotebookAt, QSize(413, 355)), kAllEdges});

    // The page's controls lie in the notebook; their rectangles are given
    // in window coordinates and mapped into it.
    auto onPage = [this](QWidget *control, const QRect &rect, int locks) {
        m_placed.append({control, rect, locks});
    };
    nbEditField = plat::nameControl(new plat::TextArea(nb), QStringLiteral("nbEditField"), QStringLiteral("Note"));
    nbEditField->setTextSize(12);
    nbEditField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    nbEditField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Always shown, so a reader finds it: named by what it scrolls.
    plat::nameControl(nbEditField->verticalScrollBar(), QStringLiteral("nbEditFieldScroll"), QStringLiteral("Note"));
    nbEditField->setStyleSheet(QStringLiteral("QPlainTextEdit { background-color: #FFFFEE; color: #000000; }"));
    connect(nbEditField, &QPlainTextEdit::textChanged, this, &NotePadWin::nbEditField_TextChange);
    onPage(nbEditField, {47, 105, 324, 242}, plat::LockLeft | plat::LockTop | plat::LockBottom);

    const int topRight = plat::LockTop | plat::LockRight;
    cvNoteInfo = windowicons::make(nb, QStringLiteral("cvNoteInfo"), {}, QStringLiteral("Equity information"));
    onPage(cvNoteInfo, {304, 84, 15, 15}, topRight);
    cvNoteTable = windowicons::make(nb, QStringLiteral("cvNoteTable"), {}, QStringLiteral("Price table"));
    onPage(cvNoteTable, {284, 85, 14, 13}, topRight);
    cvNoteGraph = windowicons::make(nb, QStringLiteral("cvNoteGraph"), {}, QStringLiteral("Chart"));
    onPage(cvNoteGraph, {324, 85, 13, 13}, topRight);
    cvNoteFlag = windowicons::make(nb, QStringLiteral("cvNoteFlag"), {}, QStringLiteral("Market flag"));
    onPage(cvNoteFlag, {324, 38, 12, 12}, topRight);
    cvNoteInfo->setBackdrop(globalStuff::infoicon.empty() ? QImage() : globalStuff::infoicon[0]);
    cvNoteTable->setBackdrop(globalStuff::pageicon);
    cvNoteGraph->setBackdrop(globalStuff::graphicon);
    windowicons::setTag(cvNoteInfo, QStringLiteral("Launches the browser and searches the Globe & Mail for the "
                                                   "active equity's Information (cmd+I)"));
    windowicons::setTag(cvNoteTable, QStringLiteral("Opens the Table for selected equity (cmd+T)"));
    windowicons::setTag(cvNoteGraph, QStringLiteral("Opens an instance of the active equity's graph (cmd+G)"));

    titlecontent = plat::nameControl(new plat::StaticText(nb), QStringLiteral("titlecontent"), QString());
    titlecontent->setTextSize(12);
    titlecontent->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    titlecontent->setWordWrap(true);
    titlecontent->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(titlecontent, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        titlecontent_ConstructContextualMenu(menu);
        if (QAction *chosen = menu.exec(titlecontent->mapToGlobal(at)))
            titlecontent_ContextualMenuAction(chosen->data().toInt(), chosen->text());
    });
    onPage(titlecontent, {47, 38, 255, 68}, plat::LockLeft | plat::LockTop);
    // The title's box spans the page's width, the icons' corner included:
    // the icons stand above it, so a click on one reaches it, and the rest
    // of the box keeps the title's contextual menu.
    for (cvInfo *icon : {cvNoteInfo, cvNoteTable, cvNoteGraph, cvNoteFlag})
        icon->raise();

    createButton(0, {28, 379, 76, 40}, QStringLiteral("Stamp Date"));
    createButton(1, {116, 379, 76, 40}, QStringLiteral("Save Note"));
    createButton(2, {204, 379, 88, 40}, QStringLiteral("Remove Note"));
    createButton(3, {304, 379, 67, 40}, QStringLiteral("Close"));
    placeControls();
}

void NotePadWin::createButton(int index, const QRect &rect, const QString &caption)
{
    auto *b = plat::nameControl(new plat::BevelButton(contentArea()), QStringLiteral("nbbv%1").arg(index), QString());
    b->setText(caption);
    b->setFocusPolicy(Qt::NoFocus);
    b->setTextSize(12);
    connect(b, &QToolButton::clicked, this, [this, index] { nbbv_Action(index); });
    nbbv[size_t(index)] = b;
    m_placed.append({b, rect, plat::LockLeft | plat::LockBottom});
    nbbv_Open(index);
}

// Every control at its designed distances from the edges it keeps; then the
// notebook fits the page's controls beside its strip.
void NotePadWin::placeControls()
{
    const QSize area = contentSize();
    const int dx = area.width() - kWidth, dy = area.height() - kHeight;
    for (const Placed &p : m_placed) {
        QRect r = plat::LockedRect(p.rect, p.locks, dx, dy);
        if (p.control->parentWidget() == nb)
            r.translate(-kNotebookAt);
        p.control->setGeometry(r);
    }
    nb->layoutPage();
}

void NotePadWin::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_band->fit();
    placeControls();
}
