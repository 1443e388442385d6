/*
 * Builds the main window's fixed toolbar: captioned picture buttons followed by a search field
 * with its own caption. The constructor creates the buttons through addItem, and a click on one
 * leaves as the single signal Action carrying the button's QAction. Other code enables and
 * disables the buttons directly through the TI pointers. Captions and help tags go through the
 * static setters, which keep what Qt displays in step with what is read back.
 */
#include "mainwindow/TBmain.h"

#include "app/Pictures.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

TBmain::TBmain(QWidget *parent)
    : QToolBar(parent)
{
    setObjectName(QStringLiteral("TBmain1"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));

    // Items appear on the bar in the order of these calls.
    ToolItem4 = addItem(QStringLiteral("ToolItem4"), QString(), QImage());
    using Pictures::orNull;
    TI1 = addItem(QStringLiteral("TI1"), QStringLiteral("Edit"), orNull(Pictures::edit()));
    TI2 = addItem(QStringLiteral("TI2"), QStringLiteral("Clear"), orNull(Pictures::clear()));
    TI3 = addItem(QStringLiteral("TI3"), QStringLiteral("Save"), orNull(Pictures::save()));
    TI4 = addItem(QStringLiteral("TI4"), QStringLiteral("Remove"), orNull(Pictures::remove()));
    TI5 = addItem(QStringLiteral("TI5"), QStringLiteral("Fetch"), orNull(Pictures::fetch()));
    TI6 = addItem(QStringLiteral("TI6"), QStringLiteral("Untitled"), QImage());
    TI7 = addItem(QStringLiteral("TI7"), QStringLiteral("Close"), orNull(Pictures::close()));
    // The placeholders take no clicks and show nothing.
    ToolItem4->setVisible(false);
    TI6->setVisible(false);

    // The field and its caption share one box, so the toolbar lays them out as a unit, with the
    // caption below as on the buttons.
    auto *box = new QWidget(this);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(4, 0, 4, 0);
    v->setSpacing(2);
    searchField = new QLineEdit(box);
    searchField->setObjectName(QStringLiteral("searchField"));
    searchField->setClearButtonEnabled(true);
    // The toolbar gives the field between 100 and 225 pixels.
    searchField->setMinimumWidth(100);
    searchField->setMaximumWidth(225);
    m_searchCaption = new QLabel(QStringLiteral("Search"), box);
    m_searchCaption->setAlignment(Qt::AlignHCenter);
    v->addWidget(searchField);
    v->addWidget(m_searchCaption);
    addWidget(box);

    connect(this, &QToolBar::actionTriggered, this, [this](QAction *a) { emit Action(a); });
}

// The toolbar owns the new action. A null picture leaves it without an icon, as for the two
// placeholders.
QAction *TBmain::addItem(const QString &name, const QString &caption, const QImage &picture)
{
    auto *a = new QAction(this);
    a->setObjectName(name);
    setCaption(a, caption);
    if (!picture.isNull())
        a->setIcon(QPixmap::fromImage(picture));
    addAction(a);
    return a;
}

QString TBmain::searchCaption() const
{
    return m_searchCaption->text();
}

void TBmain::setSearchCaption(const QString &caption)
{
    m_searchCaption->setText(caption);
}

QString TBmain::Caption(const QAction *item)
{
    return item->text();
}

void TBmain::setCaption(QAction *item, const QString &caption)
{
    // Qt's tool buttons show "&&" as one ampersand, as the program's
    // captions expect.
    item->setText(caption);
    // A tool button displays the action's icon text, which Qt would otherwise derive from the text
    // with its ampersands stripped.
    item->setIconText(caption);
}

// Qt shows an action's text where its tool tip is empty, so the help tag
// the program wrote is kept beside it, to be read back as written.
QString TBmain::HelpTag(const QAction *item)
{
    // An item that was never given a tag yields an empty string.
    return item->property("helpTag").toString();
}

void TBmain::setHelpTag(QAction *item, const QString &tag)
{
    item->setProperty("helpTag", tag);
    item->setToolTip(tag);
}

void TBmain::showCaptions(bool shown)
{
    // Hiding empties the captions, so showing must write them again from this table; its words
    // have to match those in the constructor. The hidden placeholders are left out.
    const std::pair<QAction *, const char *> items[] = {
        {TI1, "Edit"}, {TI2, "Clear"}, {TI3, "Save"},
        {TI4, "Remove"}, {TI5, "Fetch"}, {TI7, "Close"}};
    for (const auto &[item, caption] : items)
        setCaption(item, shown ? QString::fromLatin1(caption) : QString());
    setSearchCaption(shown ? QStringLiteral("Search") : QString());
}
