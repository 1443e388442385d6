#include "controls/notebook_standins.h"

#include "controls/NoteBookContainer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMetaObject>
#include <QWidget>

namespace notebook_hosts {

namespace {

QWidget *topLevel(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

struct PageMenus {
    QString letter;
    QStringList menu0, menu1;
};

// The first menu's items tell the keyboard which page is shown.
const QList<PageMenus> &pageMenus()
{
    static const QList<PageMenus> pages = {
        {QStringLiteral("G"), {"15 secs", "30 secs", "45 secs"}, {}},
        {QStringLiteral("M"), {"95%", "80%", "65%", "50%"},
         {"TSX", "TSX Venture", "NYSE", "AMEX", "Nasdaq NM", "Nasdaq SC", "ASX", "LSE"}},
        {QStringLiteral("U"), {"5 days", "10 days", "15 days", "20 days", "25 days", "30 days"},
         {"15 minute interval", "30 minute interval", "45 minute interval", "60 minute interval"}},
        {QStringLiteral("T"), {"0", "5%", "7.5%", "10%", "12.5%"}, {}},
        {QStringLiteral("O"), {}, {}},
        {QStringLiteral("N"), {}, {}},
    };
    return pages;
}

void fillMenu(QComboBox *menu, const QStringList &items)
{
    if (!menu)
        return;
    menu->clear();
    menu->addItems(items);
    menu->setCurrentIndex(items.isEmpty() ? -1 : 0);
}

} // namespace

// Replaced by NotePadWin's accessor (NotePad window).
QWidget *NotePadWindow() { return topLevel(QStringLiteral("NotePadWin")); }

// Replaced by NotePadWin's nbEditField control (NotePad window).
QWidget *NotePadEditor()
{
    QWidget *w = NotePadWindow();
    return w ? w->findChild<QWidget *>(QStringLiteral("nbEditField")) : nullptr;
}

// Replaced by NotePadWin's nb control (NotePad window).
NoteBookContainer *NotePadNotebook()
{
    QWidget *w = NotePadWindow();
    return w ? w->findChild<NoteBookContainer *>(QStringLiteral("nb")) : nullptr;
}

// Replaced by NotePadWin's close (NotePad window).
void CloseNotePad()
{
    if (QWidget *w = NotePadWindow())
        QMetaObject::invokeMethod(w, &QWidget::close, Qt::QueuedConnection);
}

// Replaced by PrefWindow's exists() (preferences window).
QWidget *PrefWindow() { return topLevel(QStringLiteral("PrefWindow")); }

// Replaced by PrefWindow's exists() and prefwinopen (preferences window).
QWidget *PrefWindowIfOpen()
{
    QWidget *w = PrefWindow();
    return w && w->property("prefwinopen").toBool() ? w : nullptr;
}

// Replaced by PrefWindow's page layout (preferences window).
void FillPreferencesPage(const QString &letter)
{
    QWidget *w = PrefWindow();
    if (!w)
        return;
    for (const PageMenus &page : pageMenus()) {
        if (page.letter != letter)
            continue;
        fillMenu(w->findChild<QComboBox *>(QStringLiteral("prefMvMenu0")), page.menu0);
        fillMenu(w->findChild<QComboBox *>(QStringLiteral("prefMvMenu1")), page.menu1);
        if (auto *help = w->findChild<QWidget *>(QStringLiteral("prefMVHelp")))
            help->setHidden(letter != QStringLiteral("N"));
        if (auto *sep = w->findChild<QWidget *>(QStringLiteral("prefMvSP0")))
            sep->setHidden(letter == QStringLiteral("O"));
    }
}

} // namespace notebook_hosts
