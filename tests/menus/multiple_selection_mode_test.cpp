// Switching multiple selection on and off on the shown main window, by its
// key and by its menu item: the menus and the status line follow each
// switch at once, without a menu being opened or the tab changed.

#include "MultiSelectFixture.h"

#include "platform/ui/StaticText.h"
#include "support/PaintCounter.h"

#include <QTest>

namespace {

// The menus the mode leaves disabled, Database alone staying.
const QList<QAction *> lockedMenus()
{
    return {menus::recordMenu(), menus::notesMenu(), menus::tablesMenu(),  menus::graphsMenu(),
            menus::infoMenu(),   menus::indicesMenu(), menus::currencyMenu(), menus::archiveMenu(),
            menus::SettingsMenu()};
}

class MultipleSelectionModeTest : public MultiSelectTest {
protected:
    enum class Way { Key, Item };

    void SetUp() override
    {
        MultiSelectTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QCoreApplication::processEvents();
    }
    void switchMode(Way way)
    {
        if (way == Way::Key) {
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
            QTest::keyClick(target, Qt::Key_M, Qt::ControlModifier);
        } else {
            menus::mrsM(0)->trigger();
        }
    }
    static std::string enabledMenus()
    {
        QStringList out;
        for (QAction *menu : lockedMenus())
            out << menu->text() + (menu->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off"));
        return out.join(QStringLiteral(", ")).toStdString();
    }
    static std::string allMenus(bool on)
    {
        QStringList out;
        for (QAction *menu : lockedMenus())
            out << menu->text() + (on ? QStringLiteral(" on") : QStringLiteral(" off"));
        return out.join(QStringLiteral(", ")).toStdString();
    }
};

TEST_F(MultipleSelectionModeTest, TheMenusAndTheStatusFollowEachSwitchAtOnce)
{
    const struct {
        Way on, off;
        const char *name;
    } cases[] = {
        {Way::Key, Way::Key, "Ctrl+M, Ctrl+M"},
        {Way::Item, Way::Item, "the item, the item"},
        {Way::Key, Way::Item, "Ctrl+M, the item"},
        {Way::Item, Way::Key, "the item, Ctrl+M"},
    };
    QWidget *row = w->dt1->parentWidget();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(globalStuff::bulkRemove);
        switchMode(c.on);
        ASSERT_TRUE(globalStuff::bulkRemove);
        EXPECT_EQ(menus::mrsM(0)->text(), QStringLiteral("Cancel Multiple Selection"));
        EXPECT_EQ(enabledMenus(), allMenus(false));
        EXPECT_TRUE(w->dt1->isVisible());
        EXPECT_EQ(w->dt1->text(), App::cr + QStringLiteral("Multiple Selection ON"));
        QCoreApplication::processEvents();

        testsupport::PaintCounter paints(row);
        switchMode(c.off);
        ASSERT_FALSE(globalStuff::bulkRemove);
        EXPECT_EQ(menus::mrsM(0)->text(), QStringLiteral("Set Multiple Selection On"));
        EXPECT_EQ(enabledMenus(), allMenus(true));
        EXPECT_FALSE(w->dt1->isVisible());
        EXPECT_TRUE(w->dt1->text().isEmpty());
        // Where the status stood, the row it stood on paints again.
        EXPECT_TRUE(paints.waitForPaintOver(w->dt1->geometry())) << "the status line was not repainted";
    }
}

} // namespace
