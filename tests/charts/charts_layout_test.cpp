// The charts' texts fit: every text of the stochastic window fits its
// control at a legible size, and the price chart's turned scale captions
// stand clear of the price and volume labels, the one-month chart's
// included, on large and small screens and in every currency.

#include "OpenChartFixture.h"

#include "support/DrawnTexts.h"
#include "windows/LayoutFit.h"
#include "windows/LayoutPairs.h"

#include <QCoreApplication>
#include <QPainter>
#include <QRadioButton>

using namespace charttest;
using layoutfit::expectFits;

namespace {

// The chart window's price chart at each kind of period; the history
// server answers the stochastic window's download.
class ChartsLayoutTest : public OpenChartTest {
protected:
    // A month whose day d closes at base + d.
    void storePricedMonth(int month, int year, double base)
    {
        const int n = monthLength(year, month);
        storeMonth(kAbc, month, year, monthText(n, [&](int d) {
                       return QStringLiteral("%1*%2").arg(base + d, 0, 'f', 2).arg(100 * d);
                   }),
                   monthText(n, [&](int d) { return QStringLiteral("%1*%2").arg(base + d - 1).arg(base + d + 1); }));
    }
    // Each text the canvas's next paint draws, with the box of its line.
    struct PlacedText {
        QString text;
        QRect box;
    };
    static std::vector<PlacedText> drawnTexts(stockCanvasClass *c)
    {
        const testsupport::Drawing drawing = testsupport::drawingOf(c, [c](QPainter &painter) {
            plat::Graphics g(painter, c->width(), c->height());
            c->Event_Paint(g);
        });
        std::vector<PlacedText> texts;
        for (const testsupport::DrawnText &t : drawing.texts)
            texts.push_back({t.text, t.box.toAlignedRect()});
        return texts;
    }
};

TEST_F(ChartsLayoutTest, TheStochasticWindowsTextsFitAtALegibleSize)
{
    server.serve(QStringLiteral("/table.csv"), stochtest::historyCsv(40, plat::Date(2024, 6, 11), stochtest::walking));
    g->openStochastic();
    StochWindow *s = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<StochWindow *>(w); found && found->isVisible())
            s = found;
    ASSERT_NE(s, nullptr);
    // Each view draws its own lines and values under the same month axis.
    for (QRadioButton *view : s->cbStoch) {
        view->click();
        expectFits(s, QStringLiteral("stochastic window, ") + view->text(), layoutfit::stochasticPairs(s));
    }
    // The captions are fitted, never below a legible size, and alike.
    for (QRadioButton *b : s->cbStoch) {
        EXPECT_GE(b->font().pixelSize(), 9) << b->text().toStdString();
        EXPECT_EQ(b->font().pixelSize(), s->cbStoch[0]->font().pixelSize());
    }
    for (QLabel *l : s->stochLegend)
        EXPECT_EQ(l->font().pixelSize(), 11) << l->text().toStdString();
}

TEST_F(ChartsLayoutTest, TheTurnedCaptionsStandClearOfTheScaleLabels)
{
    // Low prices (short labels) and prices in the thousands (long ones).
    struct Prices {
        const char *what;
        double base;
    } const prices[] = {{"low prices", 0}, {"prices in the thousands", 1200}};
    // The currencies' captions and signs: the pence put their sign after
    // the price.
    struct Market {
        const char *id;
        QString caption;
    } const markets[] = {{"0", "Canadian Dollars"}, {"2", "American Dollars"},
                         {"6", "Australian Dollars"}, {"7", "British Pence"}};
    const int periods[] = {0, 2, 3, 8}; // a year, three years, the year to date, May
    for (bool small : {false, true}) {
        setScreen(small ? 1152 : 1600, small ? 870 : 1000);
        for (const Prices &p : prices) {
            globalStuff::mDb->SqlExecute(QStringLiteral("delete from Price"), {});
            for (int month = 1; month <= 6; ++month)
                storePricedMonth(month, 2024, p.base);
            for (const Market &m : markets) {
                closeCharts();
                w->equityLB->setCell(0, EquityCell::Market, QString::fromLatin1(m.id));
                g = open(kAbc);
                ASSERT_NE(g, nullptr);
                for (int period : periods) {
                    g->PUMtime->setCurrentIndex(period);
                    paint(g);
                    const QString state = QStringLiteral("%1, %2, %3, %4")
                                              .arg(small ? "small screen" : "large screen", p.what, m.caption,
                                                   g->PUMtime->currentText());
                    SCOPED_TRACE(state.toStdString());
                    if (period == 8)
                        expectFits(g, state);
                    const std::vector<PlacedText> texts = drawnTexts(g->stockCanvas);
                    const auto find = [&](const QString &text) {
                        const auto it = std::find_if(texts.begin(), texts.end(),
                                                     [&](const PlacedText &t) { return t.text == text; });
                        return it == texts.end() ? QRect() : it->box;
                    };
                    const QRect priceCaption = find(m.caption), volumeCaption = find(QStringLiteral("Vol(00)"));
                    ASSERT_FALSE(priceCaption.isEmpty());
                    ASSERT_FALSE(volumeCaption.isEmpty());
                    // The labels are the other texts left of the plot.
                    const int plotLeft = int(g->stockCanvas->renderer()->grafMarginLeft);
                    int labels = 0;
                    for (const PlacedText &t : texts) {
                        if (t.box == priceCaption || t.box == volumeCaption || t.text.isEmpty()
                            || t.box.right() >= plotLeft)
                            continue;
                        ++labels;
                        for (const QRect &caption : {priceCaption, volumeCaption})
                            EXPECT_FALSE(t.box.intersects(caption))
                                << t.text.toStdString() << " at " << t.box.x() << "," << t.box.y() << " "
                                << t.box.width() << "x" << t.box.height() << " meets a caption at " << caption.x()
                                << "," << caption.y() << " " << caption.width() << "x" << caption.height();
                    }
                    // The nine price labels at least.
                    EXPECT_GE(labels, 9);
                }
            }
        }
    }
}

} // namespace
