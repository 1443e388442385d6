#pragma once
// A pair of small up and down arrows, one above the other: a press on the
// upper half is Up, on the lower half Down. Takes the keyboard focus.

#include <QWidget>
#include <functional>

namespace plat {

class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget *parent = nullptr);

    std::function<void()> Up;
    std::function<void()> Down;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace plat
