#pragma once
// Picks from a pop-up menu once it is open, as the menu runs its own event
// loop: the item with the given text, or dismisses the menu with none.
// Records the items shown.

#include "WhenShown.h"

#include <QApplication>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QTest>
#include <optional>
#include <utility>

class MenuPick {
public:
    explicit MenuPick(std::optional<QString> choice)
        : m_choice(std::move(choice)), m_pick([this](QMenu *menu) { pick(menu); })
    {
        // Made while the menu is already open (from inside its loop).
        if (auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
            m_pick.take(open);
    }
    QStringList shown;
    bool opened = false;

private:
    void pick(QMenu *menu)
    {
        opened = true;
        for (QAction *item : menu->actions())
            shown << item->text();
        for (QAction *item : menu->actions()) {
            if (m_choice && item->text() == *m_choice) {
                menu->setActiveAction(item);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        QTest::keyClick(menu, Qt::Key_Escape);
    }
    std::optional<QString> m_choice;
    testsupport::WhenShown<QMenu> m_pick;
};
