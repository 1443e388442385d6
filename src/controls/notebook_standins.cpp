#include "controls/notebook_standins.h"

#include "controls/NoteBookContainer.h"

#include <QApplication>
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

} // namespace notebook_hosts
