#pragma once
// The icon canvas beside an equity's name: in the main window's editor, on
// the notes and table windows' pages, and (as a market flag) in the manual
// entry window. It draws one icon, and its size tells which: information
// 15 x 15, page 14 x 13, graph 13 x 13, flag 12 x 12. A click opens the
// equity's chart, price table or information page, or starts the editor's
// company search, by the title of its window and its own size.

#include "platform/ui/Canvas.h"

#include <QImage>

class cvInfo : public plat::Canvas {
    Q_OBJECT
public:
    explicit cvInfo(QWidget *parent = nullptr);
    // The picture drawn; nothing while none is set.
    QImage Backdrop;
    void setBackdrop(const QImage &picture)
    {
        Backdrop = picture;
        update();
    }
    // A press: false only for an information icon of the notes or table
    // window while the network is down; every other press is taken.
    bool Event_MouseDown(int x, int y);
};
