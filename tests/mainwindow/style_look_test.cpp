// The program's style, made the application's, changes how the main
// window's toolbar edges are drawn, not what they or anything else look
// like (palette, fonts, sizes): the whole window is the same image under it
// as under the desktop's plain style. (The tab panel has a style of its own
// over the program's; its frame is compared with Fusion's apart.)

#include "MainWindowFixture.h"

#include "platform/ui/ProgramStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTabWidget>
#include <QToolBar>

namespace {

struct StyleLookTest : MainWindowTest {
    QString plain = QApplication::style()->name();

    void TearDown() override
    {
        MainWindowTest::TearDown();
        QApplication::setStyle(QStyleFactory::create(plain));
    }
    QImage window()
    {
        mainWindow::destroyInstance();
        w = mainWindow::instance();
        w->show();
        dismissSampleOffer();
        QApplication::processEvents();
        return w->grab().toImage();
    }
};

TEST_F(StyleLookTest, TheMainWindowLooksTheSameUnderTheProgramsStyle)
{
    QApplication::setStyle(QStyleFactory::create(plain));
    const QImage desktops = window();
    QApplication::setStyle(new plat::ProgramStyle);
    const QImage ours = window();
    // The elements drawn anew are on show.
    ASSERT_TRUE(w->findChild<QTabWidget *>() && w->findChild<QToolBar *>());
    ASSERT_EQ(ours.size(), desktops.size());
    EXPECT_TRUE(ours == desktops);
}

} // namespace
