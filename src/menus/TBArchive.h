#pragma once
// The archive window's toolbar: TA1 "Remove", TA2 "Restore && Remove", TA3
// "Restore", TA4 "Make XML File", TA6 "Import XML File", TA7 "Create
// Mirror", the space ToolItem1 and TA5 "Close", in that order. The names
// do not follow the positions; everything goes by name.

#include "menus/Toolbar.h"

class TBArchive : public Toolbar {
    Q_OBJECT
public:
    explicit TBArchive(QWidget *parent = nullptr);
    QAction *TA1 = nullptr;
    QAction *TA2 = nullptr;
    QAction *TA3 = nullptr;
    QAction *TA4 = nullptr;
    QAction *TA6 = nullptr;
    QAction *TA7 = nullptr;
    QAction *ToolItem1 = nullptr;
    QAction *TA5 = nullptr;
};
