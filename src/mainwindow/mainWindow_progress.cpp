// The fetch status line while a run goes through its equities: the time the
// run has taken, the equities still to come and, in a history run, the
// equity whose history is being saved.

#include "mainwindow/mainWindow.h"

#include "app/App.h"
#include "platform/text/Text.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"

#include <algorithm>

namespace {

// Index that callers pass for the exchange-index phase of a run.
constexpr int kIndexPhase = 9999;

// Minutes and seconds since the run began; whole hours are not shown.
QString elapsed(const std::optional<plat::Date> &started)
{
    const qint64 now = plat::Clock::now().TotalSeconds();
    const qint64 e = now - (started ? started->TotalSeconds() : now);
    return QString::number((e / 60) % 60) + QStringLiteral(":") + plat::Format(double(e % 60), QStringLiteral("00"));
}

QString progress(const QString &t, int left, int of)
{
    if (left == 0)
        return t + QStringLiteral("  Elapsed");
    return t + QStringLiteral("  Elapsed  (") + QString::number(left) + QStringLiteral("/") + QString::number(of)
        + QStringLiteral(")");
}

// The equity's name from the label " - Name...", its first "&" doubled so
// that the status line shows it rather than taking it as a mnemonic.
QString historyName(const QString &label)
{
    const int p = plat::InStrB(label, QStringLiteral("&"));
    if (p == 0)
        return plat::Mid(label, 4);
    return plat::Mid(label, 4, std::max(0, p - 4)) + QStringLiteral("&&") + plat::Mid(label, p + 1);
}

} // namespace

void mainWindow::DoTime(int index, int total)
{
    const QString t = elapsed(timeused);
    if (index == kIndexPhase) {
        dt->setText(App::cr + t + QStringLiteral("  Elapsed - Fetching ") + QStringLiteral("Exchange(s)"));
        return;
    }
    if (globalStuff::setupFetch) {
        dt->setText(App::cr + progress(t, total - 1 - index, total));
        return;
    }
    const int left = countHowmany - index;
    if (!globalStuff::gthist) {
        dt->setText(App::cr + progress(t, left, countHowmany));
        return;
    }
    if (left == 0) {
        const QString done = QStringLiteral("Fetching of History Complete");
        dt->setText(globalStuff::autofetch ? done : App::cr + done);
        return;
    }
    dt->setText(progress(t, left, countHowmany) + QStringLiteral(" ...saving ") + QString::number(globalStuff::retrvdays)
                + QStringLiteral(" days") + App::cr + historyName(globalStuff::archlbname));
}
