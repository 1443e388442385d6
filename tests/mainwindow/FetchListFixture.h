#pragma once
// The main window on its update tab with fetchLB set up as the manual mode
// leaves it (a heading, column 1 a check-box column 80 wide, the rest
// hidden, 747 x 230), the flags and icons drawn, a large screen, and helpers
// that write rows as the quote parsers do and read the painted list back.

#include "MainWindowFixture.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/SupportRoutines.h"
#include "mainwindow/mainWindow.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/Screens.h"
#include "quotes/FetchList.h"
#include "store/globalStuff.h"
#include "store/months.h"
#include "support/GlobalState.h"
#include "support/TempDataFolder.h"

#include <QGuiApplication>
#include <QImage>
#include <QTabWidget>
#include <gtest/gtest.h>

class FetchListTest : public MainWindowTest {
protected:
    static constexpr int kHeading = plat::Listbox::kHeadingHeight;
    static constexpr int kRow = 20;

    plat::Listbox *lb = nullptr;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        plat::SetTestScreens({QRect(0, 0, 1920, 1200)}, {});
        globalStuff::initAllFlags();
        globalStuff::initNote();
        globalStuff::initPage();
        globalStuff::initGraph();
        globalStuff::initInfo();
        // The month table: the posting dates of fetched rows are read with it.
        globalStuff::LoadMosDays();
        globalStuff::FlagsOn = true;
        globalStuff::netconnected = true;
        w = mainWindow::instance();
        w->show();
        w->equityTP->setCurrentIndex(1);
        lb = w->fetchLB;
        lb->DeleteAllRows();
        lb->setHasHeading(true);
        lb->setColumnWidths(QStringLiteral("*,80") + QStringLiteral(",0").repeated(FetchCell::Count - 2));
        lb->setColumnType(FetchCell::Check, plat::Listbox::TypeCheckBox);
        lb->resize(747, 230);
    }

    // A fetched quote of the quote service: symbol and name part, price,
    // currency tag, time stamp and, when given, " Chng: " and the change.
    int quote(const QString &ending, const QString &market = QStringLiteral("2"),
              const QString &last = QStringLiteral("95.50"), const QString &target = QString(),
              const QString &note = QString())
    {
        quotes::ParsedRow r;
        r.text = QStringLiteral("IBM Intl Business Machines... Last Trade: $95.50 USD - Tue, Dec 5, 2006 4:00pm ")
            + ending;
        r.set(FetchCell::EquityId, QStringLiteral("20070101.100000"));
        r.set(FetchCell::Market, market);
        r.set(FetchCell::PostingDate, QStringLiteral("05DEC2006"));
        r.set(FetchCell::Last, last);
        r.set(FetchCell::Note, note);
        r.set(FetchCell::Target, target);
        r.set(FetchCell::ListRow, QStringLiteral("5"));
        r.set(FetchCell::Fetched, QStringLiteral("T"));
        r.checked = true;
        return quotes::lists::appendRow(r);
    }
    // An index row as the index parsers write it: no box in column 1.
    int indexRow(const QString &name, const QString &ending = QStringLiteral("EDT Chng: -3.21"))
    {
        quotes::ParsedRow r;
        r.text = name + QStringLiteral("   Last Trade: $2,415.83 USD - Tue, Dec 5, 2006 4:20pm ") + ending;
        r.set(FetchCell::PostingDate, QStringLiteral("05DEC2006"));
        r.set(FetchCell::Last, QStringLiteral("2415.83"));
        r.set(FetchCell::SortKey, QStringLiteral("zz"));
        r.plainCheckCell = true;
        return quotes::lists::appendRow(r);
    }
    // Any other row: its text and the cells given.
    int row(const QString &text, const QList<QPair<int, QString>> &cells = {}, bool checked = false)
    {
        quotes::ParsedRow r;
        r.text = text;
        r.cells = cells;
        r.checked = checked;
        return quotes::lists::appendRow(r);
    }

    static void fetchRun(bool on) { globalStuff::setupFetch = on; }

    QImage shot() const { return lb->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Where the handler's graphics start for a cell: right of the check box
    // in column 1 when the row shows one.
    QPoint origin(int r, int column) const
    {
        int x = lb->ColumnLeft(column);
        if (lb->HasCheckBox(r, column))
            x += plat::Listbox::kCheckBoxArea;
        return {x, kHeading + (r - lb->ScrollPosition()) * kRow};
    }
    QColor pixel(const QImage &img, int r, int column, int x, int y) const
    {
        return img.pixelColor(origin(r, column) + QPoint(x, y));
    }
    // The part of a shot where a picture was drawn at (x, y) of a cell.
    QImage region(const QImage &img, int r, int column, int x, int y, const QSize &size) const
    {
        return img.copy(QRect(origin(r, column) + QPoint(x, y), size));
    }
    // A picture as it shows on the white list: its transparent parts white.
    static QImage onWhite(const QImage &picture)
    {
        QImage out(picture.size(), QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter p(&out);
        p.drawImage(0, 0, picture);
        return out;
    }
    static bool near(const QColor &a, const QColor &b, int tolerance = 40)
    {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue())
            <= tolerance;
    }
    // The two images alike but for rounding where transparent edges blend.
    static bool alike(const QImage &a, const QImage &b)
    {
        if (a.size() != b.size())
            return false;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (!near(a.pixelColor(x, y), b.pixelColor(x, y), 6))
                    return false;
        return true;
    }
    // The leftmost and rightmost dark pixel of a cell's text band (y 0 to
    // 15, x from `from`); -1 when there is none.
    std::pair<int, int> inkSpan(const QImage &img, int r, int column, int from, int to) const
    {
        int first = -1, last = -1;
        for (int x = from; x < to; ++x)
            for (int y = 0; y < 15; ++y)
                if (pixel(img, r, column, x, y).lightness() < 160) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }
};
