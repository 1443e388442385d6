// The main window's controls, created in their fixed order with their
// places in window coordinates, locks, texts, limits, fonts and colours.

#include "mainwindow/mainWindow.h"

#include "app/Pictures.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/HTTPSocket.h"
#include "menus/SearchFieldToolbarItem.h"
#include "menus/TBmain.h"
#include "mainwindow/cvInfo.h"
#include "platform/ui/Access.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ProgramStyle.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The tabs sit in the middle of the panel's top edge: the status line lies
// left of them, the wheels and hints right of them.
class CentredTabsStyle : public plat::ProgramStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_TabBar_Alignment)
            return Qt::AlignCenter;
        return plat::ProgramStyle::styleHint(hint, option, widget, returnData);
    }
};

using plat::nameControl;

// A label reads its own text unless it is given a spoken name.
plat::StaticText *label(const QString &name, const QString &text, int pixels, QWidget *parent,
                        const QString &spokenName = QString())
{
    auto *t = nameControl(new plat::StaticText(text, parent), name, spokenName);
    t->setTextSize(pixels);
    return t;
}

void setColour(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

// The list settings both lists share: a heading, one selection, no grid.
plat::Listbox *list(const QString &name, const QString &spokenName, int columns, QWidget *parent)
{
    auto *lb = nameControl(new plat::Listbox(parent), name, spokenName);
    lb->setTextSize(12);
    lb->setColumnCount(columns);
    lb->setHasHeading(true);
    lb->setDefaultRowHeight(20);
    lb->setMultipleSelection(false);
    lb->setSortedColumn(-1);
    return lb;
}

} // namespace

void mainWindow::_CreateControls0()
{
    createTabPanel();
    createUpdateList();
    createEditor();
    createEquityListAndHints();
    createFetchPanel();
    createNonVisual();
    setTabOrders();
    showTabRows();
}

void mainWindow::createTabPanel()
{
    equityTP = nameControl(new QTabWidget(content), QStringLiteral("equityTP"), QStringLiteral("Main tabs"));
    auto *style = new CentredTabsStyle;
    style->setParent(equityTP);
    equityTP->setStyle(style);
    // In the layout's size from the start: set later, it would reach every
    // control on the panel (see ShrinkExpand).
    equityTP->setFont(plat::ProgramFont(layoutTextSize()));
    equityPage = nameControl(new QWidget, QStringLiteral("equityPage"), QStringLiteral("Equity Portfolio"));
    fetchPage = nameControl(new QWidget, QStringLiteral("fetchPage"), QStringLiteral("Fetching Equities"));
    equityTP->addTab(equityPage, QStringLiteral("Equity Portfolio"));
    equityTP->addTab(fetchPage, QStringLiteral("Fetching Equties"));
    equityTP->setCurrentIndex(0);
    place(equityTP, {15, 8, 778, 384}, L | T | R | B);
    for (QWidget *page : {equityPage, fetchPage})
        page->installEventFilter(this);
    equityTP->installEventFilter(this);
    equityTP->tabBar()->installEventFilter(this);

    for (QWidget **row : {&equityRow, &fetchRow}) {
        *row = new QWidget(content);
        (*row)->setAttribute(Qt::WA_TransparentForMouseEvents);
        place(*row, {0, 0, kContentWidth, kContentHeight}, L | T | R | B);
    }
    nameControl(equityRow, QStringLiteral("equityRow"), QString());
    nameControl(fetchRow, QStringLiteral("fetchRow"), QString());
}

void mainWindow::createUpdateList()
{
    fetchLB = list(QStringLiteral("fetchLB"), QStringLiteral("Fetched equities"), FetchCell::Count, fetchPage);
    place(fetchLB, {30, 142, 747, 230}, L | T | R | B);
    // The window draws the rows and toggles the check boxes itself.
    fetchLB->setDefaultRowHeight(20);
    fetchLB->setCheckBoxClickToggles(false);
    fetchLB->CellTextPaint = [this](plat::Graphics &g, int row, int column, int x, int y) {
        return fetchLB_CellTextPaint(g, row, column, x, y);
    };
    fetchLB->CellClick = [this](int row, int column, int x, int y) { return fetchLB_CellClick(row, column, x, y); };

    fetchPW1 = nameControl(new plat::ProgressWheel(fetchRow), QStringLiteral("fetchPW1"),
                           QStringLiteral("Fetch progress"));
    place(fetchPW1, {689, 6, 16, 16}, L | T);
    fetchPW1->hide();
}

void mainWindow::createEditor()
{
    // The boxes and the controls in them are made in the sizes the window's
    // layout gives them when it opens (ShrinkExpand: the base size s, the
    // boxes' titles and the limit note s - 2), so that opening changes no
    // font: a box's new font reaches every control inside it.
    const int s = layoutTextSize();
    quickGB = nameControl(new QGroupBox(QStringLiteral("Quick Fetch"), equityPage), QStringLiteral("quickGB"),
                          QString());
    quickGB->setFont(plat::ProgramFont(s - 2));
    place(quickGB, {585, 37, 190, 98}, L | T);
    editGB = nameControl(new QGroupBox(QStringLiteral("Add (Edit) Equity"), equityPage), QStringLiteral("editGB"),
                         QString());
    editGB->setFont(plat::ProgramFont(s - 2));
    place(editGB, {30, 39, 542, 96}, L | T);
    editGB->installEventFilter(this);

    auto text = [this](int i, const QString &caption, QRect r, int pixels) {
        edittext[i] = label(QStringLiteral("edittext%1").arg(i), caption, pixels, editGB);
        place(edittext[i], r, L | T);
    };
    auto field = [this, s](int i, QRect r, const QString &value, int limit, Qt::Alignment align) {
        // Each field is named by its label (the company name's second
        // label is its limit).
        static const char *const spoken[] = {"Symbol", "Company Name", "Dividend", "Cost Price", "Target"};
        ed[i] = nameControl(new QLineEdit(value, editGB), QStringLiteral("ed%1").arg(i),
                            QString::fromLatin1(spoken[i]));
        plat::linkLabel(edittext[i], ed[i]);
        ed[i]->setFont(plat::ProgramFont(s));
        ed[i]->setMaxLength(limit);
        ed[i]->setAlignment(align | Qt::AlignVCenter);
        ed[i]->installEventFilter(this);
        place(ed[i], r, L | T);
    };
    text(0, QStringLiteral("Symbol:"), {66, 59, 47, 20}, s);
    text(1, QStringLiteral("Company Name:"), {38, 86, 94, 20}, s);
    field(0, {113, 58, 66, 20}, QString(), 12, Qt::AlignLeft);
    field(1, {162, 84, 211, 20}, QString(), 30, Qt::AlignLeft);
    text(2, QStringLiteral("Dividend:"), {450, 86, 55, 20}, s);
    field(2, {507, 84, 57, 20}, QStringLiteral("0"), 30, Qt::AlignRight);
    text(3, QStringLiteral("Cost Price:"), {38, 111, 63, 20}, s);
    field(3, {100, 110, 57, 20}, QStringLiteral("0"), 30, Qt::AlignRight);
    text(4, QStringLiteral("Target:"), {167, 111, 44, 20}, s);
    field(4, {207, 110, 57, 20}, QStringLiteral("0"), 30, Qt::AlignRight);

    targCB = nameControl(new QCheckBox(editGB), QStringLiteral("targCB"), QStringLiteral("Target mark"));
    targCB->setFont(plat::ProgramFont(12));
    place(targCB, {265, 110, 18, 20}, L | T);
    text(5, QStringLiteral("Industry:"), {293, 111, 51, 20}, s);
    text(6, QStringLiteral("(Limit of 30 characters)"), {380, 82, 60, 25}, s - 2);
    edittext[6]->setWordWrap(true);

    cvInfoMain = nameControl(new cvInfo(editGB), QStringLiteral("cvInfoMain"), QStringLiteral("Company search"));
    cvInfoMain->setFocusPolicy(Qt::NoFocus);
    // It keeps its place beside the company name: kept at its distance from
    // the window's bottom it would leave the editor's box as the window grows.
    place(cvInfoMain, {136, 87, 15, 15}, L | T);

    checkBV = nameControl(new QToolButton(editGB), QStringLiteral("checkBV"), QStringLiteral("Check symbol"));
    checkBV->setFocusPolicy(Qt::NoFocus);
    checkBV->setIcon(QPixmap::fromImage(Pictures::orNull(Pictures::question())));
    checkBV->setAutoRaise(false);
    place(checkBV, {37, 57, 24, 22}, L | T);

    // Created in the order 2, 0, 1: the sector box first.
    const std::pair<int, QRect> combos[] = {
        {2, {342, 110, 222, 20}}, {0, {190, 58, 250, 20}}, {1, {449, 58, 115, 20}}};
    const QString spoken[] = {QStringLiteral("Market"), QStringLiteral("Rating"), QStringLiteral("Industry")};
    for (const auto &[i, r] : combos) {
        editCB[i] = nameControl(new QComboBox(editGB), QStringLiteral("editCB%1").arg(i), spoken[i]);
        editCB[i]->setFont(plat::ProgramFont(s));
        editCB[i]->setEditable(true);
        // What is typed goes into the box's own field, named as the box.
        nameControl(editCB[i]->lineEdit(), QStringLiteral("editCB%1Field").arg(i), spoken[i]);
        place(editCB[i], r, L | T);
    }
    // The sector box has a caption; Qt reads a combo box by its text and
    // its caption on this platform.
    plat::linkLabel(edittext[5], editCB[2]);
    // Only the market box completes what is typed.
    editCB[1]->setCompleter(nullptr);
    editCB[2]->setCompleter(nullptr);
    editCB[1]->addItems({QStringLiteral("OutPerform"), QStringLiteral("Market Perform"),
                         QStringLiteral("UnderPerform"), QStringLiteral("Not Rated")});
    editCB[1]->setCurrentIndex(3);
}

void mainWindow::createEquityListAndHints()
{
    fetchEsc1 = label(QStringLiteral("fetchEsc1"), QStringLiteral("<esc> to cancel"), 11, fetchRow);
    fetchEsc1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setColour(fetchEsc1, QColor(0xFF, 0x15, 0x0F));
    place(fetchEsc1, {707, 8, 87, 14}, L | T);
    fetchEsc1->hide();

    equityLB = list(QStringLiteral("equityLB"), QStringLiteral("Equity list"), EquityCell::Count, equityPage);
    place(equityLB, {30, 147, 747, 230}, L | T | R | B);

    cv1 = nameControl(new plat::Canvas(equityPage), QStringLiteral("cv1"), QStringLiteral("Quick quote"));
    cv1->setFocusPolicy(Qt::NoFocus);
    // The panel fills nothing but what it draws: the box's caption shows
    // above its cream panel, and a repaint of the box (a new caption)
    // repaints the panel over it in the same pass. A panel that filled its
    // background would be opaque to Qt, which then leaves it out of the
    // box's repaints and keeps the caption under it.
    place(cv1, {585, 37, 190, 97}, L | T);

    fetchPW0 = nameControl(new plat::ProgressWheel(equityRow), QStringLiteral("fetchPW0"),
                           QStringLiteral("Fetch progress"));
    place(fetchPW0, {689, 6, 16, 16}, L | T);
    fetchPW0->hide();
    fetchEsc0 = label(QStringLiteral("fetchEsc0"), QStringLiteral("<esc> to cancel"), 11, equityRow);
    fetchEsc0->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setColour(fetchEsc0, QColor(0xFF, 0x15, 0x0F));
    place(fetchEsc0, {706, 8, 87, 14}, L | T);
    fetchEsc0->hide();
}

void mainWindow::createFetchPanel()
{
    fetchBkgrnd =
        nameControl(new plat::Canvas(fetchPage), QStringLiteral("fetchBkgrnd"), QStringLiteral("Fetch panel"));
    fetchBkgrnd->setFocusPolicy(Qt::NoFocus);
    // Its MouseMove handler follows the mouse with no button held too.
    fetchBkgrnd->setMouseTracking(true);
    fetchBkgrnd->setAutoFillBackground(true);
    place(fetchBkgrnd, {30, 44, 747, 86}, L | T | R);
    fetchBkgrnd->installEventFilter(this);

    pbA = nameControl(new QProgressBar(fetchBkgrnd), QStringLiteral("pbA"), QStringLiteral("Save progress"));
    pbA->setRange(0, 100);
    pbA->setValue(0);
    place(pbA, {486, 79, 251, 16}, L | T);
    pbA->hide();

    dt1 = label(QStringLiteral("dt1"), QString(), 11, equityRow, QStringLiteral("Status"));
    dt1->setWordWrap(true);
    place(dt1, {15, 3, 263, 23}, L | T);
    dt1->hide();

    // The note spans the tab panel's whole width, its frame included, which
    // the page inside the frame would cut: it lies on the update tab's row
    // over the panel, and its text keeps inside the frame (applyLocks).
    exchngText = label(QStringLiteral("exchngText"),
                       QStringLiteral("Equity values are delayed 20 min at source. ASX and FTSE indices "
                                      "are delayed 20 min, other indices are current.  Please note the "
                                      "time of the 'Last Trade'."),
                       10, fetchRow);
    exchngText->setAlignment(Qt::AlignCenter);
    setColour(exchngText, QColor(0xFF, 0x3B, 0x35));
    place(exchngText, {15, 374, 778, 16}, L | R | B);
    exchngText->hide();
}

void mainWindow::createNonVisual()
{
    TBmain1 = new TBmain(this);
    addToolBar(Qt::TopToolBarArea, TBmain1);
    // The search field as the window's design gives it; it joins the
    // toolbar when the window opens.
    searchField = new SearchFieldToolbarItem(this);
    searchField->setMaxWidth(225);
    searchField->setMinWidth(100);
    searchField->setCaption(QString());
    searchField->setText(QString());
    searchField->setCancelButton(true);
    searchField->setDescriptiveText(QString());
    searchField->setEnabled(true);
    searchField->setOverflowMenuItemEnabled(true);
    searchField->setHelpTag(QString());
    searchField->setSearchIcon(false);

    FetchTimer = new plat::Timer(this);
    FetchTimer->setObjectName(QStringLiteral("FetchTimer"));
    histSocket = new HTTPSocket;
    // The equity list's row menu is the list's, so a screen reader finds
    // it under the list while it is open.
    CM1 = nameControl(new QMenu(equityLB), QStringLiteral("CM1"), QStringLiteral("Equity actions"));
    internetTimer = new plat::Timer(this);
    internetTimer->setObjectName(QStringLiteral("internetTimer"));

    // The status line lies on the content area over the tab panel's top
    // left, outside both pages.
    dt = label(QStringLiteral("dt"), QString(), 11, content, QStringLiteral("Status"));
    dt->setWordWrap(true);
    // The history progress doubles the "&" of an equity's name.
    dt->setShowsDoubledAmpersandsOnce(true);
    place(dt, {15, 3, 263, 23}, L | T);
    dt->hide();
    equityRow->raise();
    fetchRow->raise();
    dt->raise();
}

void mainWindow::setTabOrders()
{
    // The editor's fields in their tab order, then the equity list.
    const QList<QWidget *> order = {ed[0], ed[1], ed[2], ed[3], ed[4], targCB,
                                    editCB[2], editCB[0], editCB[1], equityLB};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}
