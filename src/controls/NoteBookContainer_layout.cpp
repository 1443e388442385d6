// The host's page controls beside the strip: in the NotePad the editor and
// the title stretch to the page and the icons keep to its right edge; in the
// preferences window the frame controls stretch and the settings controls
// stay where the page put them. Positions are window coordinates.

#include "controls/NoteBookContainer.h"

namespace {

bool startsWith(const QString &name, const QString &prefix)
{
    return name.left(6).compare(prefix, Qt::CaseInsensitive) == 0;
}

int iconOffset(const QString &name, int a)
{
    if (name.compare(QStringLiteral("cvNoteFlag"), Qt::CaseInsensitive) == 0)
        return a + 87;
    if (name.compare(QStringLiteral("cvNoteGraph"), Qt::CaseInsensitive) == 0)
        return a + 88;
    if (name.compare(QStringLiteral("cvNoteInfo"), Qt::CaseInsensitive) == 0)
        return a + 107;
    if (name.compare(QStringLiteral("cvNoteTable"), Qt::CaseInsensitive) == 0)
        return a + 126;
    return 0;
}

// Sets a control's left edge, given in window coordinates, and its width.
void place(QWidget *control, int windowLeft, int width)
{
    const QWidget *parent = control->parentWidget();
    const int left = parent->mapFrom(control->window(), QPoint(windowLeft, 0)).x();
    control->setGeometry(left, control->y(), width, control->height());
}

} // namespace

// The window's named controls: its own children and the controls placed
// over the notebook, never the notebook's own display and strip.
QList<QWidget *> NoteBookContainer::pageControls() const
{
    QList<QWidget *> controls;
    QWidget *host = window();
    for (QWidget *parent : {host, static_cast<QWidget *>(const_cast<NoteBookContainer *>(this))})
        for (QWidget *w : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w != this && w != m_display && !w->objectName().isEmpty()
                && !w->objectName().startsWith(QLatin1String("qt_")) && !w->isWindow())
                controls << w;
    return controls;
}

bool NoteBookContainer::onPage(const QWidget *control) const
{
    const QWidget *host = window();
    const QPoint c = control->mapTo(host, QPoint(0, 0));
    const QPoint me = mapTo(host, QPoint(0, 0));
    return c.x() > me.x() && c.x() < me.x() + width() && c.y() > me.y() && c.y() < me.y() + height();
}

void NoteBookContainer::findObjectSetWidth(int p)
{
    const QList<QWidget *> controls = pageControls();
    if (window()->windowTitle() != QStringLiteral("Brackwell NotePad")) {
        for (QWidget *c : controls)
            if (!startsWith(c->objectName(), QStringLiteral("prefMv")) && onPage(c))
                place(c, 70, p - 75);
        return;
    }
    const int a = m_header->arrowTabs ? 15 : 0;
    for (QWidget *c : controls) {
        if (!onPage(c))
            continue;
        if (!m_header->hdrSpiral)
            place(c, m_header->hdrMinimumWidth + 37 + m_header->arrowWidth(), p - 85);
        else if (!startsWith(c->objectName(), QStringLiteral("cvNote")))
            place(c, 70, p - 75 - a);
        else
            place(c, p + 70 - iconOffset(c->objectName(), a), c->width());
    }
}
