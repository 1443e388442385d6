// The chart, table, NotePad, archive and manual entry windows in each state
// that changes their texts, on large and small screens: every shown text
// fits its control in its font, no two shown controls overlap, and no menu
// bar or toolbar hides items behind its overflow button.

#include "ArchiveExchangeFixture.h"
#include "EntryFixture.h"
#include "NotePadFixture.h"

#include "LayoutPairs.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

using layoutfit::expectFits;

namespace {

// The two kinds of screen the windows lay themselves out for.
struct ScreenKind {
    const char *name;
    int width, height;
};
constexpr ScreenKind kScreens[] = {{"large screen", 1600, 1000}, {"small screen", 1152, 870}};

void showOn(const ScreenKind &s)
{
    plat::SetTestScreens({QRect(0, 0, s.width, s.height)}, {QRect(0, 0, s.width, s.height)});
}

// The box around the pixels in which two grabs of a control differ.
QRect inkBetween(const QImage &a, const QImage &b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

QImage grabbed(QWidget *w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// A bevel button draws its picture whole: in its own proportions, at no
// less than half its own width, and clear of the caption. The picture's ink
// is what a transparent picture of the same size leaves out, the caption's
// what a caption of as many spaces leaves out; neither changes the layout.
void expectPictureWhole(QToolButton *b, const QString &state)
{
    const QIcon icon = b->icon();
    const QSize own = icon.availableSizes().value(0);
    ASSERT_FALSE(own.isEmpty()) << state.toStdString();
    QRect ownInk;
    const QImage picture = icon.pixmap(own).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) > 0)
                ownInk |= QRect(x, y, 1, 1);
    const QImage shown = grabbed(b);
    QPixmap clear(own);
    clear.fill(Qt::transparent);
    b->setIcon(QIcon(clear));
    const QRect pictureInk = inkBetween(shown, grabbed(b));
    b->setIcon(icon);
    const QString caption = b->text();
    b->setText(QString(caption.size(), QLatin1Char(' ')));
    const QRect captionInk = inkBetween(shown, grabbed(b));
    b->setText(caption);
    const std::string where = state.toStdString() + ", " + caption.toStdString();
    ASSERT_FALSE(pictureInk.isEmpty()) << where;
    EXPECT_GE(pictureInk.width() * 2, ownInk.width())
        << where << ": drawn " << pictureInk.width() << " x " << pictureInk.height() << " of " << ownInk.width()
        << " x " << ownInk.height();
    // Its proportions within a pixel of rounding either way.
    EXPECT_LE(std::abs(pictureInk.width() * ownInk.height() - pictureInk.height() * ownInk.width()),
              ownInk.width() + ownInk.height())
        << where << ": drawn " << pictureInk.width() << " x " << pictureInk.height() << " of " << ownInk.width()
        << " x " << ownInk.height();
    EXPECT_FALSE(pictureInk.intersects(captionInk)) << where << ": the picture on the caption";
}

// Each tab's close disc keeps clear of the tab's label: between the
// label's ink and the disc stand at least three columns of the tab's own
// background. The label's ink is what a label in the tab's background
// colour leaves out; the disc is the first ink right of it.
template <class Strip> void expectCloseDiscsClear(Strip &strip, const QString &state)
{
    for (const auto &tab : strip.tabList) {
        const QImage shown = grabbed(&strip);
        const QColor active = tab->labelActiveColor, inactive = tab->labelInactiveColor;
        tab->labelActiveColor = tab->labelSelectedBackgroundColor;
        tab->labelInactiveColor = tab->labelBackgroundDefaultColor;
        strip.update();
        const QImage bare = grabbed(&strip);
        tab->labelActiveColor = active;
        tab->labelInactiveColor = inactive;
        strip.update();
        const QRect label = inkBetween(shown, bare);
        const std::string where = state.toStdString() + ", \"" + tab->label.toStdString() + "\"";
        ASSERT_FALSE(label.isEmpty()) << where;
        const QRgb background = tab->labelBackgroundColor().rgb();
        int disc = -1;
        for (int x = label.right() + 1; x < bare.width() && disc < 0; ++x)
            for (int y = label.top(); y <= label.bottom(); ++y)
                if (bare.pixel(x, y) != background) {
                    disc = x;
                    break;
                }
        ASSERT_GE(disc, 0) << where << ": no close disc";
        EXPECT_GE(disc - label.right() - 1, 3) << where << ": the disc at " << disc << ", the label ends at "
                                               << label.right();
    }
}

} // namespace

namespace tabletest {
namespace {

using ViewsFit = TableTest;

// The day list paints its own cells: each range shows whole in the part of
// its column the list shows, at the size the window paints it, and no
// smaller than 8 px.
void expectRangesShowWhole(TableWindow *t, const QString &state)
{
    const plat::Listbox &l = *t->alb();
    const int inner = l.width() - (l.ScrollBarVisible() ? plat::Listbox::kScrollBarWidth : 0);
    const int room = std::min(l.Column(3), inner - l.ColumnLeft(3)) - 2 * plat::Listbox::kTextInset;
    for (int row = 0; row < l.ListCount(); ++row) {
        const QString range = l.Cell(row, 3);
        if (range.isEmpty())
            continue;
        QImage scratch(l.Column(3), 20, QImage::Format_RGB32);
        QPainter p(&scratch);
        plat::Graphics g(p, scratch.width(), scratch.height());
        g.setTextSize(11);
        t->alb_CellTextPaint(g, row, 3, plat::Listbox::kTextInset, 14);
        EXPECT_LE(g.StringWidth(range), room) << state.toStdString() << ": \"" << range.toStdString() << "\" at "
                                              << g.TextSize() << " px";
        EXPECT_GE(g.TextSize(), 8) << state.toStdString() << ": \"" << range.toStdString() << "\"";
    }
}

TEST_F(ViewsFit, TheChartWindowAtEveryKindOfPeriod)
{
    storeNumberedMonth(kAbc, 5, 2024);
    storeNumberedMonth(kAbc, 6, 2024);
    // One, two and three years, the year to date, a month.
    const int periods[] = {0, 1, 2, 3, 9};
    for (const ScreenKind &screen : kScreens) {
        showOn(screen);
        GraphWindow *g = open(kAbc);
        ASSERT_NE(g, nullptr);
        for (int period : periods) {
            g->PUMtime->setCurrentIndex(period);
            expectFits(g, QStringLiteral("%1, %2").arg(screen.name, g->PUMtime->currentText()));
        }
        // At its narrowest the menus no longer fit the bar at its own size.
        g->resize(g->minimumWidth(), g->height());
        expectFits(g, QStringLiteral("%1, at its narrowest").arg(screen.name));
        g->close();
    }
}

TEST_F(ViewsFit, TheTableWindowForEachCurrencyAndYear)
{
    storeDays(kAbc, 2024, 5, {{2, day("12.00*1000", "11.00*13.50")}, {3, day("123.00*25000", "112.50*125.75")}});
    storeDays(kDef, 2023, 11, {{6, day("2.50*100", "2.40*2.60")}});
    for (const ScreenKind &screen : kScreens) {
        showOn(screen);
        openTable(QStringLiteral("ABC Corp"), kAbc, 2024, QStringLiteral("2"));
        expectFits(table(), QStringLiteral("%1, dollars, 2024").arg(screen.name));
        for (QToolButton *b : table()->tbbvs)
            expectPictureWhole(b, QString::fromLatin1(screen.name));
        table()->alb()->setListIndex(table()->alb()->ListCount() - 1);
        expectRangesShowWhole(table(), QStringLiteral("%1, dollars, 2024").arg(screen.name));
        openTable(QStringLiteral("GHI Ltd"), QStringLiteral("20070101.000003"), 2024, QStringLiteral("7"));
        expectFits(table(), QStringLiteral("%1, pence").arg(screen.name));
        openTable(QStringLiteral("DEF Inc"), kDef, 2024, QStringLiteral("0"));
        table()->tbbv_Action(0);
        expectFits(table(), QStringLiteral("%1, the previous year").arg(screen.name));
        expectRangesShowWhole(table(), QStringLiteral("%1, the previous year").arg(screen.name));
        TableWindow::destroyInstance();
    }
}

TEST_F(ViewsFit, TheTableTabsCloseDiscsKeepClearOfTheirLabels)
{
    for (const ScreenKind &screen : kScreens) {
        showOn(screen);
        openTable(QStringLiteral("HALV Halvorsen"), kAbc, 2024, QStringLiteral("2"));
        openTable(QStringLiteral("DEF Inc"), kDef, 2024, QStringLiteral("0"));
        QCoreApplication::processEvents();
        expectCloseDiscsClear(strip(), QString::fromLatin1(screen.name));
        TableWindow::destroyInstance();
    }
}

// The heading of the date column names the year the table covers; its
// widest form is a range of two dates in May.
TEST_F(ViewsFit, TheTableWindowsWidestDateHeading)
{
    clock.reset(); // one fixed clock at a time
    clock = std::make_unique<FixedClock>(2007, 5, 18, 10, 30); // a Friday
    storeDays(kAbc, 2007, 5, {{17, day("12.00*1000", "11.00*13.50")}});
    for (const ScreenKind &screen : kScreens) {
        showOn(screen);
        openTable(QStringLiteral("ABC Corp"), kAbc, 2007, QStringLiteral("2"));
        ASSERT_EQ(table()->alb()->Heading(0).toStdString(), "18 May '06 - 18 May '07");
        expectFits(table(), QStringLiteral("%1, the year to 18 May 2007").arg(screen.name));
        TableWindow::destroyInstance();
    }
}

} // namespace
} // namespace tabletest

namespace entrytest {
namespace {

using EntryFits = EntryTest;

TEST_F(EntryFits, TheManualEntryWindow)
{
    for (const ScreenKind &screen : kScreens) {
        showOn(screen);
        // The market's flag stands in the corner of the heading's box.
        expectFits(shown(), QString::fromLatin1(screen.name), layoutfit::entryPairs(Editwindow::instance()));
        Editwindow::destroyInstance();
    }
}

} // namespace
} // namespace entrytest

namespace {

class NotePadFits : public NotePadTest {
protected:
    // The tab strip draws its scroll arrows left of the page only when the
    // tabs outgrow the strip, as the preferences window's strip has them.
    static layoutfit::Pairs stacked() { return layoutfit::notePadPairs(pad()); }
};

TEST_F(NotePadFits, TheNotePadWithNotesAndTheJournal)
{
    for (const ScreenKind &screen : kScreens) {
        showOn(screen);
        NotePadWin::destroyInstance();
        openNote(kAbc);
        expectFits(pad(), QStringLiteral("%1, a one-line note").arg(screen.name), stacked());
        for (QToolButton *b : pad()->nbbv)
            expectPictureWhole(b, QString::fromLatin1(screen.name));
        // An edit shows the other picture of Save Note.
        typeAt(0, QStringLiteral("x"));
        expectFits(pad(), QStringLiteral("%1, a changed note").arg(screen.name), stacked());
        expectPictureWhole(pad()->nbbv[1], QStringLiteral("%1, a changed note").arg(screen.name));
        openNote(kBhp);
        expectFits(pad(), QStringLiteral("%1, a note of three lines").arg(screen.name), stacked());
        globalStuff::OpenJournal();
        expectFits(pad(), QStringLiteral("%1, the journal").arg(screen.name), stacked());
        expectCloseDiscsClear(strip(), QStringLiteral("%1, the journal").arg(screen.name));
    }
}

} // namespace

namespace {

using ArchiveFits = ArchiveExchangeTest;

TEST_F(ArchiveFits, TheArchiveWindowWithRowsAnImportedFileAndTheMirror)
{
    seedArchive({{QStringLiteral("AAA.L - Alpha plc"), QStringLiteral("20190101.000001"), QStringLiteral("aGood6"),
                  QStringLiteral("9.99"), QString(), {{2019, 3, QStringLiteral("/01 3*1")}}},
                 {QStringLiteral("BBB.L - Beta plc"), QStringLiteral("20190101.000002"), QStringLiteral("aGood7"),
                  QString(), QString(), {{2020, 12, QStringLiteral("/01 12*1")}}}});
    ArchiveWindow *a = open();
    expectFits(a, QStringLiteral("the archive"));
    a->SelectAll();
    a->MakeXMLFile();
    a->LoadXMLFile();
    ASSERT_EQ(a->st2->text(), QStringLiteral("Working with Imported XML: CHARTS.XML"));
    expectFits(a, QStringLiteral("an imported file"));
    a->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    a = open();
    a->CreateMirror();
    ASSERT_EQ(a->st2->text(), QStringLiteral("Working with Mirror of Brackwell database."));
    expectFits(a, QStringLiteral("the mirror"));
}

} // namespace
