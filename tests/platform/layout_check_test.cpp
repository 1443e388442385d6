// The layout checker the window tests use: it must find a text its control
// cuts, two controls drawn over each other and a bar that hides items behind
// its overflow button, and stay quiet where everything fits.

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StaticText.h"
#include "support/LayoutCheck.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QMenu>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using testsupport::describe;
using testsupport::layoutFaults;

namespace {

QString faultsOf(QWidget *window, const std::vector<testsupport::StackedPair> &stacked = {})
{
    return describe(layoutFaults(window, stacked));
}

// A named button at its place in parent.
QPushButton *button(QWidget *parent, const char *name, const char *caption, const QRect &place)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    return b;
}

} // namespace

TEST(LayoutCheck, TestsMeasureTheProgramsOneFamily)
{
    // The checks are only worth what the font is: the tests must draw in
    // the family the set-up installs, not a fallback.
    EXPECT_EQ(QFontInfo(plat::ProgramFont(12)).family(), QStringLiteral("DejaVu Sans"));
}

TEST(LayoutCheck, FindsATextItsLabelCuts)
{
    QWidget window;
    window.resize(300, 200);
    auto *cut = new plat::StaticText(QStringLiteral("Country of origin"), &window);
    cut->setObjectName(QStringLiteral("cut"));
    cut->setGeometry(10, 10, 40, 16);
    auto *fits = new plat::StaticText(QStringLiteral("Country"), &window);
    fits->setObjectName(QStringLiteral("fits"));
    fits->setGeometry(QRect(QPoint(10, 40), fits->sizeHint()));
    // A plain label: the program's own texts take a smaller size where they
    // would not fit, which would hide what is checked here.
    auto *wrapped = new QLabel(QStringLiteral("one two three four five six seven eight"), &window);
    wrapped->setObjectName(QStringLiteral("wrapped"));
    wrapped->setWordWrap(true);
    wrapped->setGeometry(10, 70, 60, 30);

    const QString faults = faultsOf(&window);
    EXPECT_TRUE(faults.contains(QStringLiteral("cut \"Country of origin\": its text needs"))) << qPrintable(faults);
    EXPECT_TRUE(faults.contains(QStringLiteral("wrapped"))) << qPrintable(faults);
    EXPECT_FALSE(faults.contains(QStringLiteral("fits"))) << qPrintable(faults);

    wrapped->resize(60, wrapped->heightForWidth(60));
    EXPECT_FALSE(faultsOf(&window).contains(QStringLiteral("wrapped")));
}

TEST(LayoutCheck, MeasuresButtonsInsideTheStylesFrame)
{
    QWidget window;
    window.resize(300, 200);
    auto *button = new QPushButton(QStringLiteral("Restore && Remove"), &window);
    button->setObjectName(QStringLiteral("button"));
    // As wide as its bare caption: the frame leaves too little room.
    button->setGeometry(10, 10, QFontMetrics(button->font()).horizontalAdvance(QStringLiteral("Restore & Remove")), 24);
    auto *box = new QCheckBox(QStringLiteral("Show help tags"), &window);
    box->setObjectName(QStringLiteral("box"));
    box->setGeometry(QRect(QPoint(10, 50), box->sizeHint()));

    QString faults = faultsOf(&window);
    EXPECT_TRUE(faults.contains(QStringLiteral("button \"Restore && Remove\": its caption needs"))) << qPrintable(faults);
    EXPECT_FALSE(faults.contains(QStringLiteral("box"))) << qPrintable(faults);

    box->resize(box->width() - 8, box->height());
    button->resize(button->sizeHint());
    faults = faultsOf(&window);
    EXPECT_TRUE(faults.contains(QStringLiteral("box \"Show help tags\": its caption needs"))) << qPrintable(faults);
    EXPECT_FALSE(faults.contains(QStringLiteral("button"))) << qPrintable(faults);
}

TEST(LayoutCheck, FindsOverlapsUnlessStacked)
{
    QWidget window;
    window.resize(300, 200);
    QPushButton *a = button(&window, "a", "A", {10, 10, 60, 30});
    QPushButton *b = button(&window, "b", "B", {60, 10, 60, 30});
    // A frame holding a control whole is no overlap; a child never overlaps
    // its holder.
    auto *frame = new QWidget(&window);
    frame->setGeometry(0, 60, 200, 100);
    auto *inFrame = new QPushButton(QStringLiteral("C"), &window);
    inFrame->setGeometry(20, 80, 60, 30);
    auto *child = new QPushButton(QStringLiteral("D"), frame);
    child->setGeometry(100, 20, 60, 30);

    const auto faults = layoutFaults(&window);
    ASSERT_EQ(faults.size(), 1u) << qPrintable(describe(faults));
    EXPECT_EQ(faults[0].widget, QStringLiteral("a \"A\""));
    EXPECT_EQ(faults[0].what, QStringLiteral("overlaps b \"B\" by 10 x 30"));

    EXPECT_TRUE(layoutFaults(&window, {{a, b, QStringLiteral("b stands on a's right end")}}).empty());
    b->hide();
    EXPECT_TRUE(layoutFaults(&window).empty());
}

TEST(LayoutCheck, FindsAControlItsHolderCuts)
{
    QWidget window;
    window.resize(300, 200);
    auto *panel = new QWidget(&window);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setGeometry(0, 0, 100, 40);
    auto *button = new QPushButton(QStringLiteral("Close"), panel);
    button->setObjectName(QStringLiteral("close"));
    button->setGeometry(10, 20, 80, 30);

    EXPECT_TRUE(faultsOf(&window).contains(QStringLiteral("close \"Close\": at 10, 20 size 80 x 30 is cut by panel")));
    button->move(10, 5);
    EXPECT_TRUE(layoutFaults(&window).empty()) << qPrintable(faultsOf(&window));
}

TEST(LayoutCheck, FindsBarsThatHideItemsBehindTheirOverflowButton)
{
    QMainWindow window;
    auto *bar = window.addToolBar(QStringLiteral("tools"));
    bar->setObjectName(QStringLiteral("tools"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *menus = window.menuBar();
    menus->setObjectName(QStringLiteral("menus"));
    for (const char *name : {"Database", "Edit", "Quotes", "History", "Charts", "Tables", "Archives", "Window"}) {
        bar->addAction(QString::fromLatin1(name));
        menus->addMenu(QString::fromLatin1(name));
    }
    window.setCentralWidget(new QWidget);

    window.resize(900, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(layoutFaults(&window).empty()) << qPrintable(faultsOf(&window));

    window.resize(200, 200);
    QCoreApplication::processEvents();
    const QString faults = faultsOf(&window);
    EXPECT_TRUE(faults.contains(QStringLiteral("tools: shows its overflow button qt_toolbar_ext_button"))) << qPrintable(faults);
    EXPECT_TRUE(faults.contains(QStringLiteral("menus: shows its overflow button qt_menubar_ext_button"))) << qPrintable(faults);
}

TEST(LayoutCheck, FindsWhatACanvasDrawsPastItsEdge)
{
    QWidget window;
    window.resize(300, 200);
    auto *canvas = new plat::Canvas(&window);
    canvas->setObjectName(QStringLiteral("caption"));
    canvas->setGeometry(10, 10, 60, 20);
    QString caption = QStringLiteral("Tables & Graphs");
    canvas->Paint = [&caption](plat::Graphics &g) { g.DrawString(caption, 0, 14); };

    const QString faults = faultsOf(&window);
    EXPECT_TRUE(faults.contains(QStringLiteral("caption: draws past its 60 x 20 rectangle: left 0, top 0, right ")))
        << qPrintable(faults);
    caption = QStringLiteral("Tables");
    EXPECT_TRUE(layoutFaults(&window).empty()) << qPrintable(faultsOf(&window));
}

TEST(LayoutCheck, AGroupBoxCoversOnlyItsFrameAndTitle)
{
    QWidget window;
    window.resize(300, 200);
    auto *group = new QGroupBox(QStringLiteral("with thanks..."), &window);
    group->setObjectName(QStringLiteral("group"));
    group->setGeometry(10, 50, 280, 100);
    // A label whose last row is the group's top row, right of its title:
    // above the frame line, so nothing of either is covered.
    auto *above = new plat::StaticText(QStringLiteral("www"), &window);
    above->setObjectName(QStringLiteral("above"));
    above->setGeometry(200, 33, 60, 18);
    EXPECT_TRUE(layoutFaults(&window).empty()) << qPrintable(faultsOf(&window));
    // Over the title, or down over the frame line, it covers them.
    above->move(20, 40);
    EXPECT_TRUE(faultsOf(&window).contains(QStringLiteral("above \"www\": overlaps group"))
                || faultsOf(&window).contains(QStringLiteral("group \"with thanks...\": overlaps above")))
        << qPrintable(faultsOf(&window));
}

TEST(LayoutCheck, AStackedPairExemptsOnlyItsTwoControls)
{
    QWidget window;
    window.resize(300, 200);
    // A row over a panel: the row may lie on the panel, but what the row
    // holds must still keep clear of the panel's own controls.
    QPushButton *panel = button(&window, "panel", "Panel", {0, 0, 300, 100});
    auto *row = new QWidget(&window);
    row->setObjectName(QStringLiteral("row"));
    row->setGeometry(0, 60, 300, 60);
    QPushButton *wheel = button(row, "wheel", "W", {10, 5, 40, 30});
    QPushButton *beside = button(row, "beside", "B", {40, 5, 40, 30});

    const std::vector<testsupport::StackedPair> rowOnPanel = {{row, panel, QStringLiteral("the row lies on the panel")}};
    QString faults = faultsOf(&window, rowOnPanel);
    EXPECT_FALSE(faults.contains(QStringLiteral("row"))) << qPrintable(faults);
    EXPECT_TRUE(faults.contains(QStringLiteral("panel \"Panel\": overlaps wheel \"W\""))) << qPrintable(faults);
    EXPECT_TRUE(faults.contains(QStringLiteral("wheel \"W\": overlaps beside \"B\""))) << qPrintable(faults);

    // Each pair the design stacks, named: nothing is left.
    beside->move(60, 5);
    const std::vector<testsupport::StackedPair> all = {
        rowOnPanel[0], {wheel, panel, QStringLiteral("the wheel turns on the panel")},
        {beside, panel, QStringLiteral("the hint lies on the panel")}};
    EXPECT_TRUE(layoutFaults(&window, all).empty()) << qPrintable(faultsOf(&window, all));

    // A pair without its reason is no exemption.
    faults = faultsOf(&window, {{row, panel, QString()}});
    EXPECT_TRUE(faults.contains(QStringLiteral("row: is stacked with panel \"Panel\" without a reason")))
        << qPrintable(faults);
}

TEST(LayoutCheck, AFittedTextHasAFloorAndSmallTextsAreListed)
{
    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    window.setWindowTitle(QStringLiteral("Window"));
    window.resize(300, 200);
    // Fitting draws a long text smaller, but never below the program's
    // smallest size: in this place it fits at no size, and is cut.
    auto *fitted = new plat::StaticText(QStringLiteral("Market Closure Holidays for every exchange"), &window);
    fitted->setObjectName(QStringLiteral("fitted"));
    fitted->setTextSize(12);
    fitted->setGeometry(10, 10, 120, 16);
    auto *canvas = new plat::Canvas(&window);
    canvas->setObjectName(QStringLiteral("canvas"));
    canvas->setGeometry(10, 40, 200, 60);
    int size = 8;
    canvas->Paint = [&size](plat::Graphics &g) {
        g.setTextSize(size);
        g.DrawString(QStringLiteral("Canada"), 2, 20);
        g.setTextSize(12);
        g.DrawString(QStringLiteral("USA"), 2, 45);
    };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QString faults = faultsOf(&window);
    EXPECT_TRUE(faults.contains(QStringLiteral("fitted \"Market Closure Holidays for every exchange\": its text needs")))
        << qPrintable(faults);
    EXPECT_FALSE(faults.contains(QStringLiteral("px, below 8 px"))) << qPrintable(faults);
    // 8 px passes, and is listed with its window and control.
    EXPECT_FALSE(faults.contains(QStringLiteral("canvas"))) << qPrintable(faults);
    const QString small = describe(testsupport::smallTexts(&window));
    EXPECT_TRUE(small.contains(QStringLiteral("window \"Window\" / canvas: \"Canada\" at 8 px"))) << qPrintable(small);
    EXPECT_FALSE(small.contains(QStringLiteral("USA"))) << qPrintable(small);

    size = 7;
    faults = faultsOf(&window);
    EXPECT_TRUE(faults.contains(QStringLiteral("canvas: draws \"Canada\" at 7 px, below 8 px"))) << qPrintable(faults);

    // Room for the texts at readable sizes: nothing fails, nothing is listed.
    size = 9;
    fitted->setText(QStringLiteral("Holidays"));
    EXPECT_TRUE(layoutFaults(&window).empty()) << qPrintable(faultsOf(&window));
    EXPECT_TRUE(testsupport::smallTexts(&window).empty()) << qPrintable(describe(testsupport::smallTexts(&window)));
}

TEST(LayoutCheck, FindsATextItsClipCutsAndAPictureOverAText)
{
    QWidget window;
    window.resize(300, 200);
    auto *canvas = new plat::Canvas(&window);
    canvas->setObjectName(QStringLiteral("strip"));
    canvas->setGeometry(10, 10, 250, 40);
    // A cell that clips what it draws, as a list's heading clips each
    // column's title, and a flag before a name.
    int cell = 60, flagX = 44;
    QImage flag(12, 11, QImage::Format_ARGB32);
    flag.fill(Qt::red);
    canvas->Paint = [&](plat::Graphics &g) {
        g.setTextSize(12);
        g.painter().save();
        g.painter().setClipRect(0, 0, cell, 20);
        g.DrawString(QStringLiteral("18 May '06"), 2, 14);
        g.painter().restore();
        g.DrawPicture(flag, flagX, 24);
        g.DrawString(QStringLiteral("USA"), 50, 34);
    };

    QString faults = faultsOf(&window);
    EXPECT_TRUE(faults.contains(QStringLiteral("strip: cuts \"18 May '06\""))) << qPrintable(faults);
    EXPECT_TRUE(faults.contains(QStringLiteral("strip: draws a picture at (44.0, 24.0) 12.0 x 11.0 over \"USA\"")))
        << qPrintable(faults);

    cell = 100;
    flagX = 36;
    EXPECT_TRUE(layoutFaults(&window).empty()) << qPrintable(faultsOf(&window));
}

TEST(LayoutCheck, FindsATextACanvasDrawsOverAnother)
{
    QWidget window;
    window.resize(300, 200);
    auto *canvas = new plat::Canvas(&window);
    canvas->setObjectName(QStringLiteral("axis"));
    canvas->setGeometry(10, 10, 120, 150);
    // A turned axis title beside a column of price labels.
    int labelsAt = 10;
    canvas->Paint = [&labelsAt](plat::Graphics &g) {
        g.DrawTurnedString(QStringLiteral("American Dollars"), 12, 75, QString(), 12);
        g.setTextSize(10);
        g.DrawString(QStringLiteral("$1,351.08"), labelsAt, 70);
    };
    const QString faults = faultsOf(&window);
    EXPECT_TRUE(faults.contains(QStringLiteral("axis: draws \"American Dollars\""))
                && faults.contains(QStringLiteral("over \"$1,351.08\"")))
        << qPrintable(faults);
    labelsAt = 24;
    EXPECT_TRUE(layoutFaults(&window).empty()) << qPrintable(faultsOf(&window));
}

TEST(LayoutCheck, FindsAWindowTooNarrowForItsTitle)
{
    QWidget window(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setWindowTitle(QStringLiteral("Removing an Equity and its associated Records"));
    window.resize(351, 61);
    const QString faults = faultsOf(&window);
    EXPECT_TRUE(faults.contains(QStringLiteral("\"Removing an Equity and its associated Records\": its title needs")))
        << qPrintable(faults);
    window.resize(500, 61);
    EXPECT_TRUE(layoutFaults(&window).empty()) << qPrintable(faultsOf(&window));
    // Each title-bar button takes room of its own.
    window.setWindowFlags(Qt::Window);
    window.resize(480, 61);
    EXPECT_FALSE(layoutFaults(&window).empty());
}

TEST(LayoutCheck, ShownWindowsListsEveryWindowShownButNotChecked)
{
    testsupport::ShownWindows windows;
    QWidget checked;
    checked.setObjectName(QStringLiteral("checked"));
    checked.show();
    windows.checked(&checked);
    {
        QDialog forgotten;
        forgotten.setObjectName(QStringLiteral("forgotten"));
        forgotten.setWindowTitle(QStringLiteral("Forgotten"));
        forgotten.show();
    }
    // Pop-ups belong to the window that opens them.
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    menu.popup(QPoint(10, 10));
    QWidget child(&checked);
    child.show();
    EXPECT_EQ(windows.unchecked(), QStringList{QStringLiteral("QDialog forgotten \"Forgotten\"")});
    menu.close();
}
