// Stand-ins for routines of other parts of the program that the quote
// streams call and that are not built yet. Each does only what the streams
// rely on; the part that owns the routine replaces it (and this file loses
// the definition).

#include "quotes/CFReadStream.h"

#include "mainwindow/mainWindow.h"
#include "platform/text/Text.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"

#include <QDebug>

// ---- Main window: the update list ----

void mainWindow::Blankstcv()
{
    fetchLB->setHeading(0, QStringLiteral("List of Equities available for Update"));
}

void mainWindow::LoadMainList()
{
    globalStuff::countRecords.clear();
    globalStuff::streamerr = false;
    fetchLB->DeleteAllRows();
    for (int row = 0; row < equityLB->ListCount(); ++row)
        fetchLB->AddRow(equityLB->Cell(row, 0));
    globalStuff::done = true;
}

// ---- End handlers of history and quick-quote pages ----

void CFReadStream::eventEndFetchEncountered()
{
    qDebug().noquote() << "EndEncountered Event";
    globalStuff::done = true;
}

void CFReadStream::EventEndHistEncountered(int, int)
{
    qDebug().noquote() << "EndEncountered Event";
    globalStuff::done = true;
    releaseCurrent();
}

void CFReadStream::EventEndAuxHistEncountered(int, int)
{
    qDebug().noquote() << "EndEncountered Event";
    globalStuff::done = true;
    releaseCurrent();
}

// ---- Date and currency routines of the reference data ----
// The module's date texts ("Tue, Dec 5, 2006", "4:05pm"), the month of a
// day-month text and the currency form, until the reference-data routines
// stand; the trading-day test knows the weekend only.

static QStringList monthNames()
{
    QStringList names;
    for (int m = 0; m < 12; ++m)
        names << globalStuff::monthDays.at(size_t(m)).value(0);
    if (names.first().isEmpty())
        names = {"January", "February", "March",     "April",   "May",      "June",
                 "July",    "August",   "September", "October", "November", "December"};
    return names;
}

quotes::Calendar CFReadStream::programCalendar()
{
    quotes::Calendar c;
    c.monthNames = monthNames();
    const QStringList names = c.monthNames;
    c.abbreviatedDate = [names](const plat::Date &d) {
        static const char *days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        return QString::fromLatin1(days[d.DayOfWeek() - 1]) + QStringLiteral(", ") + names.value(d.Month() - 1).left(3)
            + QLatin1Char(' ') + QString::number(d.Day()) + QStringLiteral(", ") + QString::number(d.Year());
    };
    c.abbreviatedTime = [](const plat::Date &d) {
        int h = d.Hour() % 12;
        if (h == 0)
            h = 12;
        return QString::number(h) + QLatin1Char(':') + plat::Format(d.Minute(), QStringLiteral("00"))
            + (d.Hour() >= 1 && d.Hour() <= 11 ? QStringLiteral("am") : QStringLiteral("pm"));
    };
    c.monthOf = [names](const QString &text) {
        static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const QString t = QString(text).remove(QLatin1Char(' '));
        for (int m = 0; m < 12; ++m) {
            if (names.value(m).left(3).compare(t.mid(2, 3), Qt::CaseInsensitive) == 0) {
                const int day = int(plat::Val(t.left(2)));
                return day >= 1 && day <= days[m] ? m + 1 : 0;
            }
        }
        return 0;
    };
    c.tradingDay = [](const plat::Date &d, int) { return d.DayOfWeek() != 1 && d.DayOfWeek() != 7; };
    c.formatCurrency = [](const QString &text, int market, int) {
        const QString amount = plat::Format(plat::Val(QString(text).remove(QLatin1Char(','))),
                                            QStringLiteral("#,###,###.00"));
        return market == 7 ? amount + globalStuff::curSymbol.value(2) : globalStuff::curSymbol.value(0) + amount;
    };
    return c;
}
