/*
 * Builds the main window's toolbar and later switches its captions on or off, using the actions
 * the constructor stored; icons and enabled state stay as they were.
 */
#include "menus/TBmain.h"

#include "app/Pictures.h"
#include "platform/ui/Access.h"

#include <QAction>

TBmain::TBmain(QWidget *parent)
    : Toolbar(QStringLiteral("TBmain1"), parent)
{
    // This comes before widgetForAction, which finds a button only for an action already added.
    ToolItem4 = addToolItem(QStringLiteral("ToolItem4"), kPushButton, QString(), nullptr);
    // The empty slot shows nothing and does nothing: no control to read.
    plat::leaveOutOfAccess(widgetForAction(ToolItem4));
    TI1 = addToolItem(QStringLiteral("TI1"), kPushButton, QStringLiteral("Edit"), Pictures::edit());
    TI2 = addToolItem(QStringLiteral("TI2"), kPushButton, QStringLiteral("Clear"), Pictures::clear());
    TI3 = addToolItem(QStringLiteral("TI3"), kPushButton, QStringLiteral("Save"), Pictures::save());
    TI4 = addToolItem(QStringLiteral("TI4"), kPushButton, QStringLiteral("Remove"), Pictures::remove());
    TI5 = addToolItem(QStringLiteral("TI5"), kPushButton, QStringLiteral("Fetch"), Pictures::fetch());
    TI6 = addToolItem(QStringLiteral("TI6"), kSpace, QStringLiteral("Untitled"), nullptr);
    TI7 = addToolItem(QStringLiteral("TI7"), kPushButton, QStringLiteral("Close"), Pictures::close());
}

void TBmain::showCaptions(bool shown)
{
    // The empty slot and the space are left out, as neither shows a caption; a caption changed in
    // the constructor must change here too.
    const std::pair<QAction *, const char *> items[] = {
        {TI1, "Edit"}, {TI2, "Clear"}, {TI3, "Save"},
        {TI4, "Remove"}, {TI5, "Fetch"}, {TI7, "Close"}};
    // With shown false, TI1 gets an empty caption while its action's text stays "Edit".
    for (const auto &[item, caption] : items)
        setCaption(item, shown ? QString::fromLatin1(caption) : QString());
}
