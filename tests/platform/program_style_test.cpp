// The program's style fills the Fusion style's tab-panel frames and
// main-window toolbar edges itself: every pixel must be the one Fusion
// draws, on any background, in any palette.

#include "platform/ui/ProgramStyle.h"

#include <QMainWindow>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QToolBar>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The style lives only to the end of the statement; the palette is returned by value and outlasts
// it.
QPalette fusionPalette()
{
    return std::unique_ptr<QStyle>(QStyleFactory::create(QStringLiteral("fusion")))->standardPalette();
}

// Sets the two colours for the active, inactive and disabled groups alike; the other roles keep
// Fusion's values.
QPalette tinted(const QColor &window, const QColor &button)
{
    QPalette p = fusionPalette();
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::Button, button);
    return p;
}

// Fusion's own colours, a dark set and a light set whose window and button differ clearly, so an
// edge shade taken from the wrong role shows.
std::vector<QPalette> palettes()
{
    return {fusionPalette(),
            tinted(QColor(0x35, 0x35, 0x35), QColor(0x20, 0x20, 0x28)),
            tinted(QColor(0xE0, 0xF0, 0xD0), QColor(0xFF, 0xC0, 0x80))};
}

// What draw paints over a background of the given colour, in an image
// with room around the element, the painter moved by offset.
QImage painted(const QColor &background, const QPoint &offset,
               const std::function<void(QPainter *)> &draw)
{
    // The largest element, 778 by 384 moved by (7, 9), ends at 785 by 393. The rest stays
    // background, so a pixel painted outside the element also makes the images differ.
    QImage image(900, 520, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter p(&image);
    p.translate(offset);
    draw(&p);
    return image;
}

// Two separate Fusion styles: one draws the expected picture, the other is the base that the
// program's style is built on.
struct Styles {
    std::unique_ptr<QStyle> fusion{QStyleFactory::create(QStringLiteral("fusion"))};
    plat::ProgramStyle ours{QStyleFactory::create(QStringLiteral("fusion"))};
};

TEST(ProgramStyleTest, TabPanelFramesArePaintedPixelForPixelAsFusionPaintsThem)
{
    Styles styles;
    // The smallest frames, 2 by 2 and 4 by 4, leave little or no room between opposite edges, so
    // lines and corners meet or overlap. The rectangles that do not start at (0, 0) catch an edge
    // placed without the rectangle's own origin.
    const QRect sizes[] = {{0, 0, 778, 384}, {3, 5, 120, 40}, {0, 0, 2, 2}, {0, 0, 4, 4}, {0, 0, 8, 8}, {1, 1, 9, 97}, {10, 10, 60, 200}};
    const QTabBar::Shape shapes[] = {QTabBar::RoundedNorth, QTabBar::RoundedSouth,
                                     QTabBar::RoundedWest, QTabBar::TriangularNorth};
    // 3 palettes, 7 rectangles, 4 shapes and 3 backgrounds make 252 comparisons. The fully
    // transparent background also shows a wrong alpha, which an opaque one would hide.
    for (const QPalette &palette : palettes()) {
        for (const QRect &rect : sizes) {
            for (QTabBar::Shape shape : shapes) {
                for (const QColor &background : {QColor(Qt::white), QColor(0, 0, 0, 0), QColor(0x80, 0x20, 0x40)}) {
                    QStyleOptionTabWidgetFrame option;
                    option.rect = rect;
                    option.palette = palette;
                    option.shape = shape;
                    option.state = QStyle::State_Enabled;
                    // Both styles get the same option and a fresh image, so the style is the one
                    // thing that can make the results differ.
                    const auto draw = [&](const QStyle &style) {
                        return painted(background, QPoint(7, 9), [&](QPainter *p) {
                            style.drawPrimitive(QStyle::PE_FrameTabWidget, &option, p);
                        });
                    };
                    EXPECT_EQ(draw(styles.ours), draw(*styles.fusion))
                        << "rect " << rect.width() << "x" << rect.height() << " shape " << shape
                        << " window " << palette.window().color().name().toStdString();
                }
            }
        }
    }
}

TEST(ProgramStyleTest, MainWindowToolbarEdgesArePaintedPixelForPixelAsFusionPaintsThem)
{
    Styles styles;
    QMainWindow window;
    // The window is the bar's parent and deletes it. The loose bar has no parent and lives on the
    // stack.
    auto *bar = new QToolBar(&window);
    window.addToolBar(Qt::TopToolBarArea, bar);
    QToolBar loose; // not a main window's: Fusion draws nothing
    const QStyleOptionToolBar::ToolBarPosition lines[] = {
        QStyleOptionToolBar::Beginning, QStyleOptionToolBar::Middle, QStyleOptionToolBar::End,
        QStyleOptionToolBar::OnlyOne};
    const Qt::ToolBarArea areas[] = {Qt::TopToolBarArea, Qt::BottomToolBarArea};
    // 3 palettes, 4 positions, 2 areas and 2 toolbars make 48 comparisons.
    for (const QPalette &palette : palettes()) {
        for (QStyleOptionToolBar::ToolBarPosition line : lines) {
            for (Qt::ToolBarArea area : areas) {
                for (QWidget *widget : {static_cast<QWidget *>(bar), static_cast<QWidget *>(&loose)}) {
                    QStyleOptionToolBar option;
                    // The size comes from the option and not from the widget, so neither the
                    // window nor a bar has to be shown or laid out.
                    option.rect = QRect(0, 0, 780, 38);
                    option.palette = palette;
                    option.state = QStyle::State_Enabled | QStyle::State_Horizontal;
                    option.toolBarArea = area;
                    option.positionOfLine = line;
                    // The widget is passed on because the style needs it to tell a main window's
                    // toolbar from a loose one.
                    const auto draw = [&](const QStyle &style) {
                        return painted(QColor(0x10, 0x90, 0x30), QPoint(4, 3), [&](QPainter *p) {
                            style.drawControl(QStyle::CE_ToolBar, &option, p, widget);
                        });
                    };
                    EXPECT_EQ(draw(styles.ours), draw(*styles.fusion))
                        << "line " << line << " area " << area << (widget == bar ? "" : " loose");
                }
            }
        }
    }
}

TEST(ProgramStyleTest, ScaledAndSmoothedPaintersAreLeftToTheBaseStyle)
{
    Styles styles;
    QStyleOptionTabWidgetFrame option;
    option.rect = QRect(0, 0, 300, 200);
    option.palette = styles.fusion->standardPalette();
    // In each of these cases an edge may not fall on whole pixels or may be smoothed: at a scale
    // of 1.5 a line one pixel wide covers one and a half. Filling whole pixels would then not
    // match Fusion's drawing.
    for (const auto &setUp : std::vector<std::function<void(QPainter *)>>{
             [](QPainter *p) { p->scale(1.5, 1.5); },
             [](QPainter *p) { p->setRenderHint(QPainter::Antialiasing); },
             [](QPainter *p) { p->translate(0.5, 0.25); }}) {
        const auto draw = [&](const QStyle &style) {
            return painted(Qt::white, QPoint(), [&](QPainter *p) {
                // Runs after the offset, which is zero here, so the painter's state is exactly
                // what the case sets.
                setUp(p);
                style.drawPrimitive(QStyle::PE_FrameTabWidget, &option, p);
            });
        };
        EXPECT_EQ(draw(styles.ours), draw(*styles.fusion));
    }
}

} // namespace
