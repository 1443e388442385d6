/*
 * Builds a search field from a line edit, a caption and two icon actions, and places it once in a
 * window's toolbar. Return in the field announces the text and then starts the search, while a
 * click on the magnifier pops up the current menu, whose choice goes out as a numbered item. The
 * menu is held through a replaceable holder, and its signals are rewired at each change. Changes
 * to the text, the menu or the icon flags all end in one routine that works out afresh what the
 * two icons show.
 */
#include "menus/SearchFieldToolbarItem.h"

#include "platform/ui/Access.h"
#include "platform/ui/MacMenu.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A small magnifier, drawn here; with a menu it gets a drop-down mark.
QIcon magnifier(bool withMenu)
{
    // The six extra pixels hold the drop-down triangle, which spans x 16 to 21; the lens and
    // handle are the same in both sizes.
    QPixmap pm(withMenu ? 22 : 16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 2));
    p.drawEllipse(QRectF(2, 2, 8, 8));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    if (withMenu) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x55, 0x55, 0x55));
        const QPointF mark[] = {{16, 7}, {21, 7}, {18.5, 10}};
        p.drawPolygon(mark, 3);
    }
    return QIcon(pm);
}

// The grey disc is painted first and the white cross over it, since the later strokes cover the
// earlier ones.
QIcon cancelIcon()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x99, 0x99, 0x99));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(QPen(Qt::white, 1.6));
    p.drawLine(QPointF(5, 5), QPointF(11, 11));
    p.drawLine(QPointF(11, 5), QPointF(5, 11));
    return QIcon(pm);
}

} // namespace

SearchFieldToolbarItem::SearchFieldToolbarItem(QObject *parent)
    : QObject(parent)
{
    // Made without a parent: until it is placed, this object alone owns it. Once in a toolbar it
    // can be destroyed with that toolbar, and the QPointer then turns null.
    m_item = new QWidget;
    plat::nameControl(m_item, QStringLiteral("searchFieldItem"), QString());
    auto *v = new QVBoxLayout(m_item);
    v->setContentsMargins(4, 0, 4, 0);
    v->setSpacing(2);
    m_field = new QLineEdit(m_item);
    // The field keeps its name while the caption under it is hidden.
    plat::nameControl(m_field, QStringLiteral("searchField"), QStringLiteral("Search"));
    m_caption = plat::nameControl(new QLabel(m_item), QStringLiteral("searchFieldCaption"), QString());
    plat::linkLabel(m_caption, m_field);
    m_caption->setAlignment(Qt::AlignHCenter);
    v->addWidget(m_field);
    v->addWidget(m_caption);
    // The toolbar widens the field up to MaxWidth and narrows it down to
    // MinWidth before it moves it into its overflow.
    m_item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Equal bounds hold the field at 100 pixels until the owner sets others.
    setMinWidth(100);
    setMaxWidth(100);

    m_magnifier = m_field->addAction(magnifier(false), QLineEdit::LeadingPosition);
    m_magnifier->setObjectName(QStringLiteral("searchFieldIcon"));
    m_cancel = m_field->addAction(cancelIcon(), QLineEdit::TrailingPosition);
    m_cancel->setObjectName(QStringLiteral("searchFieldCancel"));
    // The field shows its two actions as small buttons, named here.
    const std::pair<QAction *, const char *> buttons[] = {{m_magnifier, "Search choices"},
                                                          {m_cancel, "Clear search"}};
    // The objects tied to an action include the line edit itself as well as the button made for
    // it, so the cast picks out the buttons.
    for (const auto &[action, spoken] : buttons)
        for (QObject *o : action->associatedObjects())
            if (auto *button = qobject_cast<QToolButton *>(o))
                plat::nameControl(button, action->objectName(), QString::fromLatin1(spoken));
    // Needs both actions to exist. With the flags still at their defaults, it hides them both.
    showActions();

    m_field->installEventFilter(this);
    connect(m_field, &QLineEdit::returnPressed, this, &SearchFieldToolbarItem::textAccepted);
    // This also fires when setText() changes the text from code, not just on typing. The icons are
    // brought up to date before the owner hears of it.
    connect(m_field, &QLineEdit::textChanged, this, [this] {
        showActions();
        emit TextChanged();
    });
    connect(m_cancel, &QAction::triggered, this, &SearchFieldToolbarItem::cancelClicked);
    connect(m_magnifier, &QAction::triggered, this, &SearchFieldToolbarItem::popUpMenu);
}

SearchFieldToolbarItem::~SearchFieldToolbarItem()
{
    // Does nothing if the toolbar has already destroyed the item, because the pointer is null by
    // then.
    delete m_item;
}

void SearchFieldToolbarItem::Append(QWidget *window)
{
    place(window, -1);
}

void SearchFieldToolbarItem::Insert(QWidget *window, int index)
{
    place(window, index);
}

void SearchFieldToolbarItem::place(QWidget *window, int index)
{
    // A second Append or Insert is ignored, as the placed mark is not taken back.
    if (!window || m_placed || !m_item)
        return;
    // A toolbar directly under the window is preferred; one nested deeper is taken only when there
    // is none.
    auto *bar = window->findChild<QToolBar *>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar)
        bar = window->findChild<QToolBar *>();
    if (!bar)
        return;
    const QList<QAction *> items = bar->actions();
    // The index counts from 0: in a bar of three items, 1 puts the field before the second, while
    // -1 or 3 puts it at the end.
    if (index >= 0 && index < items.size())
        bar->insertWidget(items.at(index), m_item);
    else
        bar->addWidget(m_item);
    m_placed = true;
    m_toolbar = bar;
    // The toolbar's extension button shows the items that do not fit; the
    // field reports being chosen there only when it is one of them, which
    // the press still sees before the toolbar expands.
    if (auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"))) {
        connect(more, &QToolButton::pressed, this, [this] {
            if (m_overflowEnabled && m_item && m_item->isHidden())
                emit OverflowMenuItemSelected();
        });
    }
}

void SearchFieldToolbarItem::setMenu(const plat::MacMenu *menu)
{
    // The old menu may live on through another holder, so it is cut off here; otherwise its
    // choices would still arrive as if they came from the current menu.
    if (m_menu && m_menu->Ref())
        disconnect(m_menu->Ref(), nullptr, this, nullptr);
    // The new holder is made before the old one is released, so a caller may pass in the very menu
    // that is already set.
    m_menu.reset(menu && menu->Ref() ? new plat::MacMenu(menu->Ref()) : nullptr);
    if (m_menu) {
        // Gives the owner the chance to enable or disable items just before the menu opens.
        connect(m_menu->Ref(), &QMenu::aboutToShow, this, &SearchFieldToolbarItem::EnableMenuItems);
        connect(m_menu->Ref(), &QMenu::triggered, this, &SearchFieldToolbarItem::menuChosen);
    }
    showActions();
}

std::unique_ptr<plat::MacMenu> SearchFieldToolbarItem::Menu() const
{
    if (!m_menu)
        return nullptr;
    return std::make_unique<plat::MacMenu>(m_menu->Ref());
}

void SearchFieldToolbarItem::SetFocus()
{
    m_field->setFocus(Qt::OtherFocusReason);
}

QString SearchFieldToolbarItem::Text() const { return m_field->text(); }
void SearchFieldToolbarItem::setText(const QString &text) { m_field->setText(text); }

// Without a selection, Qt reports a start of -1, so the cursor position stands in for it.
int SearchFieldToolbarItem::SelStart() const
{
    return m_field->hasSelectedText() ? m_field->selectionStart() : m_field->cursorPosition();
}

void SearchFieldToolbarItem::setSelStart(int start)
{
    // Read first, because the next call replaces the selection. With 3 characters selected from
    // position 2, a new start of 5 selects positions 5 to 8; with nothing selected, only the
    // cursor moves.
    const int length = SelLength();
    m_field->setSelection(start, length);
    if (length == 0)
        m_field->setCursorPosition(start);
}

int SearchFieldToolbarItem::SelLength() const
{
    return m_field->hasSelectedText() ? m_field->selectionLength() : 0;
}

void SearchFieldToolbarItem::setSelLength(int length)
{
    // Read before the change, so that a length of zero or less drops the selection and leaves the
    // cursor at its old start, not at its end.
    const int start = SelStart();
    if (length > 0)
        m_field->setSelection(start, length);
    else
        m_field->setCursorPosition(start);
}

QString SearchFieldToolbarItem::Caption() const { return m_caption->text(); }
void SearchFieldToolbarItem::setCaption(const QString &caption) { m_caption->setText(caption); }

QString SearchFieldToolbarItem::HelpTag() const { return m_field->toolTip(); }

void SearchFieldToolbarItem::setHelpTag(const QString &tag)
{
    m_field->setToolTip(tag);
    m_caption->setToolTip(tag);
}

// An item that went with its toolbar counts as disabled.
bool SearchFieldToolbarItem::Enabled() const { return m_item && m_item->isEnabled(); }
void SearchFieldToolbarItem::setEnabled(bool on) { m_item->setEnabled(on); }

QString SearchFieldToolbarItem::DescriptiveText() const { return m_field->placeholderText(); }
void SearchFieldToolbarItem::setDescriptiveText(const QString &text) { m_field->setPlaceholderText(text); }

void SearchFieldToolbarItem::setCancelButton(bool on)
{
    m_cancelButton = on;
    showActions();
}

void SearchFieldToolbarItem::setSearchIcon(bool on)
{
    m_searchIcon = on;
    showActions();
}

// Position and width read 0 before the item is placed and after it is gone.
int SearchFieldToolbarItem::Left() const { return m_placed && m_item ? m_item->x() : 0; }
int SearchFieldToolbarItem::Width() const { return m_placed && m_item ? m_item->width() : 0; }

void SearchFieldToolbarItem::setMinWidth(int pixels)
{
    m_minWidth = pixels;
    m_item->setMinimumWidth(pixels);
}

void SearchFieldToolbarItem::setMaxWidth(int pixels)
{
    m_maxWidth = pixels;
    m_item->setMaximumWidth(pixels);
}

void SearchFieldToolbarItem::showActions()
{
    // Both conditions must hold, so this has to run again whenever the text or the flag changes.
    m_cancel->setVisible(m_cancelButton && !m_field->text().isEmpty());
    m_magnifier->setVisible(m_searchIcon);
    // Redrawn each time, so the drop-down mark follows whether a menu is set.
    m_magnifier->setIcon(magnifier(m_menu != nullptr));
}

bool SearchFieldToolbarItem::eventFilter(QObject *watched, QEvent *event)
{
    // The filter only watches: the focus events still go on to the field, whatever the reason for
    // the focus change.
    if (watched == m_field) {
        if (event->type() == QEvent::FocusIn)
            emit GotFocus();
        else if (event->type() == QEvent::FocusOut)
            emit LostFocus();
    }
    return QObject::eventFilter(watched, event);
}

void SearchFieldToolbarItem::textAccepted()
{
    emit TextAccepted();
    // Read after the signal, so a text the owner changes in its handler is the one searched. Blank
    // text is announced but not searched.
    const QString text = Text().trimmed();
    if (!text.isEmpty())
        SearchList(text);
}

void SearchFieldToolbarItem::cancelClicked()
{
    // The menu of matches goes before the owner hears of the cancel.
    setMenu(nullptr);
    emit Cancel();
}

void SearchFieldToolbarItem::menuChosen(QAction *chosen)
{
    if (!m_menu)
        return;
    // Item numbers start at 1 and count separators too. An action from a submenu also arrives here
    // but is not in this list, so its index of -1 becomes 0 and it is dropped.
    const int item = int(m_menu->Ref()->actions().indexOf(chosen)) + 1;
    if (item < 1)
        return;
    // The receiver gets a holder of its own, so it can replace or remove the field's menu during
    // the signal without destroying the one it was handed.
    plat::MacMenu menu(m_menu->Ref());
    emit MenuItemSelected(&menu, item);
}

void SearchFieldToolbarItem::popUpMenu()
{
    // Opens at the field's lower left corner and returns at once; the choice arrives later through
    // menuChosen(). Without a menu the click does nothing.
    if (m_menu)
        m_menu->Ref()->popup(m_field->mapToGlobal(QPoint(0, m_field->height())));
}
