// The table window's shell: the one instance, its controls in creation order
// at their design places and edge locks, and its deletion on close.

#include "windows/TableWindow.h"

#include "mainwindow/cvInfo.h"
#include "menus/MenuBand.h"
#include "platform/ui/Access.h"
#include "platform/ui/EdgeLocks.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/StaticText.h"
#include "windows/WindowIcons.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QTimer>
#include <algorithm>

namespace {

// Design size of the content area. The control rectangles below are given for it, and applyLocks()
// measures growth from it: a content height of 678 gives dy = 100.
constexpr int kDesignWidth = 446, kDesignHeight = 578;
// Place of tp in the content area; place() subtracts it from the rectangles of controls that are
// children of tp.
constexpr QPoint kTpOrigin(21, 6);
constexpr int L = plat::LockLeft, T = plat::LockTop, R = plat::LockRight, B = plat::LockBottom;

struct ButtonDesign {
    int left, width;
    const char *caption;
};
// The position in this table is the button's index, which tbbv_Action() and the tooltips in kTags
// also go by, so the orders must agree.
constexpr ButtonDesign kButtons[] = {
    {21, 88, "Previous Year"}, {121, 71, "Next Year"}, {204, 120, "Remove This Table"}, {335, 63, "Close"}};
constexpr int kButtonTop = 527, kButtonHeight = 40;

} // namespace

TableWindow::tbbv::tbbv(int index, QWidget *parent) : plat::BevelButton(parent), m_index(index)
{
    setAutoRaise(false);
    // Bevel buttons take no keyboard focus: Tab steps the tabs.
    setFocusPolicy(Qt::NoFocus);
}

TableWindow *TableWindow::instance()
{
    // Asked before SingleWindow::instance(), which makes a missing window; afterwards a new window
    // could not be told from an old one, and an old one must not be opened and placed again.
    const bool made = !exists();
    TableWindow *window = SingleWindow::instance();
    if (made) {
        window->Event_Open();
        window->show();
    }
    return window;
}

TableWindow::TableWindow() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("TableWindow"));
    setWindowTitle(QStringLiteral("Brackwell Tables"));
    // Replaces the flags from the constructor with a list that has no maximize button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    // An open table window does not keep the application running once its other windows are
    // closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_DeleteOnClose, true);
    // The band comes before buildControls(), because contentArea(), the parent of tp and the
    // buttons, is the band's content widget.
    m_band = std::make_unique<MenuBand>(this);
    m_band->resizeContent(kDesignWidth, kDesignHeight);
    // Equal minimum and maximum widths leave just the height to the user, from 450 up.
    // RepaintTable() changes the minimums for the screen the window is on.
    m_band->setContentMinimumSize(446, 450);
    m_band->setContentMaximumSize(446, 32000);
    buildControls();
    setShownTable(this);
}

// Defined here, where MenuBand is a complete type; the header merely declares it, and the
// unique_ptr needs the full type to delete it.
TableWindow::~TableWindow() = default;

QWidget *TableWindow::contentArea() const { return m_band->content(); }

QSize TableWindow::contentSize() const { return m_band->contentSize(); }

QMenuBar *TableWindow::menuBar() const { return m_band->bar(); }

// Gives windowRect in content coordinates even for a child of tp: the list's (41, 98) is stored as
// (20, 92) when inTp is set. The stored rectangle stays at the design size, so applyLocks() starts
// afresh each time and no error adds up over many resizes.
void TableWindow::place(QWidget *control, QRect windowRect, int locks, bool inTp)
{
    if (inTp)
        windowRect.translate(-kTpOrigin);
    m_placements.push_back({control, windowRect, locks});
    control->setGeometry(windowRect);
}

void TableWindow::buildControls()
{
    tp = plat::nameControl(new tpClass(contentArea()), QStringLiteral("tp"), QStringLiteral("Price tables"));
    tp->setOwnerWindow(this);
    tp->setFocusPolicy(Qt::NoFocus);
    place(tp, QRect(kTpOrigin, QSize(407, 501)), L | T | R | B, false);

    alb_ = plat::nameControl(new plat::Listbox(tp), QStringLiteral("alb"), QStringLiteral("Daily prices"));
    place(alb_, QRect(41, 98, 367, 388), L | T | R | B, true);
    alb_->installEventFilter(this);

    cvTableGraph = windowicons::make(tp, QStringLiteral("cvTableGraph"), {}, QStringLiteral("Chart"));
    place(cvTableGraph, QRect(394, 76, 13, 13), T | R, true);
    cvInfoTable = windowicons::make(tp, QStringLiteral("cvInfoTable"), {}, QStringLiteral("Equity information"));
    place(cvInfoTable, QRect(374, 75, 15, 15), T | R, true);

    contenttext = plat::nameControl(new plat::StaticText(tp), QStringLiteral("contenttext"), QString());
    contenttext->setTextSize(12);
    contenttext->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    contenttext->setWordWrap(true);
    // Makes the label emit customContextMenuRequested on a right click instead of handling the
    // menu itself.
    contenttext->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(contenttext, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &) { contenttext_ContextualMenu(); });
    place(contenttext, QRect(41, 47, 323, 51), L | T, true);

    cvInfoFlag = windowicons::make(tp, QStringLiteral("cvInfoFlag"), {}, QStringLiteral("Market flag"));
    place(cvInfoFlag, QRect(394, 49, 12, 12), T | R, true);

    for (int i = 0; i < 4; ++i) {
        auto *button = plat::nameControl(new tbbv(i, contentArea()), QStringLiteral("tbbv%1").arg(i), QString());
        button->setText(QString::fromLatin1(kButtons[i].caption));
        place(button, QRect(kButtons[i].left, kButtonTop, kButtons[i].width, kButtonHeight), L | B, false);
        connect(button, &QToolButton::clicked, this, [this, i] { tbbv_Action(i); });
        tbbvs.push_back(button);
    }

    // The controls' open handlers.
    alb_Open();
    cvTableGraph_Open();
    cvInfoTable_Open();
    // Runs after the loop above has filled tbbvs, since tbbv_Open() looks its button up with at(),
    // which throws for an index not there yet.
    for (int i = 0; i < 4; ++i)
        tbbv_Open(i);
}

void TableWindow::applyLocks()
{
    // One dx and dy serve both levels of parent: tp is locked on all four sides, so it grows by as
    // much as the content area does.
    const QSize area = contentSize();
    const int dx = area.width() - kDesignWidth, dy = area.height() - kDesignHeight;
    for (const Placement &p : m_placements)
        p.control->setGeometry(plat::LockedRect(p.rect, p.locks, dx, dy));
    // The icons keep to the right edge; in a window narrower than designed
    // they come over the caption's box, which then ends short of them.
    QRect caption = contenttext->geometry();
    // At the design width the caption ends at 342 and the icon starts at 353, so nothing changes.
    // At a content width of 416 the icon moves to 323 and the caption is cut to end at 322.
    caption.setRight(std::min(caption.right(), cvInfoTable->x() - 1));
    contenttext->setGeometry(caption);
}

void TableWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Fitted first, because applyLocks() reads the content size from the band.
    m_band->fit();
    applyLocks();
}

TabHeader *TableWindow::strip() const { return tp->Header; }

void TableWindow::setContentText(const QString &text) { contenttext->setText(text); }

void TableWindow::setFlagBackdrop(const QImage &picture) { cvInfoFlag->setBackdrop(picture); }

// A close asked for inside one of the window's own handlers waits for the
// handler to return: closing deletes the window and its controls.
void TableWindow::closeSoon()
{
    QTimer::singleShot(0, this, [this] { close(); });
}

void TableWindow::closeEvent(QCloseEvent *event)
{
    // Runs while this window is still the registered instance. Forgetting it next lets instance()
    // make a fresh window even before this one is deleted.
    Event_Close();
    forgetInstance();
    // Clears the registration made in the constructor, unless another table has taken it over
    // meanwhile.
    if (shownTable() == this)
        setShownTable(nullptr);
    event->accept();
}
