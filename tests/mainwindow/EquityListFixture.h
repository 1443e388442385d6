#pragma once
// The main window on its portfolio tab over a temporary main database: a
// large test screen (or a compact one), the network up through the
// reachability switch, solid test pictures in the icon globals, equities
// written to table Equity, and helpers that read the painted list back and
// press or type at positions computed from the list's geometry.

#include "MainWindowFixture.h"
#include "app/Reachability.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/SupportRoutines.h"
#include "menus/TBmain.h"
#include "mainwindow/mainWindow.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/Screens.h"
#include "store/MyDB.h"
#include "store/databases.h"
#include "store/globalStuff.h"
#include "store/journal.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

class EquityListTest : public MainWindowTest {
protected:
    static constexpr int kHeading = plat::Listbox::kHeadingHeight;
    static constexpr int kRow = 20;

    plat::Listbox *lb = nullptr;

    // Solid test pictures: each icon a colour of its own, so a shot tells
    // which was drawn where.
    static inline const QColor kMaple0{200, 0, 0}, kMaple1{255, 150, 150};
    static inline const QColor kStars0{0, 0, 200}, kStars1{150, 150, 255};
    static inline const QColor kAus0{0, 160, 0}, kAus1{150, 255, 150};
    static inline const QColor kBrit0{160, 0, 160}, kBrit1{255, 150, 255};
    static inline const QColor kNote{230, 200, 0}, kPage{0, 200, 200};
    static inline const QColor kInfo0{0, 90, 255}, kInfo1{255, 120, 0}, kGraph{120, 60, 0};

    static QImage solid(const QColor &c, int w = 12, int h = 11)
    {
        QImage img(w, h, QImage::Format_ARGB32);
        img.fill(c);
        return img;
    }

    void SetUp() override
    {
        MainWindowTest::SetUp();
        Reachability::setTestNetworkUp(true);
        useScreen(false);
        globalStuff::InDbName = globalStuff::kMainDbName;
        globalStuff::OpenOrCreate();
        ASSERT_TRUE(globalStuff::mDb);
        globalStuff::FlagsOn = true;
        w = mainWindow::instance();
        w->show();
        lb = w->equityLB;
        setPictures();
        globalStuff::netconnected = true;
    }
    void TearDown() override
    {
        Reachability::setTestNetworkUp(std::nullopt);
        MainWindowTest::TearDown();
    }

    static void useScreen(bool compact)
    {
        plat::SetTestScreens({compact ? QRect(0, 0, 1280, 800) : QRect(0, 0, 1920, 1200)}, {});
    }

    static void setPictures()
    {
        globalStuff::mapleleaf = {solid(kMaple0, 11, 12), solid(kMaple1, 11, 12)};
        globalStuff::starsstripes = {solid(kStars0), solid(kStars1)};
        globalStuff::ausflag = {solid(kAus0), solid(kAus1)};
        globalStuff::britflag = {solid(kBrit0), solid(kBrit1)};
        globalStuff::noteicon = solid(kNote, 12, 13);
        globalStuff::pageicon = solid(kPage, 12, 13);
        globalStuff::infoicon = {solid(kInfo0, 15, 15), solid(kInfo1, 15, 15)};
        globalStuff::graphicon = solid(kGraph, 12, 13);
    }

public:
    struct Equity {
        QString descript, high, low, target, dividend, perf, id, cost, note;
    };

protected:
    static void add(const Equity &e)
    {
        globalStuff::mDb->SqlExecute(
            QStringLiteral("insert into Equity (DescriptDB, HighDB, LowDB, TargDB, DivdDB, PerfDB, "
                           "equityIDDB, BuyDB, NoteDB) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {e.descript, e.high, e.low, e.target, e.dividend, e.perf, e.id, e.cost, e.note});
    }
    // A plain equity: symbol, sector letter (or none) and market.
    static void add(const QString &symbol, const QString &sector = {}, const QString &market = QStringLiteral("2"),
                    const QString &cost = {}, const QString &note = {})
    {
        static int n = 0;
        add({symbol + QStringLiteral(" - ") + symbol + QStringLiteral(" Company"), QStringLiteral("20"),
             QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("1"),
             sector + QStringLiteral("Not Rated") + market, QStringLiteral("2008%1").arg(++n, 4, 10, QLatin1Char('0')),
             cost, note});
    }
    static void clearEquities() { globalStuff::mDb->SqlExecute(QStringLiteral("delete from Equity")); }
    // Reloads the list; the window's new width (a compact screen) settles.
    void load()
    {
        globalStuff::GetBase();
        QCoreApplication::processEvents();
    }

    QStringList column0() const
    {
        QStringList texts;
        for (int r = 0; r < lb->ListCount(); ++r)
            texts << lb->Cell(r, EquityCell::Text);
        return texts;
    }
    int rowOf(const QString &start) const
    {
        for (int r = 0; r < lb->ListCount(); ++r)
            if (lb->Cell(r, EquityCell::Text).contains(start))
                return r;
        return -1;
    }

    // A press at (x, y) of a cell, through the list's own mouse handling.
    QPoint at(int row, int column, int x, int y = 10) const
    {
        return {lb->ColumnLeft(column) + x, kHeading + (row - lb->ScrollPosition()) * kRow + y};
    }
    void press(int row, int column, int x, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers mods = {}) const
    {
        QTest::mousePress(lb, button, mods, at(row, column, x));
        QTest::mouseRelease(lb, button, mods, at(row, column, x));
    }
    void key(int qtKey) const { QTest::keyClick(lb, Qt::Key(qtKey)); }

    QImage shot() const { return lb->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QColor pixel(const QImage &img, int row, int column, int x, int y) const
    {
        return img.pixelColor(at(row, column, x, y));
    }
    static bool near(const QColor &a, const QColor &b, int tolerance = 30)
    {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue())
            <= tolerance;
    }
    // The leftmost and rightmost column of pixels in a cell's band y0..y1
    // (x from..to) that are not white; -1 when none.
    std::pair<int, int> inkSpan(const QImage &img, int row, int column, int from, int to, int y0, int y1,
                                const std::function<bool(const QColor &)> &ink = {}) const
    {
        int first = -1, last = -1;
        for (int x = from; x < to; ++x)
            for (int y = y0; y <= y1; ++y) {
                const QColor c = pixel(img, row, column, x, y);
                if (ink ? ink(c) : c.lightness() < 160) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
            }
        return {first, last};
    }
};
