#pragma once
// The spinning wheel shown while a fetch runs. It turns only while visible.

#include <QTimer>
#include <QWidget>

namespace plat {

class ProgressWheel : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWheel(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer m_spin;
    int m_step = 0;
};

} // namespace plat
