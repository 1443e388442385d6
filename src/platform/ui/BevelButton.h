#pragma once
// A push button with a rounded bevel, its picture at the top and its caption
// centred below it. The picture is drawn whole: at its own size where the
// button has room, otherwise scaled down, keeping its proportions, into the
// space above the caption. The caption takes the text size asked for, or
// the largest smaller one at which it fits the button's width.

#include <QRect>
#include <QToolButton>

namespace plat {

class BevelButton : public QToolButton {
    Q_OBJECT
public:
    explicit BevelButton(QWidget *parent = nullptr);

    // The picture, drawn whole above the caption.
    void setPicture(const QIcon &picture);

    // The caption's size in pixels as asked for; the font shown may be
    // smaller where the caption would not fit.
    void setTextSize(int pixels);
    int textSize() const { return m_textSize; }

    // Where the picture and the caption are drawn, in the button's
    // coordinates.
    QRect pictureRect() const;
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    QRect inner() const;
    // The caption's font, then the picture's size in the room left above.
    void fit();
    int m_textSize = 12;
};

} // namespace plat
