/*
 * Adjusts the shared menu items for the wait window, testing each pointer first so that an item
 * that does not exist is simply passed over.
 */
#include "windows/Waitwindow.h"

#include "menus/MenuItems.h"

#include <QAction>

void Waitwindow::Event_EnableMenuItems()
{
    if (QAction *caption = menus::sCaption())
        caption->setEnabled(true);
    for (QAction *item : {menus::sheight(), menus::sHolidays(), menus::sMarket(), menus::sInternet(),
                          menus::sTimeperiod(), menus::sHistory(), menus::xmlSet()})
        if (item)
            item->setEnabled(false);
    if (QAction *multi = menus::multiM())
        multi->setVisible(false);
}
