/*
 * Turns a list of labels into a modal pop-up menu and reports which one was picked, as an index.
 */
#include "controls/TabMenu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace TabMenu {

std::optional<int> choose(const QStringList &labels, int selected, QWidget *parent, std::optional<QPoint> at)
{
    QMenu menu(parent);
    menu.setObjectName(QStringLiteral("TabMenu"));
    for (int k = 0; k < labels.size(); ++k) {
        if (k == selected)
            continue;
        // A single "&" would mark a shortcut letter and vanish.
        QString text = labels.at(k);
        QAction *item = menu.addAction(text.replace(QLatin1Char('&'), QLatin1String("&&")));
        // The action keeps the index in the full list, since menu positions shift after the
        // skipped label: with three labels and 1 selected, the second entry returns 2.
        item->setData(k);
    }
    if (menu.isEmpty())
        return std::nullopt;
    const QAction *chosen = menu.exec(at ? *at : QCursor::pos());
    if (!chosen)
        return std::nullopt;
    return chosen->data().toInt();
}

} // namespace TabMenu
