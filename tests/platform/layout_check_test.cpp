// The layout checker the window tests use: it must find a text its control
// cuts, two controls drawn over each other and a bar that hides items behind
// its overflow button, and stay quiet where everything fits.

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StaticText.h"
#include "support/LayoutCheck.h"

#include <QCheckBox>
#include <QCoreApplication>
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

QString faultsOf(QWidget *window, const QList<QWidget *> &stacked = {})
{
    return describe(layoutFaults(window, stacked));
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
    auto *a = new QPushButton(QStringLiteral("A"), &window);
    a->setObjectName(QStringLiteral("a"));
    a->setGeometry(10, 10, 60, 30);
    auto *b = new QPushButton(QStringLiteral("B"), &window);
    b->setObjectName(QStringLiteral("b"));
    b->setGeometry(60, 10, 60, 30);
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

    EXPECT_TRUE(layoutFaults(&window, {b}).empty());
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
