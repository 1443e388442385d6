#pragma once
// Points on the tabs of a notebook's strip, from the strip's own geometry:
// the first shown tab starts at y = 20 and each next one overlaps the one
// above by a pixel.

#include "controls/NoteBookHeader.h"
#include "controls/NoteTab.h"

#include <QPoint>

// A point on a shown tab, on its label or in its close box.
inline QPoint onNoteTab(const NoteBookHeader &h, int index, bool closeBox = false)
{
    int top = 20;
    for (int i = h.hdrTopTab; i < index; ++i)
        top += h.tabList[i]->labelHeight - 1;
    if (closeBox)
        return QPoint(h.width() - 8, top + 6);
    const int x = h.hdrSpiral ? 34 + (h.width() - 12 - 34) / 2 : h.hdrMinimumWidth / 2;
    return QPoint(x, top + h.tabList[index]->labelHeight / 2);
}
