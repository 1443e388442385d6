#pragma once
// The icon canvas of the editor's company-name search (cvInfoMain). Until
// the equity list's icon canvas comes, it only draws its backdrop.

#include "platform/ui/Canvas.h"

#include <QImage>

class cvInfo : public plat::Canvas {
    Q_OBJECT
public:
    explicit cvInfo(QWidget *parent = nullptr);
    // The picture drawn; the information icon while none is set.
    QImage Backdrop;
    void setBackdrop(const QImage &picture)
    {
        Backdrop = picture;
        update();
    }
};
