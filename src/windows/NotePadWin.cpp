#include "windows/NotePadWin.h"

#include "controls/NoteBookContainer.h"

#include <QPlainTextEdit>

NotePadWin::NotePadWin()
    : QWidget(nullptr, Qt::Window)
{
    // The notebook lays out the NotePad's page by this title.
    setObjectName(QStringLiteral("NotePadWin"));
    setWindowTitle(QStringLiteral("Brackwell NotePad"));
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(560, 440);
    nb = new NoteBookContainer(this);
    nb->setObjectName(QStringLiteral("nb"));
    nb->setGeometry(0, 0, width(), height());
    nbEditField = new QPlainTextEdit(this);
    nbEditField->setObjectName(QStringLiteral("nbEditField"));
    nbEditField->setGeometry(70, 40, 400, 380);
}

void NotePadWin::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    nb->setGeometry(0, 0, width(), height());
}
