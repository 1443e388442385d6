// The charts' texts fit: every text of the stochastic window fits its
// control at a legible size.

#include "OpenChartFixture.h"

#include "support/LayoutCheck.h"

#include <QCoreApplication>
#include <QRadioButton>

using namespace charttest;

namespace {

void expectFits(QWidget *window, const QString &state, const QList<QWidget *> &stacked = {})
{
    QCoreApplication::sendPostedEvents();
    (void)window->grab();
    const std::vector<testsupport::LayoutFault> faults = testsupport::layoutFaults(window, stacked);
    EXPECT_TRUE(faults.empty()) << state.toStdString() << ":\n" << testsupport::describe(faults).toStdString();
}

// A chart window; the history server answers the stochastic window's
// download.
class ChartsLayoutTest : public OpenChartTest {};

TEST_F(ChartsLayoutTest, TheStochasticWindowsTextsFitAtALegibleSize)
{
    server.serve(QStringLiteral("/table.csv"), stochtest::historyCsv(40, plat::Date(2024, 6, 11), stochtest::walking));
    g->openStochastic();
    StochWindow *s = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<StochWindow *>(w); found && found->isVisible())
            s = found;
    ASSERT_NE(s, nullptr);
    // By their places the canvas's last row lies under the tops of the
    // first button and the first legend, and the second legend's last row
    // under the third legend's first.
    expectFits(s, QStringLiteral("stochastic window"), {s->stochastic, s->stochLegend[1]});
    // The captions are fitted, never below a legible size, and alike.
    for (QRadioButton *b : s->cbStoch) {
        EXPECT_GE(b->font().pixelSize(), 9) << b->text().toStdString();
        EXPECT_EQ(b->font().pixelSize(), s->cbStoch[0]->font().pixelSize());
    }
    for (QLabel *l : s->stochLegend)
        EXPECT_EQ(l->font().pixelSize(), 11) << l->text().toStdString();
}

} // namespace
