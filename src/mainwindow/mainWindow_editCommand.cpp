// The equity editor's commands: the sector box's lookup by letter.

#include "mainwindow/mainWindow.h"

#include "store/globalStuff.h"

#include <QComboBox>

int mainWindow::findSector(const QString &letter) const
{
    // The caller passes a letter it read or looked up; a letter the map does
    // not know names no sector, like any other mismatch.
    if (!globalStuff::IndustryDict.HasKey(letter))
        return 0;
    const QString name = globalStuff::IndustryDict.Value(letter);
    const QComboBox &box = *editCB[2];
    for (int i = 0; i < box.count(); ++i)
        if (name.compare(box.itemText(i) + QStringLiteral(" Sector"), Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}
