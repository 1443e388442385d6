/*
 * Fills the archive window's toolbar once, at construction, and keeps each returned action in a
 * field; clicks leave through the base class's Action signal, so nothing here handles them.
 */
#include "menus/TBArchive.h"

#include "app/Pictures.h"

TBArchive::TBArchive(QWidget *parent)
    : Toolbar(QStringLiteral("TBArchive1"), parent)
{
    // Each call appends at the end, so the order of these calls is the order on screen.
    TA1 = addToolItem(QStringLiteral("TA1"), kPushButton, QStringLiteral("Remove"), Pictures::remove());
    TA2 = addToolItem(QStringLiteral("TA2"), kPushButton, QStringLiteral("Restore && Remove"), Pictures::Asave());
    TA3 = addToolItem(QStringLiteral("TA3"), kPushButton, QStringLiteral("Restore"), Pictures::ARsave());
    TA4 = addToolItem(QStringLiteral("TA4"), kPushButton, QStringLiteral("Make XML File"), Pictures::xmlch());
    TA6 = addToolItem(QStringLiteral("TA6"), kPushButton, QStringLiteral("Import XML File"), Pictures::xmlchin());
    TA7 = addToolItem(QStringLiteral("TA7"), kPushButton, QStringLiteral("Create Mirror"), Pictures::mirror());
    ToolItem1 = addToolItem(QStringLiteral("ToolItem1"), kSpace, QStringLiteral("Untitled"), nullptr);
    TA5 = addToolItem(QStringLiteral("TA5"), kPushButton, QStringLiteral("Close"), Pictures::close());
}
