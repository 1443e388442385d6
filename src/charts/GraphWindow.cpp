// The chart window's construction: the menu bar, the twelve controls with
// their places, locks, texts and handlers, and the controls' open handlers.

#include "charts/GraphWindow.h"

#include "app/Pictures.h"
#include "charts/stockCanvasClass.h"
#include "menus/MenuBar1.h"
#include "menus/MenuDispatch.h"
#include "platform/ui/Access.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EdgeLocks.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/UpDownArrows.h"
#include "store/globalStuff.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QToolButton>

namespace {
int s_lastHandle = 0;

// The group box's place in the window: the controls inside it are given in
// window coordinates and mapped into it.
constexpr QPoint kGroupOrigin(38, 568);

QString tag(const char *text)
{
    return globalStuff::setTagsOn == 1 ? QString::fromUtf8(text) : QString();
}
} // namespace

GraphWindow::GraphWindow()
    : QWidget(nullptr, Qt::Window), m_handle(++s_lastHandle)
{
    Layout();
    _CreateControls0();
    openControls();
    watchKeys();
    Event_Open();
    show();
}

GraphWindow::~GraphWindow() = default;

void GraphWindow::Layout()
{
    setObjectName(QStringLiteral("GraphWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    // The menu bar lies in the band above the chart canvas.
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("MenuBar1"));
    MenuBar1::instance().installIn(m_menuBar);
    resize(kDesignWidth, kDesignHeight);
    setMinimumSize(400, 687);
    setMaximumSize(32000, 32000);
    place(m_menuBar, 0, 0, kDesignWidth, std::min(24, m_menuBar->sizeHint().height()), L | T | R);
}

void GraphWindow::_CreateControls0()
{
    const QFont font12 = plat::ProgramFont(12);
    cb = plat::nameControl(new QGroupBox(QStringLiteral("Graph Legend"), this), QStringLiteral("cb"), QString());
    cb->setFont(font12);
    place(cb, 38, 568, 511, 118, L | B);
    createPanelControls();

    bv = plat::nameControl(new QToolButton(this), QStringLiteral("bv"), QString());
    bv->setText(QStringLiteral("Close"));
    bv->setFont(font12);
    bv->setFocusPolicy(Qt::NoFocus);
    bv->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    place(bv, 595, 586, 74, 86, R | B);
    connect(bv, &QToolButton::clicked, this, [this] { bv_Action(); });

    GCM = plat::nameControl(new QMenu(this), QStringLiteral("GCM"), QStringLiteral("Chart actions"));

    stockCanvas = plat::nameControl(new stockCanvasClass(this), QStringLiteral("stockCanvas"), QStringLiteral("Chart"));
    stockCanvas->setFocusPolicy(Qt::NoFocus);
    stockCanvas->exposePaintedButtons();
    stockCanvas->monthLabel = true;
    stockCanvas->stockNote = QStringLiteral("false");
    stockCanvas->stochHistory = true;
    place(stockCanvas, 35, 24, 634, 540, L | T | R | B);

    setTabOrder(cb, bv);
    setTabOrder(bv, stockCanvas);
}

// The controls inside the group box keep their distance to its left and top
// edges, so they are placed once, relative to it.
void GraphWindow::createPanelControls()
{
    const QFont font12 = plat::ProgramFont(12);
    const auto inBox = [](QWidget *w, int left, int top, int width, int height) {
        w->setGeometry(QRect(QPoint(left, top) - kGroupOrigin, QSize(width, height)));
    };
    for (int i = 0; i < 2; ++i) {
        stg[size_t(i)] = plat::nameControl(new plat::StaticText(cb), QStringLiteral("stg"), QString());
        stg[size_t(i)]->setTextSize(12);
        stg[size_t(i)]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        stg[size_t(i)]->setStyleSheet(QStringLiteral("color: #000000"));
    }
    inBox(stg[0], 46, 593, 121, 21);
    inBox(stg[1], 46, 619, 172, 21);

    PUMtime = plat::nameControl(new QComboBox(cb), QStringLiteral("PUMtime"), QStringLiteral("Viewing Period"));
    plat::linkLabel(stg[0], PUMtime);
    PUMtime->setFont(font12);
    PUMtime->addItems({"1 Year Graph", "2 Year Graph", "3 Year Graph", "1 Yr to Date", "January", "February",
                       "March", "April", "May", "June", "July", "August", "September", "October", "November",
                       "December"});
    // The selection made at creation is no change of period.
    PUMtime->setCurrentIndex(3);
    inBox(PUMtime, 169, 593, 111, 20);
    connect(PUMtime, &QComboBox::currentIndexChanged, this, [this] { PUMtime_Change(); });

    year = plat::nameControl(new QLineEdit(cb), QStringLiteral("year"), QStringLiteral("Year of Graph"));
    plat::linkLabel(stg[1], year);
    year->setFont(font12);
    year->setReadOnly(true);
    year->setAlignment(Qt::AlignCenter);
    year->setStyleSheet(QStringLiteral("color: #000000; background: #FFFFFF"));
    year->setAttribute(Qt::WA_MacShowFocusRect, false);
    inBox(year, 232, 619, 48, 21);

    sb2 = plat::nameControl(new plat::UpDownArrows(cb), QStringLiteral("sb2"), QStringLiteral("Year"));
    sb2->Up = [this] { sb2_Up(); };
    sb2->Down = [this] { sb2_Down(); };
    inBox(sb2, 286, 619, 13, 23);
    sb1 = plat::nameControl(new plat::UpDownArrows(cb), QStringLiteral("sb1"), QStringLiteral("Period"));
    sb1->Up = [this] { sb1_Up(); };
    sb1->Down = [this] { sb1_Down(); };
    sb1->setEnabled(false);
    inBox(sb1, 286, 591, 13, 23);

    legend = plat::nameControl(new plat::Canvas(cb), QStringLiteral("legend"), QStringLiteral("Legend"));
    legend->Paint = [this](plat::Graphics &g) { legend_Paint(g); };
    inBox(legend, 46, 649, 251, 27);
    stats = plat::nameControl(new plat::Canvas(cb), QStringLiteral("stats"), QStringLiteral("Statistics"));
    stats->Paint = [this](plat::Graphics &g) { stats_Paint(g); };
    stats->AccessParts = [this] { return statsRead; };
    inBox(stats, 304, 590, 238, 88);
    for (QWidget *c : {static_cast<QWidget *>(legend), static_cast<QWidget *>(stats)})
        c->setFocusPolicy(Qt::NoFocus);

    QWidget *order[] = {stg[0], stg[1], PUMtime, year, sb2, sb1, legend, stats};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// stg_Open, PUMtime_Open, sb2_Open, sb1_Open and bv_Open: the labels'
// texts, the Close button's picture and the help tags, set once.
void GraphWindow::openControls()
{
    stg[0]->setText(QStringLiteral("Viewing Period..."));
    stg[1]->setText(QStringLiteral("Set Year of Graph To..."));
    PUMtime->setToolTip(tag("View choices for Graph's: 1 yr = 1, 2 yr = 2, 3 yr = 3, yr-to-date = 4, "
                            "Months = Shift+V"));
    sb2->setToolTip(tag("Control for Year of Graph: Down/Previous Year = P, Up/Next Year = N"));
    sb1->setToolTip(tag("Control for Months: Down/Previous Month = P, Up/Next Month = N"));
    bv->setIcon(QPixmap::fromImage(Pictures::orNull(Pictures::graphB())));
    bv->setIconSize(QSize(48, 48));
    bv->setAutoRaise(false);
    bv->setToolTip(tag("Closes this graph <esc>"));
}

void GraphWindow::place(QWidget *control, int left, int top, int width, int height, int locks)
{
    m_placements.push_back({control, QRect(left, top, width, height), locks});
    control->setGeometry(left, top, width, height);
}

// Every control keeps the distances to the edges it is locked to: one to
// the left and the right edge grows with the window, one to the right alone
// moves with it; the same for top and bottom.
void GraphWindow::applyLocks()
{
    static_assert(int(L) == plat::LockLeft && int(T) == plat::LockTop && int(R) == plat::LockRight && int(B) == plat::LockBottom);
    const int dx = width() - kDesignWidth, dy = height() - kDesignHeight;
    for (const Placement &p : m_placements)
        p.control->setGeometry(plat::LockedRect(p.rect, p.locks, dx, dy));
}

void GraphWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyLocks();
}
