/*
 * Builds the row of removal choices with a gap between neighbouring buttons, giving each item an
 * object name equal to its field's name, by which the item can be looked up.
 */
#include "menus/TBRemove.h"

#include "app/Pictures.h"

TBRemove::TBRemove(QWidget *parent)
    : Toolbar(QStringLiteral("TBRemove1"), parent)
{
    // The wait window sets the captions of TR1 and TR2 anew before it is
    // first seen.
    TR1 = addToolItem(QStringLiteral("TR1"), kPushButton, QStringLiteral("Remove Record"), Pictures::remove());
    // A space is a plain widget, not a tool button, so its caption is stored but no button shows
    // it.
    TR5 = addToolItem(QStringLiteral("TR5"), kSpace, QStringLiteral("Untitled"), nullptr);
    TR2 = addToolItem(QStringLiteral("TR2"), kPushButton, QStringLiteral("Archive && Remove"), Pictures::Asave());
    ToolItem1 = addToolItem(QStringLiteral("ToolItem1"), kSpace, QStringLiteral("Untitled"), nullptr);
    TR3 = addToolItem(QStringLiteral("TR3"), kPushButton, QStringLiteral("Archive Only"), Pictures::ARsave());
    ToolItem2 = addToolItem(QStringLiteral("ToolItem2"), kSpace, QStringLiteral("Untitled"), nullptr);
    TR4 = addToolItem(QStringLiteral("TR4"), kPushButton, QStringLiteral("Close"), Pictures::close());
}
