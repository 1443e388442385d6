#pragma once
// The tab strip in a stand-in table window's tp: a window that answers the
// strip's questions (its screen, the day list) and records the refills.
// Expected positions come from the strip's own geometry and from widths
// measured here with the program's one font family.

#include "TabMeasure.h"
#include "support/MenuPick.h"
#include "controls/TabPanelContainer.h"
#include "controls/TableHost.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/Screens.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

class TableWindowStandIn : public QWidget, public TableHost {
public:
    struct Fill {
        QString id, year;
        int market;
    };

    TableWindowStandIn()
    {
        tp = new TabPanelContainer(this);
        tp->setObjectName(QStringLiteral("tp"));
        list = new plat::Listbox(this);
        list->setObjectName(QStringLiteral("alb"));
        list->setGeometry(0, 300, 10, 10);
    }
    int hostScreen() const override { return pfocus; }
    void FillBoxETP(const QString &id, const QString &year, int market) override
    {
        fills.push_back({id, year, market});
        list->DeleteAllRows();
        for (int row = 0; row < 5; ++row)
            list->AddRow(QStringLiteral("day %1").arg(row));
        list->setListIndex(0);
    }
    plat::Listbox *alb() override { return list; }

    TabPanelContainer *tp;
    plat::Listbox *list;
    int pfocus = 0;
    std::vector<Fill> fills;
};

class TabStripTest : public ::testing::Test {
protected:
    static constexpr int kLargeScreen = 0;
    static constexpr int kSmallScreen = 1;

    void SetUp() override
    {
        plat::SetTestScreens({QRect(0, 0, 1600, 1000), QRect(1600, 0, 1024, 768)}, {});
        window = openWindow();
    }
    // A shown stand-in window whose strip's panel is 500 wide.
    static std::unique_ptr<TableWindowStandIn> openWindow()
    {
        auto opened = std::make_unique<TableWindowStandIn>();
        opened->resize(500, 400);
        opened->tp->setGeometry(0, 0, 500, 300);
        opened->show();
        QCoreApplication::processEvents();
        return opened;
    }
    void TearDown() override
    {
        window.reset();
        plat::ClearTestScreens();
    }

    TabHeader &strip() { return *window->tp->Header; }
    TabPanelContainer &tp() { return *window->tp; }

    void setPanelWidth(int width) { window->tp->setGeometry(0, 0, width, 300); }

    // A table tab as the table opener adds it.
    void addTab(const QString &label, const QString &id = {}, bool hook = false, int hookChoice = 1)
    {
        addTabTo(tp(), label, id, hook, hookChoice);
    }
    static void addTabTo(TabPanelContainer &panel, const QString &label, const QString &id = {}, bool hook = false,
        int hookChoice = 1)
    {
        panel.addHdrTab(label, id, label + QStringLiteral(" content"), QStringLiteral("Helvetica"), false,
            false, false, hook, hookChoice, QColor(QRgb(0xFFF72A)), QColor(QRgb(0x000000)));
    }
    void addTabs(const QStringList &labels)
    {
        for (const QString &label : labels)
            addTab(label);
    }

    // The width a tab of this label has, measured as the strip measures.
    static int tabWidth(const QString &label, int size = 12, bool close = true, bool hook = false)
    {
        Tab tab(label, {}, {});
        tab.labelFont = QStringLiteral("Helvetica");
        tab.labelSize = size;
        tab.labelClose = close;
        tab.labelHook = hook;
        return tabmeasure::minWidth(tab);
    }
    static int stringWidth(const QString &text, int size = 12, bool bold = false)
    {
        return tabmeasure::textWidth(text, size, bold);
    }

    // Left edge of the shown tab at index i, in the strip's coordinates.
    int tabLeft(int i)
    {
        int x = strip().arrowTabs() ? strip().arrowWidth() : 0;
        for (int k = strip().hdrLeftTab; k < i; ++k)
            x += strip().tabList.at(k)->labelMinWidth;
        return x;
    }
    QStringList labels()
    {
        QStringList out;
        for (const auto &tab : strip().tabList)
            out << tab->label;
        return out;
    }

    void click(int x, int y, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
        Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(&strip(), button, modifiers, QPoint(x, y));
    }
    void hover(int x, int y)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), strip().mapToGlobal(QPointF(x, y)), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&strip(), &move);
    }
    QImage grabStrip() { return strip().grab().toImage(); }

    std::unique_ptr<TableWindowStandIn> window;
};
