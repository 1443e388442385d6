#pragma once
// The manual entry window over the table window's fixture: the main window
// with ABC (row 0, New York) and *DEF (row 1, Toronto) in its equity list
// over a fresh main database, test screens of 1600 x 1000, the clock fixed
// on Wednesday 12 June 2024 (the current year 2024), the message recorder,
// and the locale pinned to en_US for the long dates. ABC is selected.

#include "TableFixture.h"

#include "platform/ui/Graphics.h"
#include "store/markets.h"
#include "support/ShownInFront.h"
#include "windows/Editwindow.h"
#include "windows/calendar.h"

#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QTest>

namespace entrytest {

using tabletest::kAbc;
using tabletest::kDef;

class EntryTest : public tabletest::TableTest {
protected:
    QLocale previousLocale;

    void SetUp() override
    {
        TableTest::SetUp();
        previousLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Editwindow::destroyInstance();
        globalStuff::whichscreen = 0;
        globalStuff::setTagsOn = 0;
        w->equityLB->setListIndex(0);
    }
    void TearDown() override
    {
        Editwindow::destroyInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QLocale::setDefault(previousLocale);
        TableTest::TearDown();
    }

    // The window shown without its modal loop, so a test can click and type
    // into it and grab it; its first paint has drawn the calendar.
    static Editwindow *shown()
    {
        Editwindow *e = Editwindow::instance();
        // In front, as the modal window is: the menus behind take no key.
        (void)testsupport::showInFront(e, 2000);
        e->cal->grab();
        return e;
    }
    static calendar &cal() { return *Editwindow::instance()->cal; }

    // Shows month m of year y as the month on display.
    static void showMonth(int m, int y)
    {
        cal().globalMonth = m;
        cal().globalYear = y;
        cal().Refresh();
        cal().grab();
    }
    static void click(int x, int y, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(&cal(), Qt::LeftButton, mods, QPoint(x, y));
    }
    // A click in the middle of day d's circle in the month on display.
    static void clickDay(int d, Qt::KeyboardModifiers mods = {})
    {
        const calendar::DayPlace place = cal().dayClick().at(size_t(d - 1));
        click(int(place.x) + 9, place.y + 9, mods);
    }
    static QImage grabbed() { return cal().grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The month of d drawn by the calendar into an image of its own.
    static QImage render(const plat::Date &d)
    {
        QImage image(cal().size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        plat::Graphics g(p, image.width(), image.height());
        cal().drawBufferedImage(g, d, false);
        return image;
    }
    // A refused save: the window still open with the typed values, and
    // nothing stored for ABC's June.
    static void expectKeptOpen(Editwindow *e, const QString &price, const QString &volume)
    {
        ASSERT_TRUE(Editwindow::exists());
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(e->hedits[0]->text(), price);
        EXPECT_EQ(e->hedits[1]->text(), volume);
        EXPECT_FALSE(update::FindMonth(kAbc, 6, 2024));
    }
    static bool sameDay(const std::optional<plat::Date> &a, const plat::Date &b)
    {
        return a && a->Year() == b.Year() && a->Month() == b.Month() && a->Day() == b.Day();
    }
};

} // namespace entrytest
