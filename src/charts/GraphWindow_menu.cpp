// The chart window's contextual menu GCM: built anew at every contextual
// click from the window's period and the open chart windows, and its rows'
// commands, told apart by their last character.

#include "charts/GraphWindow.h"

#include "app/Reachability.h"
#include "mainwindow/WindowOpeners.h"
#include "menus/GraphsMenu.h"
#include "platform/text/Text.h"
#include "platform/ui/UpDownArrows.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

namespace {
const QString kViewHeading = QStringLiteral("    Select Graph View");
const QString kOthersHeading = QStringLiteral("  Other Opened Graphs");
const QString kStochRow = QStringLiteral("Stochastic Chart            S");
} // namespace

// The window's name as its Graphs item carries it: the title, or for a
// title with a cost ("*SYM - Name - $1.00") the part before the cost.
QString GraphWindow::ownMenuName() const
{
    // The part before the cost is found by position: in "*SYM - Name - $1.00" (19 characters) the
    // last 12 are "Name - $1.00", their dash at 5, so cut is 7 + 5 = 12 and left(11) gives "*SYM -
    // Name". Looking only at the tail keeps a dash further left from being taken.
    const QString title = windowTitle();
    if (!title.startsWith(QLatin1Char('*')))
        return title;
    const QString tail = title.right(12);
    const int dash = int(tail.indexOf(QLatin1Char('-')));
    if (dash < 0)
        return title.left(std::max<qsizetype>(0, title.size() - 14)).trimmed();
    const int cut = int(title.size() - tail.size()) + dash;
    return title.left(std::max(0, cut - 1)).trimmed();
}

// Each command row must end in its key character, since GCM_Action reads nothing else to tell the
// commands apart; only the two month rows need more than that.
void GraphWindow::buildGCM()
{
    GCM->clear();
    GCM->addAction(kViewHeading);
    GCM->addSeparator();
    for (const char *row : {"1 Year Graph                 1", "2 Year Graph                 2",
                            "3 Year Graph                 3", "1 Year to Date               4"})
        GCM->addAction(QString::fromLatin1(row));
    // Index 3 is the year to date, the same condition under which the S key opens the stochastic
    // chart.
    if (PUMtime->currentIndex() == 3 && Reachability::networkUp())
        GCM->addAction(kStochRow);
    GCM->addSeparator();
    if (!sb1->isEnabled()) {
        GCM->addAction(QStringLiteral("Open Months    <shift>V"));
    } else {
        GCM->addAction(QStringLiteral("Prev Month       <shift>V"));
        GCM->addAction(QStringLiteral("Next Month                  V"));
    }
    GCM->addSeparator();
    GCM->addAction(QStringLiteral("Prev Year                      P"));
    GCM->addAction(QStringLiteral("Next Year                     N"));

    QStringList charts;
    for (int index : globalStuff::activeindex)
        if (const QAction *item = GraphsMenu::instance().item(index))
            charts << item->text();
    // The list can hold this window's own item too, so the heading waits for a second one.
    if (charts.size() >= 2) {
        GCM->addSeparator();
        GCM->addAction(kOthersHeading);
        GCM->addSeparator();
    }
    const QString own = ownMenuName();
    // The item's last six characters are left out of the comparison, as ownMenuName returns the
    // name without them.
    for (const QString &text : charts)
        if (!text.isEmpty() && text.left(text.size() - 6) != own)
            GCM->addAction(text);
}

bool GraphWindow::Event_MouseDown(int x, int y, bool contextual)
{
    if (!contextual)
        return false;
    buildGCM();
    // The menu runs its own event loop, in which this window can be closed and deleted.
    const QPointer<GraphWindow> self(this);
    const QAction *chosen = GCM->exec(mapToGlobal(QPoint(x, y)));
    if (self && chosen)
        GCM_Action(chosen->text());
    return true;
}

void GraphWindow::GCM_Action(const QString &row)
{
    // The headings are ordinary enabled rows, so a click on one arrives here and would otherwise
    // fall through to WindowFocus.
    if (row == kViewHeading || row == kOthersHeading || row.isEmpty())
        return;
    const QChar last = row.back();
    if (last >= QLatin1Char('1') && last <= QLatin1Char('4')) {
        PUMtime->setCurrentIndex(last.digitValue() - 1);
    } else if (last == QLatin1Char('N')) {
        SetYear(1);
    } else if (last == QLatin1Char('P')) {
        SetYear(0);
    } else if (last == QLatin1Char('V')) {
        // Both month rows end in V; only "<shift>V" also ends in ">V", which gives direction 1, as
        // sb1_Down does.
        if (!sb1->isEnabled())
            openMonths(true);
        else
            SetView(row.endsWith(QLatin1String(">V")) ? 1 : 0);
    } else if (last == QLatin1Char('S')) {
        // The network is asked again because it may have gone while the menu was open.
        if (Reachability::networkUp())
            openStochastic();
    } else {
        globalStuff::WindowFocus(row);
    }
}
