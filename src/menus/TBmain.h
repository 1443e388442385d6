#pragma once
// The main window's toolbar: an empty slot ToolItem4, TI1 "Edit", TI2
// "Clear", TI3 "Save", TI4 "Remove", TI5 "Fetch", the space TI6 and TI7
// "Close"; the window appends its search field after them.

#include "menus/Toolbar.h"

class TBmain : public Toolbar {
    Q_OBJECT
public:
    explicit TBmain(QWidget *parent = nullptr);

    QAction *ToolItem4 = nullptr;
    QAction *TI1 = nullptr;
    QAction *TI2 = nullptr;
    QAction *TI3 = nullptr;
    QAction *TI4 = nullptr;
    QAction *TI5 = nullptr;
    QAction *TI6 = nullptr;
    QAction *TI7 = nullptr;

    // Shows the captions of the captioned items, or blanks them all.
    void showCaptions(bool shown);
};
