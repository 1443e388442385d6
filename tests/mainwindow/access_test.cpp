// What a screen reader finds in the program's windows, read through Qt's
// accessible interfaces: the main window's named controls, the toolbar's
// names while captions are hidden, the fetch panel's painted buttons, a walk
// over every top-level window that fails on any control, cell or heading
// without a name, the same over the main window's whole tree with its hidden
// nodes, and the untitled windows' names.

#include "AccessFixture.h"

#include "support/FixedClock.h"

#include "charts/StochWindow.h"
#include "mainwindow/SupportRoutines.h"
#include "mainwindow/cvInfo.h"
#include "menus/MenuItems.h"
#include "menus/SearchFieldToolbarItem.h"
#include "menus/TBmain.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "windows/ArchiveWindow.h"
#include "windows/Editwindow.h"
#include "windows/PrefWindow.h"
#include "windows/SampleWindow.h"
#include "windows/SplashWindow.h"
#include "windows/WaitSheet.h"
#include "windows/Waitwindow.h"
#include "windows/calendar.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <set>

namespace {

const QString kAbc = QStringLiteral("20070101.000001");

class AccessTest : public WindowsAccessTest {
protected:
    QToolButton *button(QAction *item) const
    {
        return qobject_cast<QToolButton *>(w->TBmain1->widgetForAction(item));
    }
};

struct Named {
    QString object;
    QAccessible::Role role;
    QString name;
    bool operator==(const Named &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Named &n)
{
    return os << n.object.toStdString() << " | " << int(n.role) << " | " << n.name.toStdString();
}

} // namespace

TEST_F(AccessTest, TheMainWindowsControlsCarryTheirNames)
{
    using R = QAccessible::Role;
    QList<QObject *> controls = {w->equityLB, w->fetchLB, w->fetchBkgrnd, w->cv1, w->cvInfoMain, w->fetchPW0,
                                 w->fetchPW1, w->ed[0], w->ed[1], w->ed[2], w->ed[3], w->ed[4], w->targCB,
                                 w->editCB[0], w->editCB[1], w->editCB[2], w->checkBV, w->dt, w->dt1, w->pbA,
                                 w->findChild<QLineEdit *>(QStringLiteral("searchField"))};
    for (QAction *item : {w->TBmain1->TI1, w->TBmain1->TI2, w->TBmain1->TI3, w->TBmain1->TI4, w->TBmain1->TI5,
                          w->TBmain1->TI7})
        controls << button(item);
    // Showing nothing, a status line reads as what it is.
    w->dt->setText(QString());
    w->dt1->setText(QString());
    std::vector<Named> found;
    for (QObject *c : controls) {
        ASSERT_NE(c, nullptr);
        // Qt reads a combo box on Linux by its current text and its
        // caption; the name given is what other platforms read.
        const QString name = accessOf(c)->role() == R::ComboBox ? qobject_cast<QWidget *>(c)->accessibleName()
                                                                  : nameOf(c);
        found.push_back({c->objectName(), accessOf(c)->role(), name});
    }
    const std::vector<Named> expected = {
        {"equityLB", R::Table, "Equity list"},
        {"fetchLB", R::Table, "Fetched equities"},
        {"fetchBkgrnd", R::Pane, "Fetch panel"},
        {"cv1", R::Pane, "Quick quote"},
        {"cvInfoMain", R::Button, "Company search"},
        {"fetchPW0", R::Animation, "Fetch progress"},
        {"fetchPW1", R::Animation, "Fetch progress"},
        {"ed0", R::EditableText, "Symbol"},
        {"ed1", R::EditableText, "Company Name"},
        {"ed2", R::EditableText, "Dividend"},
        {"ed3", R::EditableText, "Cost Price"},
        {"ed4", R::EditableText, "Target"},
        {"targCB", R::CheckBox, "Target mark"},
        {"editCB0", R::ComboBox, "Market"},
        {"editCB1", R::ComboBox, "Rating"},
        {"editCB2", R::ComboBox, "Industry"},
        {"checkBV", R::Button, "Check symbol"},
        {"dt", R::StaticText, "Status"},
        {"dt1", R::StaticText, "Status"},
        {"pbA", R::ProgressBar, "Save progress"},
        {"searchField", R::EditableText, "Search"},
        {"TI1", R::Button, "Edit"},
        {"TI2", R::Button, "Clear"},
        {"TI3", R::Button, "Save"},
        {"TI4", R::Button, "Remove"},
        {"TI5", R::Button, "Fetch"},
        {"TI7", R::Button, "Close"},
    };
    EXPECT_EQ(found, expected);

    // A field with a caption is read with it.
    const auto labelOf = [](QWidget *field) {
        for (const auto &[other, relation] : accessOf(field)->relations(QAccessible::Label))
            return other->object();
        return static_cast<QObject *>(nullptr);
    };
    EXPECT_EQ(labelOf(w->ed[0]), w->edittext[0]);
    EXPECT_EQ(labelOf(w->editCB[2]), w->edittext[5]);

    // The status lines read what they show, and say they are the status.
    w->dt->setText(QStringLiteral("Last Fetch...\rNext Fetch @ 10:15"));
    EXPECT_EQ(nameOf(w->dt), QStringLiteral("Last Fetch...\nNext Fetch @ 10:15"));
    EXPECT_EQ(accessOf(w->dt)->text(QAccessible::Description), QStringLiteral("Status"));
    w->dt1->setText(QStringLiteral("12 Equities"));
    EXPECT_EQ(nameOf(w->dt1), QStringLiteral("12 Equities"));
    EXPECT_EQ(accessOf(w->dt1)->text(QAccessible::Description), QStringLiteral("Status"));
}

TEST_F(AccessTest, HiddenCaptionsKeepTheToolbarsNamesAndToolTips)
{
    globalStuff::setTagsOn = 0;
    globalStuff::makeHelp();
    const QStringList captions = {"Edit", "Clear", "Save", "Remove", "Fetch", "Close"};
    const QList<QAction *> items = {w->TBmain1->TI1, w->TBmain1->TI2, w->TBmain1->TI3,
                                    w->TBmain1->TI4, w->TBmain1->TI5, w->TBmain1->TI7};
    menus::sCaption()->setText(QStringLiteral("Hide Icon Captions"));
    globalStuff::ShowCaptions();
    // An item changed while hidden (enabled, disabled) stays blank on screen.
    w->TBmain1->TI3->setEnabled(false);
    w->TBmain1->TI3->setEnabled(true);
    for (int i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(captions[i].toStdString());
        EXPECT_EQ(TBmain::Caption(items[i]), QString());
        EXPECT_EQ(button(items[i])->text(), QString());
        EXPECT_EQ(nameOf(button(items[i])), captions[i]);
        EXPECT_EQ(button(items[i])->toolTip(), captions[i]);
    }
    EXPECT_EQ(w->searchField->Caption(), QString());
    EXPECT_EQ(nameOf(w->findChild<QLineEdit *>(QStringLiteral("searchField"))), QStringLiteral("Search"));

    // Shown again: the captions come back on screen.
    globalStuff::ShowCaptions();
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(button(items[i])->text(), captions[i]);

    // A help tag, where set, is the tool tip; the name stays the caption.
    globalStuff::setTagsOn = 1;
    globalStuff::makeHelp();
    EXPECT_EQ(button(w->TBmain1->TI7)->toolTip(), QStringLiteral("Closes Brackwell (cmd+Q)"));
    EXPECT_EQ(nameOf(button(w->TBmain1->TI7)), QStringLiteral("Close"));
}

TEST_F(AccessTest, TheFetchPanelsPaintedButtonsReadAndPress)
{
    w->equityTP->setCurrentIndex(1);
    QApplication::processEvents();
    const auto names = [this] {
        QStringList n;
        QAccessibleInterface *panel = accessOf(w->fetchBkgrnd);
        for (int i = 0; i < panel->childCount(); ++i)
            if (QAccessibleInterface *c = panel->child(i); c->role() != QAccessible::ProgressBar)
                n << c->text(QAccessible::Name);
        return n;
    };
    globalStuff::FlagsOn = false;
    EXPECT_EQ(names(), (QStringList{"Auto Fetch", "Fetch History", "All Equities"}));
    globalStuff::FlagsOn = true;
    EXPECT_EQ(names(), (QStringList{"Auto Fetch", "Fetch History", "All Equities", "Canadian Equities",
                                    "American Equities", "Australian Equities", "British Equities"}));

    // Nothing checked: Auto Fetch and Fetch History cannot be used.
    QAccessibleInterface *panel = accessOf(w->fetchBkgrnd);
    const int first = panel->childCount() - 7;
    EXPECT_TRUE(panel->child(first)->state().disabled);
    EXPECT_TRUE(panel->child(first)->state().checkable);
    EXPECT_TRUE(panel->child(first + 1)->state().disabled);
    EXPECT_FALSE(panel->child(first + 2)->state().disabled);

    // While a fetch runs the panel shows its notice and no buttons, and the
    // wheel says it turns.
    w->fetchPW1->show();
    EXPECT_EQ(names(), QStringList());
    EXPECT_TRUE(accessOf(w->fetchPW1)->state().busy);
    w->fetchPW1->hide();
}

TEST_F(AccessTest, TheQuickQuoteGlobeIsAButtonThatFetchesTheSelectedEquity)
{
    listRow(QStringLiteral("ABC Corp ..... 12.00"), kAbc, QStringLiteral("2"));
    QAccessibleInterface *globe = accessOf(w->cv1)->child(accessOf(w->cv1)->childCount() - 1);
    ASSERT_NE(globe, nullptr);
    EXPECT_EQ(globe->text(QAccessible::Name), QStringLiteral("Quick fetch the highlighted equity"));
    EXPECT_TRUE(globe->state().disabled); // nothing selected
    w->equityLB->setListIndex(0);
    EXPECT_FALSE(globe->state().disabled);
    // The globe lies where the panel draws it.
    EXPECT_EQ(globe->rect(), QRect(w->cv1->mapToGlobal(QPoint(155, 61)), QSize(29, 29)));
}

namespace {

// Controls a person cannot use by themselves need no name; these roles and
// states make a control one a person can use.
bool interactive(QAccessibleInterface *i)
{
    static const std::set<QAccessible::Role> roles = {
        QAccessible::Button, QAccessible::CheckBox, QAccessible::RadioButton, QAccessible::ComboBox,
        QAccessible::EditableText, QAccessible::SpinBox, QAccessible::Slider, QAccessible::PageTab,
        QAccessible::List, QAccessible::Table, QAccessible::Tree, QAccessible::MenuItem,
        QAccessible::ButtonMenu, QAccessible::ButtonDropDown, QAccessible::Link, QAccessible::ScrollBar};
    if (roles.count(i->role()))
        return true;
    return i->state().focusable && i->role() != QAccessible::Window && i->role() != QAccessible::Dialog;
}

// What needs a name: a control a person can use (a scroll bar shown for
// good too: a reader finds it and moves it), and a table's cell or heading,
// which a reader says as it moves through the table.
bool needsName(QAccessibleInterface *i)
{
    return interactive(i) || i->role() == QAccessible::Cell || i->role() == QAccessible::ColumnHeader;
}

// The nodes under i that need a name and have none, each by its path. A
// walk with hidden nodes reads them too (a reader finds them in the tree,
// as hidden); else they are out of reach, checked when shown. Every node
// reached lands in `reached`, when given.
void walk(QAccessibleInterface *i, const QString &path, QStringList &unnamed, bool hiddenToo = false,
          std::set<QObject *> *reached = nullptr, int depth = 0)
{
    if (!i || depth > 40 || (i->state().invisible && !hiddenToo))
        return;
    if (reached && i->object())
        reached->insert(i->object());
    const QString name = i->text(QAccessible::Name).trimmed();
    const QString object = i->object() ? i->object()->objectName() : QString();
    const QString here = path + QLatin1Char('/') + (object.isEmpty() ? QString::number(int(i->role())) : object);
    if (needsName(i) && name.isEmpty())
        unnamed << here;
    for (int c = 0; c < i->childCount(); ++c)
        walk(i->child(c), here, unnamed, hiddenToo, reached, depth + 1);
}

} // namespace

TEST_F(AccessTest, EveryControlOfEveryWindowThatAPersonCanUseHasAName)
{
    listRow(QStringLiteral("ABC Corp ..... 12.00"), kAbc, QStringLiteral("2"));
    globalStuff::DoDynNotesNB(QStringLiteral("ABC Abc Corp"), kAbc, QStringLiteral("2"), QStringLiteral("a note"));
    globalStuff::DoDynTablesETP(QStringLiteral("ABC Abc Corp"), kAbc, QStringLiteral("2006"), QStringLiteral("2"),
                                {});
    globalStuff::SetGraph(kAbc);
    PrefWindow::instance();
    SplashWindow::instance();
    Waitwindow::instance()->show();
    WaitSheet::instance()->show();
    new StochWindow(nullptr);
    Editwindow::instance()->show();
    ArchiveWindow::instance();
    SampleWindow::instance()->show();
    QApplication::processEvents();

    QStringList walked, unnamed;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        walked << QString::fromLatin1(top->metaObject()->className());
        walk(accessOf(top), walked.last(), unnamed);
    }
    walked.sort();
    walked.removeDuplicates();
    // Every window the program has now was walked.
    for (const char *window : {"mainWindow", "NotePadWin", "TableWindow", "GraphWindow", "PrefWindow", "SplashWindow",
                               "Waitwindow", "WaitSheet", "StochWindow", "Editwindow", "ArchiveWindow",
                               "SampleWindow"})
        EXPECT_TRUE(walked.contains(QLatin1String(window))) << window;
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QLatin1Char('\n')).toStdString();
}

TEST_F(AccessTest, TheMainWindowsWholeTreeHoldsNoUnnamedControlNorTheEmptySlot)
{
    listPortfolio();
    QWidget *slot = w->TBmain1->widgetForAction(w->TBmain1->ToolItem4);
    // The empty slot is still there on screen, at the toolbar's left end.
    ASSERT_TRUE(slot->isVisible());
    EXPECT_LT(slot->x(), button(w->TBmain1->TI1)->x());

    for (const int tab : {0, 1}) {
        SCOPED_TRACE(tab == 0 ? "portfolio tab" : "update tab");
        w->equityTP->setCurrentIndex(tab);
        if (tab == 1)
            w->SetManualFetch();
        QApplication::processEvents();
        QStringList unnamed;
        std::set<QObject *> reached;
        walk(accessOf(w), QStringLiteral("mainWindow"), unnamed, true, &reached);
        EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(reached.count(slot));
        EXPECT_TRUE(reached.count(button(w->TBmain1->TI1)));
    }

    // The toolbar lists its items but the slot, each once and where it
    // stands; a point on the slot finds no control.
    QAccessibleInterface *bar = accessOf(w->TBmain1);
    EXPECT_EQ(bar->role(), QAccessible::ToolBar);
    QStringList items;
    for (int c = 0; c < bar->childCount(); ++c) {
        QAccessibleInterface *item = bar->child(c);
        EXPECT_EQ(bar->indexOfChild(item), c);
        EXPECT_EQ(item->parent(), bar);
        if (item->role() == QAccessible::Button || item->role() == QAccessible::CheckBox)
            items << item->text(QAccessible::Name);
    }
    EXPECT_EQ(items, (QStringList{"More items", "Edit", "Clear", "Save", "Remove", "Fetch", "Close"}));
    EXPECT_EQ(bar->indexOfChild(accessOf(slot)), -1);
    const QPoint onSlot = slot->mapToGlobal(slot->rect().center());
    EXPECT_EQ(bar->childAt(onSlot.x(), onSlot.y()), nullptr);
    const QPoint onEdit = button(w->TBmain1->TI1)->mapToGlobal(QPoint(5, 5));
    EXPECT_EQ(bar->childAt(onEdit.x(), onEdit.y()), accessOf(button(w->TBmain1->TI1)));
}

TEST_F(AccessTest, TheEntryArchiveAndSampleWindowsControlsCarryTheirNames)
{
    using R = QAccessible::Role;
    Editwindow *e = Editwindow::instance();
    e->show();
    ArchiveWindow *a = ArchiveWindow::instance();
    SampleWindow *s = SampleWindow::instance();
    s->show();
    QApplication::processEvents();
    const QList<QObject *> controls = {e->hedits[0], e->hedits[1], e->editBVs[0], e->editBVs[1], e->cal,
                                       e->cvInfoEdit, a->archLB, a->st2, a->pbA, s->samplPB[0], s->samplPB[1],
                                       s->samplewhl};
    std::vector<Named> found;
    for (QObject *c : controls)
        found.push_back({c->objectName(), accessOf(c)->role(), nameOf(c)});
    const std::vector<Named> expected = {
        {"hedit0", R::EditableText, "Share price"},
        {"hedit1", R::EditableText, "Volume in hundreds"},
        {"editBV0", R::Button, "Cancel"},
        {"editBV1", R::Button, "Save Entry"},
        {"cal", R::Pane, "Calendar"},
        {"cvInfoEdit", R::Button, "Market"},
        {"archLB", R::Table, "Archives"},
        // A status line reads what it shows.
        {"st2", R::StaticText, QStringLiteral("Working with Archive Database: ") + globalStuff::InDbName.toUpper()},
        {"pbA", R::ProgressBar, "Archive progress"},
        {"samplPB0", R::Button, "Continue"},
        {"samplPB1", R::Button, "Yes, Load the sample Database"},
        {"samplewhl", R::Animation, "Download progress"},
    };
    EXPECT_EQ(found, expected);
    // The two fields are read with their captions.
    for (int i = 0; i < 2; ++i) {
        const auto labels = accessOf(e->hedits[i])->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels.front().first->object(), e->stE[i]);
    }
}

TEST_F(AccessTest, TheUntitledSampleOfferAndEntryWindowAreNamedByTheTitlesTheyShow)
{
    // The offer's title is its banner's.
    SampleWindow *offer = SampleWindow::instance();
    offer->show();
    QApplication::processEvents();
    EXPECT_EQ(offer->windowTitle(), QString());
    EXPECT_EQ(accessOf(offer)->role(), QAccessible::Dialog);
    EXPECT_EQ(nameOf(offer), QStringLiteral("Sample Portfolio"));
    SampleWindow::destroyInstance();

    // The entry window, opened by its command for two equities in turn,
    // reads its heading and the equity it edits.
    listRow(QStringLiteral("ABC - Abc Corp ..... 12.00"), kAbc, QStringLiteral("2"));
    listRow(QStringLiteral("*XYZ - Xyz Mines ..... 1.00"), QStringLiteral("20070101.000002"), QStringLiteral("6"),
            QStringLiteral("0.50"));
    const struct {
        int row;
        const char *name;
    } cases[] = {{0, "Editing Cost and Volume for.... ABC - Abc Corp"},
                 {1, "Editing Cost and Volume for.... XYZ - Xyz Mines"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        w->equityLB->setListIndex(c.row);
        QString name, title;
        QAccessible::Role role = QAccessible::NoRole;
        QTimer::singleShot(0, [&] {
            Editwindow *e = Editwindow::instance();
            name = nameOf(e);
            role = accessOf(e)->role();
            title = e->windowTitle();
            e->close();
        });
        App::_erec_Action(1);
        EXPECT_EQ(name, QString::fromLatin1(c.name));
        EXPECT_EQ(role, QAccessible::Dialog);
        EXPECT_EQ(title, QString());
    }
}

TEST_F(AccessTest, TheCalendarsArrowsAndDaysReadAndPress)
{
    FixedClock clock(plat::Date(2008, 3, 4));
    globalStuff::mSetyear = 2008;
    globalStuff::holidays = QStringLiteral("1 0 0 0 0 0 1");
    Editwindow *e = Editwindow::instance();
    e->show();
    QApplication::processEvents();
    QAccessibleInterface *cal = accessOf(e->cal);
    const auto part = [cal](const QString &name) -> QAccessibleInterface * {
        for (int i = 0; i < cal->childCount(); ++i)
            if (cal->child(i)->text(QAccessible::Name) == name)
                return cal->child(i);
        return nullptr;
    };
    // The arrows, the title, the 31 days of March and, as a day is chosen
    // (today, at opening), the strip that brings its month back.
    ASSERT_EQ(cal->childCount(), 3 + 31 + 1);
    EXPECT_EQ(cal->child(0)->text(QAccessible::Name), QStringLiteral("Previous month"));
    EXPECT_EQ(cal->child(1)->text(QAccessible::Name), QStringLiteral("This month"));
    EXPECT_EQ(cal->child(2)->text(QAccessible::Name), QStringLiteral("Next month"));
    EXPECT_EQ(cal->child(3)->text(QAccessible::Name), calendar::LongDate(plat::Date(2008, 3, 1)));
    EXPECT_EQ(cal->child(34)->text(QAccessible::Name), QStringLiteral("Month of the chosen day"));
    const QString today = calendar::LongDate(plat::Date(2008, 3, 4));
    EXPECT_TRUE(part(today)->state().checked);

    // Pressing a day's part chooses that day, which then reads as checked.
    const QString friday = calendar::LongDate(plat::Date(2008, 3, 7));
    QAccessibleInterface *day = part(friday);
    ASSERT_NE(day, nullptr);
    EXPECT_FALSE(day->state().checked);
    day->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    ASSERT_TRUE(e->cal->selectedDay.has_value());
    EXPECT_EQ(calendar::LongDate(*e->cal->selectedDay), friday);
    EXPECT_EQ(e->stET[1]->text(), friday);
    EXPECT_TRUE(part(friday)->state().checked);
    EXPECT_FALSE(part(today)->state().checked);

    // The arrows step the month.
    part(QStringLiteral("Next month"))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(e->cal->globalMonth, 4);
    EXPECT_NE(part(calendar::LongDate(plat::Date(2008, 4, 30))), nullptr);
    part(QStringLiteral("Previous month"))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    part(QStringLiteral("Previous month"))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(e->cal->globalMonth, 2);
    EXPECT_EQ(e->cal->globalYear, 2008);
}
