#pragma once
// What the three toolbars share: their items are tool items made by one
// routine, kept as fields named as the items, and a click reaches the
// owning window as Action with the item, which the window dispatches by the
// item's name. Style 0 is a push button (caption under the icon, a click);
// style 6 is an empty gap between its neighbours that takes no click.

#include <QString>
#include <QToolBar>

class QAction;
class QImage;

class Toolbar : public QToolBar {
    Q_OBJECT
public:
    static constexpr int kPushButton = 0;
    static constexpr int kSpace = 6;
    // The width of a space item.
    static constexpr int kSpaceWidth = 24;

    explicit Toolbar(const QString &name, QWidget *parent = nullptr);

    // The item of that name, letter case not counting; null when none.
    QAction *item(const QString &name) const;

    // An item's caption as the program writes it ("&&" for one ampersand).
    static QString Caption(const QAction *item);
    static void setCaption(QAction *item, const QString &caption);
    // An item's help tag (its tool tip); empty for none.
    static QString HelpTag(const QAction *item);
    static void setHelpTag(QAction *item, const QString &tag);
    // An item's style, 0 or 6.
    static int Style(const QAction *item);

signals:
    void Action(QAction *item);

protected:
    // Creates an item, enabled, with its caption, an empty help tag and the
    // picture as its icon (none when null), at the end of the toolbar.
    QAction *addToolItem(const QString &name, int style, const QString &caption, const QImage *picture);
};
