#pragma once
// Picks from a pop-up menu once it is open, as the menu runs its own event
// loop: the item with the given text, or dismisses the menu with none.
// Records the items shown.

#include <QApplication>
#include <QMenu>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <optional>
#include <utility>

class MenuPick : public QObject {
public:
    explicit MenuPick(std::optional<QString> choice) : m_choice(std::move(choice))
    {
        connect(&m_poll, &QTimer::timeout, this, &MenuPick::tryPick);
        m_poll.start(5);
    }
    QStringList shown;
    bool opened = false;

private:
    void tryPick()
    {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        m_poll.stop();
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
    QTimer m_poll;
};
