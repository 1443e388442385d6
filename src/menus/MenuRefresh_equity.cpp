// The refresh by the equity list: the XML item, multiple-selection mode
// (which leaves only the Database menu), the settings locked while a fetch
// runs, and the equity tab's rules.

#include "app/App.h"
#include "mainwindow/mainWindow.h"
#include "menus/MenuDispatch.h"
#include "menus/MenuItems.h"
#include "menus/MenuRefresh.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>

namespace menurefresh {

namespace {

// Spaces alone count as blank.
bool blank(const QLineEdit *field) { return field->text().trimmed().isEmpty(); }

// An index past the loaded icons gives a null image instead of reading beyond the vector.
QImage infoIcon(size_t i)
{
    return i < globalStuff::infoicon.size() ? globalStuff::infoicon[i] : QImage();
}

// The whole menu state while bulkRemove is on. selectionRules() returns false after it, so what is
// set here is not followed by the normal lock rules there.
void multipleSelection(mainWindow *w)
{
    using namespace globalStuff;
    using menus::mrsM, menus::store;
    w->ChangeButtons(false);
    // The visible label also serves as a flag: equityTab() finds it shown on a later refresh and
    // clears it.
    w->dt1->setVisible(true);
    w->dt1->setText(App::cr + QStringLiteral("Multiple Selection ON"));
    for (int i = 1; i <= 6; ++i) {
        // Unsorted lists get mrsM 1 to 6 enabled. With alphabetical set, only 3 and 4 are switched
        // off, and 1, 2, 5 and 6 keep the state they have, which refresh() started as enabled.
        if (!alphabetical)
            setEnabled(mrsM(i), true);
        else if (i == 3 || i == 4)
            setEnabled(mrsM(i), false);
        setEnabled(store(i), false);
    }
    // After the loop, which may have enabled mrsM(6) regardless of the network.
    setEnabled(mrsM(6), netconnected);
    setEnabled(mrsM(7), !SearchArray.empty());
    setEnabled(mrsM(8), w->equityLB->SelCount() > 0);
    setEnabled(mrsM(9), true);
    // With the loop's 1 to 6, this makes store 0 to 7 all disabled.
    setEnabled(store(0), false);
    setEnabled(store(7), false);
    // Disabling the titles is enough to stop shortcuts too: the key filter's available() checks
    // every parent menu of an item.
    for (QAction *menu : {menus::recordMenu(), menus::notesMenu(), menus::tablesMenu(), menus::graphsMenu(),
                          menus::infoMenu(), menus::indicesMenu(), menus::currencyMenu(), menus::archiveMenu(),
                          menus::SettingsMenu()})
        setEnabled(menu, false);
}

// The equity list's selected row.
void selection(mainWindow *w)
{
    using namespace globalStuff;
    using menus::erec;
    const plat::Listbox *list = w->equityLB;
    if (list->ListCount() <= 0) {
        setEnabled(menus::store(0), false);
        return;
    }
    // Exactly one row: the code below takes its name and state from ListIndex().
    if (list->SelCount() == 1) {
        const QString text = list->Cell(list->ListIndex(), 0);
        // A row ending in three dots is a header, not an equity. "Acme.....12" ends in ".12", so
        // it is an equity, and its name is cut at the five dots to "Acme".
        const bool header = text.right(3) == QStringLiteral("...");
        const QString name = rowName(text, QStringLiteral("....."));
        // Only ever enables; equityTab() has switched erec(7) off just before.
        if (netconnected && !header)
            setEnabled(erec(7), true);
        // The alignment of the fetch list's first column is read as a state flag: centred means
        // the marker is on.
        const bool marker = w->fetchLB->ColumnAlignment(0) == plat::Listbox::AlignCenter;
        setEnabled(erec(8), marker && !header);
        // For a header, erec 1 to 4 stay disabled as equityTab() left them.
        if (!header) {
            for (int i = 1; i <= 3; ++i)
                setEnabled(erec(i), true);
            setEnabled(erec(4), netconnected);
        }
        setEnabled(erec(0), !blank(w->ed[0]) && !blank(w->ed[1]));
        setEnabled(menus::mkgrph(), true);
        setText(menus::mkgrph(), name);
        setEnabled(menus::infoM(), netconnected);
        // Offline, the item shows the placeholder even with a row selected, while mkgrph keeps the
        // name because it does not depend on the network.
        setText(menus::infoM(), netconnected ? name : QStringLiteral("Select an Equity"));
        setIcon(menus::infoM(), infoIcon(0));
        setEnabled(menus::noteM(1), true);
        setEnabled(menus::tableM(0), true);
    } else {
        // Reached with no row selected and with several selected alike.
        setEnabled(erec(0), false);
        setEnabled(menus::mkgrph(), false);
        setText(menus::mkgrph(), QStringLiteral("Select an Equity"));
        setEnabled(menus::infoM(), false);
        setText(menus::infoM(), QStringLiteral("Select an Equity"));
        setIcon(menus::infoM(), infoIcon(0));
        setEnabled(menus::noteM(1), false);
        setEnabled(menus::tableM(0), false);
    }
    setVisible(menus::store(0), true);
}

// The equity tab's last rules: archive window, a fetch on this tab, the
// network, and the index information the quick-quote panel names.
void equityLockout(mainWindow *w)
{
    using namespace globalStuff;
    using menus::archM, menus::store;
    // archM 1 to 13 work only with the archive window in front; archM(0) is set apart, in
    // equityTab().
    if (focuswindow == menus::front::Archive) {
        setEnabled(menus::multiM(), false);
        for (int i = 1; i <= 13; ++i)
            setEnabled(archM(i), true);
    } else {
        for (int i = 1; i <= 13; ++i)
            setEnabled(archM(i), false);
    }
    // This step only disables, so it must follow selection() and the enabling of archM(0). A
    // filled-in form that enabled erec(0) is thus still locked during a fetch.
    if (!w->fetchPW0->isHidden())
        for (QAction *item : {store(0), store(1), store(2), store(5), menus::erec(0), menus::erec(8),
                              menus::erec(9), archM(0), menus::indicesMenu(), menus::currencyMenu()})
            setEnabled(item, false);
    // Nothing is enabled when online, so the fetch lock above stands.
    if (!netconnected)
        for (QAction *item : {store(0), menus::indicesMenu(), menus::currencyMenu()})
            setEnabled(item, false);
    const QString caption = w->quickGB->title();
    for (int i = 0; i <= 5; ++i) {
        QAction *index = menus::indM(i);
        // The null check covers an index item the menus lack. A DJIA caption, in any letter case,
        // passes on the first turn even offline; other captions need the network and a matching
        // item text.
        const bool named = index && index->text().contains(caption.trimmed()) && netconnected;
        if (named || caption.compare(QStringLiteral("DJIA"), Qt::CaseInsensitive) == 0) {
            setEnabled(menus::indM(6), true);
            break;
        }
    }
}

} // namespace

bool selectionRules(mainWindow *w)
{
    using namespace globalStuff;
    // Set before the bulkRemove test, so it holds in both modes.
    setVisible(menus::xmlSet(), focuswindow == menus::front::Archive);
    if (bulkRemove) {
        multipleSelection(w);
        return false;
    }
    for (int i = 1; i <= 9; ++i)
        setEnabled(menus::mrsM(i), false);
    const bool fetch = fetchRuns(w);
    setEnabled(menus::sCaption(), true);
    setEnabled(menus::sheight(), true);
    // xmlSet needs both rules: no fetch running to be enabled, and the archive window in front to
    // be shown.
    for (QAction *item : {menus::sHolidays(), menus::sMarket(), menus::sInternet(), menus::sTimeperiod(),
                          menus::sHistory(), menus::xmlSet(), menus::erec(9), menus::store(7)})
        setEnabled(item, !fetch);
    setEnabled(menus::noteM(0), true);
    // Off by default; equityLockout() turns it on again, so this has to run before equityTab().
    setEnabled(menus::indM(6), false);
    return true;
}

// Works in layers: a mostly disabled baseline, then selection() enables what the chosen row
// allows, then equityLockout() takes back what the window, a fetch or the network forbids.
// Reordering them changes the result.
void equityTab(mainWindow *w)
{
    using namespace globalStuff;
    using menus::erec, menus::fetchauto, menus::store;
    setVisible(menus::multiM(), true);
    // True only when the multiple-selection label is still up, so an ordinary refresh leaves the
    // cursor alone.
    if (!w->dt1->isHidden()) {
        w->dt1->setVisible(false);
        w->dt1->setText(QString());
        plat::ArrowCursor();
    }
    w->dt->setVisible(false);
    for (int i = 0; i <= 5; ++i) {
        // Without FlagsOn, entries 2 to 5 are hidden; 0 and 1 stay visible but disabled.
        if (!FlagsOn && i >= 2) {
            setVisible(fetchauto(i), false);
        } else {
            setVisible(fetchauto(i), true);
            setEnabled(fetchauto(i), false);
        }
        setEnabled(erec(i), false);
    }
    // Follows the loop, which has just disabled erec(5).
    setEnabled(erec(5), !blank(w->ed[0]) && netconnected);
    const bool company = !blank(w->ed[1]) && netconnected;
    setEnabled(erec(6), company);
    // Picture 0 goes with the usable item, picture 1 with the disabled one.
    setIcon(erec(6), infoIcon(company ? 0 : 1));
    setEnabled(erec(7), false);
    setEnabled(erec(8), false);
    setText(store(0), QStringLiteral("Fetch the Database"));
    setText(erec(0), QStringLiteral("Save a Record"));
    selection(w);
    const bool shown[] = {true, true, false, false, true, false}; // store 1 to 6
    // Entry i - 1 belongs to store(i), so 1, 2 and 5 are shown and 3, 4 and 6 hidden.
    for (int i = 1; i <= 6; ++i)
        setVisible(store(i), shown[i - 1]);
    setEnabled(menus::archM(0), true);
    equityLockout(w);
}

} // namespace menurefresh
