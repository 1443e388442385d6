#pragma once
// The wait window's toolbar of removal choices: TR1, the space TR5, TR2,
// the space ToolItem1, TR3, the space ToolItem2 and TR4.

#include "menus/Toolbar.h"

class TBRemove : public Toolbar {
    Q_OBJECT
public:
    explicit TBRemove(QWidget *parent = nullptr);
    QAction *TR1 = nullptr;
    QAction *TR5 = nullptr;
    QAction *TR2 = nullptr;
    QAction *ToolItem1 = nullptr;
    QAction *TR3 = nullptr;
    QAction *ToolItem2 = nullptr;
    QAction *TR4 = nullptr;
};
