// The layout checker finds a text a control draws past its own edges, where
// the window shows none of it, whatever clip the painter has: none, or one
// larger than the control.

#include "platform/ui/Graphics.h"
#include "support/LayoutCheck.h"

#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

#include <optional>

namespace {

// A control that paints its own text, as the charts' canvases do, with or
// without a clip of its own.
class Painted : public QWidget {
public:
    using QWidget::QWidget;
    int textX = 0;
    std::optional<QRect> clip;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (clip)
            p.setClipRect(*clip);
        p.setFont(plat::ProgramFont(12));
        p.drawText(textX, 16, QStringLiteral("May"));
    }
};

TEST(LayoutCheckEdge, FindsATextDrawnPastTheControlsEdgeWithoutOrInALargerClip)
{
    QWidget window;
    window.resize(200, 100);
    auto *axis = new Painted(&window);
    axis->setObjectName(QStringLiteral("axis"));
    axis->setGeometry(10, 10, 100, 24);
    const std::optional<QRect> clips[] = {std::nullopt, QRect(-50, -50, 300, 200)};
    for (const std::optional<QRect> &clip : clips) {
        SCOPED_TRACE(clip ? "a clip larger than the control" : "no clip");
        axis->clip = clip;
        axis->textX = 85;
        const QString faults = testsupport::describe(testsupport::layoutFaults(&window));
        EXPECT_TRUE(faults.contains(QStringLiteral("axis: cuts \"May\": its ink"))
                    && faults.contains(QStringLiteral("past its 100 x 24 rectangle")))
            << qPrintable(faults);
        // Moved in, it fits.
        axis->textX = 60;
        EXPECT_TRUE(testsupport::layoutFaults(&window).empty())
            << qPrintable(testsupport::describe(testsupport::layoutFaults(&window)));
    }
}

} // namespace
