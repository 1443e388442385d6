// A menu's separators as a person sees them: a line between the items and
// no text, in the menus of a shown window opened from its bar.

#include "MenuFixture.h"

#include "support/DrawnTexts.h"

#include <QMenuBar>
#include <QTest>

namespace {

class SeparatorsTest : public MenuTest {
protected:
    // The menu under `title` opened from the main window's bar by a click.
    QMenu *openFromBar(QAction *title)
    {
        auto *bar = w->findChild<QMenuBar *>();
        EXPECT_NE(bar, nullptr);
        if (!bar)
            return nullptr;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        EXPECT_EQ(QApplication::activePopupWidget(), title->menu());
        return title->menu();
    }
};

TEST_F(SeparatorsTest, ASeparatorHasNoTextAndDrawsNone)
{
    // The Records menu shows four in every state of the main window.
    {
        QMenu *menu = openFromBar(menus::recordMenu());
        ASSERT_NE(menu, nullptr);
        const testsupport::Drawing drawing = testsupport::drawingOf(menu);
        int separators = 0;
        for (QAction *a : menu->actions()) {
            if (!a->isSeparator() || !a->isVisible())
                continue;
            ++separators;
            EXPECT_EQ(a->text(), QString()) << "separator " << separators;
            const QRect line = menu->actionGeometry(a);
            for (const testsupport::DrawnText &t : drawing.texts)
                EXPECT_FALSE(line.intersects(t.box.toAlignedRect()))
                    << "separator " << separators << " draws \"" << t.text.toStdString() << "\"";
        }
        EXPECT_EQ(separators, 4);
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_FALSE(menu->isVisible());
    }
}

} // namespace
