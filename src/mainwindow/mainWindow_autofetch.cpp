// Timed auto-fetch: the switch that turns the schedule on and off, and the
// re-arm after each completed run, each with the time of the next fetch on
// the status line.

#include "mainwindow/mainWindow.h"

#include "app/App.h"
#include "app/Reachability.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StaticText.h"
#include "store/datetexts.h"
#include "store/globalStuff.h"

#include <algorithm>

namespace {

const QString kTimedOut = QStringLiteral("Incomplete Fetch: Timed Out...");

int periodQuarters()
{
    return std::clamp(globalStuff::settimeperiod, 1, 4);
}

// The timer repeats every period, and the next fetch moment is stored; its
// time text is returned.
QString armSchedule(plat::Timer *timer)
{
    timer->reset();
    timer->setMode(plat::Timer::ModeMultiple);
    timer->setPeriod(periodQuarters() * 900000);
    plat::Date next = plat::Clock::now();
    next.setTotalSeconds(next.TotalSeconds() + qint64(periodQuarters()) * 900);
    globalStuff::storetime[0] = next;
    return globalStuff::MakeAbbreviatedTime(next);
}

} // namespace

void mainWindow::StartAutofetch()
{
    runAfetch = true;
    const QString t = dt->text().trimmed();
    if (!globalStuff::autofetch && fetchLB->ListCount() > 0 && !globalStuff::streamerr) {
        globalStuff::autofetch = true;
        const QString time = armSchedule(FetchTimer);
        if (t.isEmpty() || t.contains(QLatin1String("Incomplete")) || t.contains(QLatin1String("History")))
            dt->setText(App::cr + QStringLiteral("Next Fetch @... ") + time);
        else
            dt->setText(t + App::cr + QStringLiteral("(next @... ") + time + QLatin1Char(')'));
        return;
    }
    if (!Reachability::networkUp())
        return;
    const bool timedOut = t.compare(kTimedOut, Qt::CaseInsensitive) == 0;
    if (timedOut)
        return; // a timed-out run keeps the schedule as it was
    if (fetchLB->ListCount() == 0) {
        plat::MsgBox(plat::MessageText(QStringLiteral("Missing Information"),
                                       {QStringLiteral("There are no records in the Update Equities Utility "
                                                       "listbox to be fetched.")}));
        FetchTimer->setMode(plat::Timer::ModeOff);
        globalStuff::autofetch = false;
        EscFetch();
        return;
    }
    if (t.contains(QLatin1String("Next Fetch"))) {
        dt->setText(QString());
    } else {
        const QString old = dt->text();
        const int p = plat::InStrB(old, QStringLiteral("next @"));
        // Without a next-fetch note the status keeps its text on a line of
        // its own.
        dt->setText(p > 0 ? App::cr + plat::Left(old, std::max(0, p - 2)) : App::cr + t);
    }
    FetchTimer->setMode(plat::Timer::ModeOff);
    globalStuff::autofetch = false;
}

void mainWindow::rearmAutofetch()
{
    const QString time = armSchedule(FetchTimer);
    const QString t = dt->text().trimmed();
    if (t.contains(QLatin1String("History")))
        dt->setText(dt->text() + App::cr + QStringLiteral("(Next Fetch @... ") + time + QLatin1Char(')'));
    else if (!t.contains(QLatin1String("Incomplete")))
        dt->setText(t + App::cr + QStringLiteral("(next @... ") + time + QLatin1Char(')'));
    else
        dt->setText(App::cr + QStringLiteral("Next Fetch @... ") + time);
}
