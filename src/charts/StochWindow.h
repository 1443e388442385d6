#pragma once
// The stochastic window: a small fixed dialog over the chart that asked for
// it, whose canvas named "stochastic" reads the downloaded history at its
// first paint and draws the fast, slow or full stochastic chosen by three
// radio buttons or the arrow keys. It is recorded in no list; several may
// be open at once, one per request. It closes with Esc or its button.

#include <QDialog>

#include <array>

class QButtonGroup;
class QLabel;
class QRadioButton;
class QToolButton;
class stockCanvasClass;

class StochWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 410;
    static constexpr int kHeight = 290;

    // Shows itself at once over the parent (the chart window).
    explicit StochWindow(QWidget *parent);
    ~StochWindow() override;

    // ---- Controls, in the order of creation ----
    stockCanvasClass *stochastic = nullptr;
    std::array<QRadioButton *, 3> cbStoch{};
    std::array<QLabel *, 5> stochLegend{};
    QToolButton *stochBevel = nullptr;

    void cbStoch_Action(int index);
    void stochBevel_Action();
    // Esc closes; the arrows pick the view above or below, wrapping. Every
    // key is reported as not handled.
    bool Event_KeyDown(int key);
    void Event_Deactivate();

    // Whether no view has been chosen since the window opened.
    bool isOpened() const { return opened; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void _CreateControls0();
    void fitChoices();
    void cbStoch_Open(int index);
    void stochLegend_Open(int index);
    int selectedView() const;
    void selectView(int index);

    QButtonGroup *m_group = nullptr;
    bool opened = true;
};
