#pragma once
// A canvas control: its owner draws it and answers its mouse through hooks.
// Paint gets the graphics of the whole canvas; positions are relative to it.

#include "platform/ui/Access.h"
#include "platform/ui/Graphics.h"

#include <QWidget>
#include <functional>
#include <vector>

namespace plat {

class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget *parent = nullptr);

    std::function<void(Graphics &)> Paint;
    // True: the press is handled (the canvas then follows the mouse).
    std::function<bool(int x, int y)> MouseDown;
    std::function<void(int x, int y)> MouseMove;
    // The painted parts that act as controls, as they stand now, for
    // assistive technology; pressing one presses the canvas at its centre.
    // Without it a canvas that takes presses reads as one button.
    std::function<std::vector<AccessPart>()> AccessParts;
    // During MouseDown: the keys held with the press (a Ctrl-click asks for
    // a control's second action, such as the calendar's step of a year).
    Qt::KeyboardModifiers PressModifiers() const { return m_pressModifiers; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    Qt::KeyboardModifiers m_pressModifiers;
};

} // namespace plat
