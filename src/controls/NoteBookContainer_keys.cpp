// The preferences window's Space-bar chords: Space held with a page's letter
// opens that page; with a letter marked on the page it toggles a box or
// steps a menu. The keys act only while the preferences window is open, and
// always on its controls.

#include "controls/NoteBookContainer.h"

#include "controls/PrefPageHost.h"
#include "platform/ui/HeldKeys.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

struct Chord {
    const char *firstItem;
    char key;
    bool check; // a box to toggle, else a menu to step
    int index;
};

// The marked letters of the four pages told by their first menu's items.
constexpr Chord kChords[] = {
    {"15 secs", 'F', true, 0}, {"15 secs", 'E', true, 1}, {"15 secs", 'W', false, 0},
    {"95%", 'S', true, 1},     {"95%", 'X', false, 1},    {"95%", 'H', false, 0},
    {"5 days", 'P', true, 1},  {"5 days", 'A', false, 1}, {"5 days", 'R', false, 0},
    {"0", 'L', true, 0},       {"0", 'Z', true, 1},       {"0", 'V', false, 0},
};

} // namespace

void NoteBookContainer::ListCheck(int index)
{
    // A click, so the window's own handler notes the setting.
    if (PrefPageHost *host = PrefPageHost::open())
        if (QCheckBox *box = host->pageCheckBox(index))
            box->click();
}

void NoteBookContainer::ListMenu(int index)
{
    PrefPageHost *host = PrefPageHost::open();
    QComboBox *menu = host ? host->pageMenu(index) : nullptr;
    if (!menu || menu->count() == 0)
        return;
    const int i = menu->currentIndex();
    menu->setCurrentIndex(i != menu->count() - 1 ? i + 1 : 0);
}

bool NoteBookContainer::pageKey(const QString &key)
{
    PrefPageHost *host = PrefPageHost::open();
    QComboBox *menu = host ? host->pageMenu(0) : nullptr;
    const QString first = menu && menu->count() > 0 ? menu->itemText(0) : QString();
    for (const Chord &chord : kChords) {
        if (first != QLatin1String(chord.firstItem) || key != QLatin1Char(chord.key))
            continue;
        chord.check ? ListCheck(chord.index) : ListMenu(chord.index);
        return true;
    }
    return false;
}

bool NoteBookContainer::Event_KeyDown(const QString &typed)
{
    PrefPageHost *host = PrefPageHost::open();
    if (!plat::AsyncKeyDown(Qt::Key_Space) || !host)
        return false;
    const QString key = typed.toUpper();
    if (key.size() == 1 && QStringLiteral("GMTUNO").contains(key)) {
        NoteBookHeader &h = *m_header;
        if (h.tabList.isEmpty() || !h.tabList[0]->labelHotKey)
            return false;
        for (int i = h.hdrTopTab; i <= h.hdrBottomTab && h.validIndex(i); ++i) {
            const auto code = h.tabList[i]->labelHotKey;
            if (code && plat::AsyncKeyDown(int(*code))) {
                h.selectTab(i);
                return true;
            }
        }
        return false;
    }
    QWidget *separator = host->pageSeparator();
    if (separator && separator->isHidden())
        return true; // the sector page swallows every chord
    QCheckBox *help = host->helpCheckBox();
    if (help && !help->isHidden()) {
        if (key == QLatin1String("B"))
            help->click();
        else if (key == QLatin1String("C"))
            ListCheck(0);
        return true;
    }
    return pageKey(key);
}
