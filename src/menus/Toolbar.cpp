#include "menus/Toolbar.h"

#include "platform/ui/Access.h"

#include <QAction>
#include <QImage>
#include <QPixmap>
#include <QToolButton>
#include <QWidget>

namespace {

// The caption a button shows. A blank caption blanks only what is shown:
// the item keeps its text, which stays its name for assistive technology
// and its tool tip where no help tag is set. Qt writes the item's text into
// its button on every change of the item, so the blank is written after.
void showCaption(QAction *item)
{
    const QString caption = item->property("caption").toString();
    for (QObject *o : item->associatedObjects()) {
        auto *button = qobject_cast<QToolButton *>(o);
        if (!button)
            continue;
        plat::nameControl(button, item->objectName(),
                          QString(item->text()).replace(QLatin1String("&&"), QLatin1String("&")));
        const QString shown = caption.isEmpty() ? QString() : item->iconText();
        if (button->text() != shown)
            button->setText(shown);
    }
}

} // namespace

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
    // Qt's own button for the items that do not fit, shown only then.
    if (auto *more = findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QStringLiteral("More items"));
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
        connect(a, &QAction::changed, this, [a] { showCaption(a); });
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
    return item->property("caption").toString();
}

void Toolbar::setCaption(QAction *item, const QString &caption)
{
    // Qt's tool buttons show "&&" as one ampersand, as the program's
    // captions expect.
    item->setProperty("caption", caption);
    if (!caption.isEmpty()) {
        item->setText(caption);
        item->setIconText(caption);
    }
    showCaption(item);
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
