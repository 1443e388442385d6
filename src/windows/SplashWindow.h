#pragma once
// The splash window, which is also the about box: a borderless window in the
// outline of its artwork, with the version, a description, the maker's web
// and e-mail links and a group of credits. Any key or a click on its
// background closes it; Return and Enter first open the help. Created and
// shown on first use; closing destroys it.

#include "platform/ui/SingleWindow.h"
#include "platform/ui/StaticText.h"

#include <QImage>
#include <QUrl>
#include <QWidget>
#include <array>
#include <functional>

class QGroupBox;
class QLabel;

// A label of the splash window that reports the mouse to the window with its
// index in the window's array stA.
class SplashLabel : public plat::StaticText {
    Q_OBJECT
public:
    SplashLabel(int index, QWidget *parent);
    int index() const { return m_index; }

signals:
    void MouseEnter(int index);
    void MouseExit(int index);
    void MouseDown(int index);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int m_index;
};

class SplashWindow : public QWidget, public plat::SingleWindow<SplashWindow, plat::WhenMade::Shown> {
    Q_OBJECT
    friend class plat::SingleWindow<SplashWindow, plat::WhenMade::Shown>;

public:
    // instance() creates and shows the window on first use.
    // Closes the window when it exists (without creating it).
    static void closeIfOpen();

    QGroupBox *GroupBox1 = nullptr;
    std::array<QLabel *, 5> abtC{};
    std::array<SplashLabel *, 5> stA{};

    // The artwork cut out by its mask; null until the open event built it.
    QImage cgimage;

    // Label handlers, by the label's index.
    void stA_MouseEnter(int index);
    void stA_MouseExit(int index);
    bool stA_MouseDown(int index);
    bool Event_KeyDown(int key);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SplashWindow();
    void CreateControls();
    void Event_Open();
};
