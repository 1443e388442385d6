#pragma once
// A tabbed panel: a rounded frame drawn on the canvas "Display", with the
// horizontal tab strip "Header" straddling the frame's top edge. Hands
// every new width on to the strip, offers a contextual menu of the other
// tabs, and gives its window three calls to add, insert and remove tabs.
// The table window's tp is one; the window implements TableHost.

#include "controls/TabHeader.h"

#include <QColor>
#include <QVariant>
#include <QWidget>

class TableHost;

class TabPanelContainer : public QWidget {
    Q_OBJECT
public:
    explicit TabPanelContainer(QWidget *parent = nullptr);

    QWidget *Display;
    TabHeader *Header;

    // Adds a tab, or brings forward the one already open for the same
    // equity and refills the page.
    void addHdrTab(const QString &label, const QVariant &id, const QVariant &content, const QString &font,
        bool bold, bool italic, bool underline, bool hook, int hookChoice, const QColor &activeColor,
        const QColor &inactiveColor);
    void insertHdrTab(const QString &label, const QVariant &id, const QVariant &content,
        const QString &font, bool bold, bool italic, bool underline, bool hook, int hookChoice,
        const QColor &activeColor, const QColor &inactiveColor);
    // Removes the selected tab; the only tab goes with the window.
    void removeHdrTab();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void Display_Paint();
    void placeHeader();
    int openTab(const QString &label, const QVariant &id) const;
    TableHost *host() const;
};
