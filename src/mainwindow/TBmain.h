#pragma once
// The main window's toolbar: items ToolItem4, TI1 "Edit", TI2 "Clear",
// TI3 "Save", TI4 "Remove", TI5 "Fetch", TI6 (a placeholder) and TI7
// "Close", then the search field. Items are reached by name; a click emits
// Action with the item, which the window dispatches by the item's name.

#include <QString>
#include <QToolBar>

class QAction;
class QLabel;
class QLineEdit;

class TBmain : public QToolBar {
    Q_OBJECT
public:
    explicit TBmain(QWidget *parent = nullptr);

    QAction *ToolItem4 = nullptr;
    QAction *TI1 = nullptr;
    QAction *TI2 = nullptr;
    QAction *TI3 = nullptr;
    QAction *TI4 = nullptr;
    QAction *TI5 = nullptr;
    QAction *TI6 = nullptr;
    QAction *TI7 = nullptr;

    // The search field and its caption under it ("Search", or empty when
    // the captions are off).
    QLineEdit *searchField = nullptr;
    QString searchCaption() const;
    void setSearchCaption(const QString &caption);

    // An item's caption as the program writes it ("&&" for one ampersand).
    static QString Caption(const QAction *item);
    static void setCaption(QAction *item, const QString &caption);
    // An item's help tag (its tool tip); empty for none.
    static QString HelpTag(const QAction *item);
    static void setHelpTag(QAction *item, const QString &tag);
    // Shows the captions of the captioned items and the search field, or
    // blanks them all.
    void showCaptions(bool shown);

signals:
    void Action(QAction *item);

private:
    QAction *addItem(const QString &name, const QString &caption, const QImage &picture);
    QLabel *m_searchCaption = nullptr;
};
