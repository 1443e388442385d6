// The equity list's painting, read back from grabbed images: header rows,
// flags by market, the note mark, the hidden star, the icon strip, the
// right-aligned cost, on a full and a compact screen.

#include "EquityListFixture.h"

#include "platform/ui/Canvas.h"
#include "support/PaintCounter.h"

#include <QCoreApplication>

namespace {

class EquityPaintTest : public EquityListTest {
protected:
    int w0() const { return lb->Column(EquityCell::Text); }
    bool isRed(const QColor &c) const { return c == QColor(255, 0, 0); }
};

TEST_F(EquityPaintTest, HeaderRowsShowTheirTitleWithAFullLengthRedUnderlineInEveryCell)
{
    const QString longName = QStringLiteral("Agriculture, Forestry, Fishing, Hunting, Trapping, Mining, Quarrying, "
                                            "Oil and Gas Extraction and Everything Else Sector");
    add(QStringLiteral("AAA"), QStringLiteral("a"));
    add(QStringLiteral("BBB"), QStringLiteral("b"));
    load();
    globalStuff::IndustryDict.setValue(QStringLiteral("a"), longName);
    lb->setCell(0, EquityCell::Text, longName + QStringLiteral("..."));
    const QImage img = shot();
    const int b = rowOf(QStringLiteral("Business Services Sector..."));
    ASSERT_EQ(b, 2);

    // The long title is cut 50 pixels before the column's end, its line runs
    // on to the end of the column; the short one's line is as long as it.
    const auto longInk = inkSpan(img, 0, 0, 0, w0(), 0, 15);
    EXPECT_LE(longInk.second, w0() - 50);
    EXPECT_GT(longInk.second, w0() - 80);
    EXPECT_TRUE(isRed(pixel(img, 0, 0, w0() - 1, 17)));
    const auto shortLine = inkSpan(img, b, 0, 0, w0(), 17, 17, [&](const QColor &c) { return isRed(c); });
    const auto shortInk = inkSpan(img, b, 0, 0, w0(), 0, 15);
    EXPECT_EQ(shortLine.first, 0);
    EXPECT_NEAR(shortLine.second, shortInk.second, 4);
    EXPECT_FALSE(isRed(pixel(img, b, 0, shortLine.second + 3, 17)));
    // Each cell draws the header from its own left edge.
    for (int column : {1, 2}) {
        EXPECT_TRUE(isRed(pixel(img, b, column, 0, 17)));
        EXPECT_TRUE(isRed(pixel(img, b, column, lb->Column(column) - 1, 17)));
        EXPECT_GE(inkSpan(img, b, column, 0, lb->Column(column), 0, 15).first, 0);
    }
}

TEST_F(EquityPaintTest, FlagsFollowTheMarketAndTheSelectedRowOnBothScreens)
{
    struct Flag {
        const char *market;
        QColor normal, selected; // invalid: no flag
    };
    const Flag flags[] = {{"", kMaple0, kMaple1},  {"0", kMaple0, kMaple1}, {"1", kMaple0, kMaple1},
                          {"2", kStars0, kStars1}, {"5", kStars0, kStars1}, {"6", kAus0, kAus1},
                          {"7", kBrit0, kBrit1},   {"8", {}, {}},           {"x", kMaple0, kMaple1}};
    for (bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact" : "full");
        useScreen(compact);
        globalStuff::SetPrefs();
        clearEquities();
        for (const Flag &f : flags) {
            const QString m = QString::fromLatin1(f.market);
            if (m.isEmpty()) // an empty PerfDB: an empty market cell
                add({QStringLiteral("M - M Company"), {}, {}, {}, {}, {}, QStringLiteral("empty"), {}, {}});
            else
                add(QStringLiteral("M") + m, {}, m);
        }
        load();
        EXPECT_EQ(lb->width() < 747, compact);
        for (bool on : {true, false}) {
            globalStuff::FlagsOn = on;
            for (int selected : {-1, 1}) {
                lb->setListIndex(selected);
                const QImage img = shot();
                for (const Flag &f : flags) {
                    SCOPED_TRACE(f.market);
                    const int row = rowOf(QStringLiteral("M") + QString::fromLatin1(f.market) + QStringLiteral(" -"));
                    const QColor want = row == selected ? f.selected : f.normal;
                    const QColor got = pixel(img, row, 0, w0() - 19 + 5, 8);
                    if (on && want.isValid()) {
                        // Its left edge 19 pixels before the column's end; the
                        // maple leaf from y 3, the others from y 4.
                        const int top = f.normal == kMaple0 ? 3 : 4;
                        EXPECT_EQ(got, want);
                        EXPECT_NE(pixel(img, row, 0, w0() - 20, 8), want);
                        EXPECT_EQ(pixel(img, row, 0, w0() - 19 + 5, top), want);
                        EXPECT_NE(pixel(img, row, 0, w0() - 19 + 5, top - 1), want);
                    }
                    else
                        EXPECT_TRUE(got == Qt::white || got == QColor(56, 117, 215)) << got.name().toStdString();
                }
            }
        }
    }
}

TEST_F(EquityPaintTest, TheNoteMovesTheTitleAndOnlyAHeldRowShowsItsStar)
{
    const QString d = QStringLiteral("SAME - Same Company");
    auto same = [&](const QString &id, const QString &target, const QString &cost, const QString &note) {
        add({d, QStringLiteral("2"), QStringLiteral("1"), target, QStringLiteral("0"), QStringLiteral("aRated2"), id,
             cost, note});
    };
    same(QStringLiteral("1"), QStringLiteral("15y"), {}, {});               // starred for its mark
    same(QStringLiteral("2"), QStringLiteral("15"), {}, {});                // plain
    same(QStringLiteral("3"), QStringLiteral("15"), QStringLiteral("3"), {}); // held
    same(QStringLiteral("4"), QStringLiteral("15"), {}, QStringLiteral("a note"));
    globalStuff::FlagsOn = false;
    load();
    auto rowOfId = [&](const QString &id) {
        for (int r = 0; r < lb->ListCount(); ++r)
            if (lb->Cell(r, EquityCell::EquityId) == id)
                return r;
        return -1;
    };
    const QImage img = shot();
    auto band = [&](int row) { return img.copy(QRect(at(row, 0, 0, 0), QSize(w0(), 17))); };
    EXPECT_TRUE(band(rowOfId(QStringLiteral("1"))) == band(rowOfId(QStringLiteral("2"))));
    EXPECT_FALSE(band(rowOfId(QStringLiteral("3"))) == band(rowOfId(QStringLiteral("2"))));

    const int plain = rowOfId(QStringLiteral("2")), noted = rowOfId(QStringLiteral("4"));
    EXPECT_LE(inkSpan(img, plain, 0, 0, w0(), 0, 15).first, 2);
    EXPECT_EQ(pixel(img, noted, 0, 5, 8), kNote);
    const auto title = inkSpan(img, noted, 0, 13, w0(), 0, 15, [](const QColor &c) { return c.lightness() < 160 && c != kNote; });
    EXPECT_GE(title.first, 15);
    EXPECT_EQ(title.first - 15, inkSpan(img, plain, 0, 0, w0(), 0, 15).first);
    // The row line under the title spans the column.
    EXPECT_LT(pixel(img, plain, 0, w0() - 1, 17).lightness(), 160);
}

TEST_F(EquityPaintTest, TheIconStripTheCostAndTheirLinesOnAFullAndACompactScreen)
{
    add(QStringLiteral("HELD"), QStringLiteral("a"), QStringLiteral("2"), QStringLiteral("1234.5"));
    add(QStringLiteral("PLAIN"), QStringLiteral("a"));
    add({QStringLiteral("NUM - Number"), {}, {}, {}, {}, QStringLiteral("19992"), QStringLiteral("9"), {}, {}});
    int inkWidth[2] = {};
    for (bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact" : "full");
        useScreen(compact);
        load();
        const int held = rowOf(QStringLiteral("HELD")), plain = rowOf(QStringLiteral("PLAIN"));
        const int number = rowOf(QStringLiteral("NUM"));
        for (bool up : {true, false}) {
            globalStuff::netconnected = up;
            const QImage img = shot();
            EXPECT_EQ(pixel(img, plain, 1, 5, 8), kPage);
            EXPECT_EQ(pixel(img, plain, 1, 17 + 7, 8), up ? kInfo0 : kInfo1);
            EXPECT_EQ(pixel(img, plain, 1, 34 + 5, 8), kGraph);
            EXPECT_EQ(inkSpan(img, number, 1, 0, 54, 0, 19, [](const QColor &c) { return c != Qt::white; }).first, -1);
        }
        const QImage img = shot();
        const int c = lb->Column(EquityCell::Cost);
        const auto cost = inkSpan(img, held, 2, 0, c, 0, 15);
        EXPECT_NEAR(cost.second, c - 8 - 1, 2);
        inkWidth[compact] = cost.second - cost.first;
        EXPECT_LT(pixel(img, held, 2, 0, 17).lightness(), 160);
        EXPECT_LT(pixel(img, held, 2, c - 1, 17).lightness(), 160);
        // An empty cost draws nothing, not even its line.
        EXPECT_EQ(inkSpan(img, plain, 2, 0, c, 0, 19, [](const QColor &x) { return x != Qt::white; }).first, -1);
    }
    EXPECT_LT(inkWidth[1], inkWidth[0]); // 11 points on the compact screen
}

TEST_F(EquityPaintTest, EquityCellsAskTheQuickQuotePanelForALaterRepaintHeadersNever)
{
    // A pixel of the window's own, far from the list and the panel, that
    // asks nothing of either when it paints. Qt paints what the window has
    // pending in one pass when it returns to the event loop, so once the
    // marker's repaint has come, every repaint asked for before it has come
    // too: a repaint the cells asked for in one pass shows in the next.
    QWidget marker(w);
    marker.setGeometry(w->width() - 1, w->height() - 1, 1, 1);
    marker.show();
    // Each counts a control's paints: from the window's repaints, and from
    // a grab of it (a grab of another control sends it none).
    testsupport::PaintCounter markerPaints(&marker), listPaints(lb), panelPaints(w->cv1);
    const auto nextPass = [&] {
        markerPaints.reset();
        marker.update();
        return markerPaints.waitForPaint();
    };
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_TRUE(nextPass());

    // Header rows: the list paints them in its own repaint, and no pass
    // after it repaints the panel.
    lb->DeleteAllRows();
    lb->AddRow(QStringLiteral("Agriculture Sector..."));
    listPaints.reset();
    ASSERT_TRUE(nextPass());
    ASSERT_GE(listPaints.paints(), 1);
    panelPaints.reset();
    ASSERT_TRUE(nextPass());
    EXPECT_EQ(panelPaints.paints(), 0) << "a header row asked the panel for a repaint";

    // An equity row: not in the pass that paints the list, in the next one.
    lb->AddRow(QStringLiteral("AAA - Equity .....$1.00.....Rated"));
    listPaints.reset();
    panelPaints.reset();
    ASSERT_TRUE(nextPass());
    ASSERT_GE(listPaints.paints(), 1);
    EXPECT_EQ(panelPaints.paints(), 0) << "the panel painted inside the list's paint";
    ASSERT_TRUE(nextPass());
    EXPECT_GE(panelPaints.paints(), 1) << "the equity row's cells asked the panel for no repaint";

    // The same from a grab, which paints the list's cells and nothing else;
    // the list itself is not repainted after it.
    panelPaints.reset();
    shot();
    EXPECT_EQ(panelPaints.paints(), 0) << "the panel painted inside the list's paint";
    listPaints.reset();
    ASSERT_TRUE(nextPass());
    EXPECT_EQ(listPaints.paints(), 0);
    EXPECT_GE(panelPaints.paints(), 1) << "the equity row's cells asked the panel for no repaint";
}

} // namespace
