#pragma once
// The shared menu bar across the top of a window whose controls are placed
// at absolute positions: the bar lies above a content area that holds the
// controls, so the designed sizes and places are the content area's and the
// window is taller than the design by the bar's height.

#include <QSize>

class QMenuBar;
class QWidget;

class MenuBand {
public:
    // Makes the bar (with the shared menus) and the content area in `window`.
    explicit MenuBand(QWidget *window);

    QMenuBar *bar() const { return m_bar; }
    QWidget *content() const { return m_content; }
    int barHeight() const { return m_barHeight; }
    QSize contentSize() const;

    // The window sized, or limited, so that its content area has this size.
    void resizeContent(int width, int height);
    void setContentMinimumSize(int width, int height);
    void setContentMaximumSize(int width, int height);
    void setContentMinimumHeight(int height);

    // The bar across the window's top and the content area below it; the
    // window's resize handler calls this before placing the controls.
    void fit();

private:
    QWidget *m_window;
    QMenuBar *m_bar;
    QWidget *m_content;
    int m_barHeight;
};
