#include "menus/Toolbar.h"

#include <QAction>
#include <QImage>
#include <QPixmap>
#include <QWidget>

Toolbar::Toolbar(const QString &name, QWidget *parent)
    : QToolBar(parent)
{
    setObjectName(name);
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));
    // Space items are widgets, whose clicks Qt does not report here.
    connect(this, &QToolBar::actionTriggered, this, &Toolbar::Action);
}

QAction *Toolbar::addToolItem(const QString &name, int style, const QString &caption, const QImage *picture)
{
    QAction *a = nullptr;
    if (style == kSpace) {
        auto *gap = new QWidget(this);
        gap->setObjectName(name);
        gap->setFixedWidth(kSpaceWidth);
        a = addWidget(gap);
    } else {
        a = new QAction(this);
        if (picture && !picture->isNull())
            a->setIcon(QPixmap::fromImage(*picture));
        addAction(a);
    }
    a->setObjectName(name);
    a->setProperty("toolStyle", style);
    a->setEnabled(true);
    setCaption(a, caption);
    setHelpTag(a, QString());
    return a;
}

QAction *Toolbar::item(const QString &name) const
{
    for (QAction *a : actions()) {
        if (a->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return a;
    }
    return nullptr;
}

QString Toolbar::Caption(const QAction *item)
{
    return item->text();
}

void Toolbar::setCaption(QAction *item, const QString &caption)
{
    // Qt's tool buttons show "&&" as one ampersand, as the program's
    // captions expect.
    item->setText(caption);
    item->setIconText(caption);
}

// Qt shows an action's text where its tool tip is empty, so the help tag
// the program wrote is kept beside it, to be read back as written.
QString Toolbar::HelpTag(const QAction *item)
{
    return item->property("helpTag").toString();
}

void Toolbar::setHelpTag(QAction *item, const QString &tag)
{
    item->setProperty("helpTag", tag);
    item->setToolTip(tag);
}

int Toolbar::Style(const QAction *item)
{
    return item->property("toolStyle").toInt();
}
