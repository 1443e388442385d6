// The endings of a batch page without usable data: the second-service retry
// or the equity error row, and the end of the index phase when an index's
// trade date cannot be had.

#include "quotes/CFReadStream.h"

#include "quotes/FetchList.h"
#include "quotes/PageText.h"
#include "mainwindow/SupportRoutines.h"

#include "app/App.h"
#include "mainwindow/FetchCells.h"
#include "platform/ui/StaticText.h"
#include "menus/TBmain.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Settings.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QFile>
#include <QTabWidget>

using namespace quotes;

void CFReadStream::catchServerError(const QString &arg)
{
    mainWindow *w = mainWindow::instance();
    if (w->equityTP->currentIndex() != 1) {
        globalStuff::done = true;
        globalStuff::EscapeFetch();
        return;
    }
    QString s = arg;
    int market = 0;
    if (plat::IsNumeric(s, plat::Grouping::Allowed)) {
        market = plat::ToInt32(Value(s));
        s = trimYahoo();
    } else if (s.startsWith(QLatin1Char('='))) {
        s = plat::Trim(plat::Mid(s, 2));
    }

    if (market > 5 || globalStuff::checkGlobe) {
        ParsedRow row;
        row.text = s + globalStuff::archlbname + QStringLiteral("   Error encountered while retrieving information");
        const QString letter = lists::equityCell(lists::EquityCell::SectorLetter);
        const bool starred = lists::starMark(lists::fetchList()->ListCount()) == QLatin1String("*");
        row.set(FetchCell::SortKey, (starred ? QStringLiteral("*") : letter) + s + globalStuff::archlbname);
        const QString sector = lists::sectorName(letter);
        if (!sector.isEmpty())
            row.set(FetchCell::SectorName, sector);
        row.checked = true;
        row.set(FetchCell::EquityId, lists::equityCell(lists::EquityCell::EquityId));
        row.set(FetchCell::Market, lists::equityCell(lists::EquityCell::Market));
        row.set(FetchCell::ListRow, QString::number(globalStuff::archlbrow));
        row.set(FetchCell::Fetched, QStringLiteral("T"));
        lists::appendRow(row);
        globalStuff::countRecords.push_back(globalStuff::archlbrow);
        globalStuff::checkGlobe = false;
    } else {
        globalStuff::checkGlobe = true;
    }
    globalStuff::done = true;
}

void CFReadStream::catchFatalError(const QString &s)
{
    mainWindow *w = mainWindow::instance();
    globalStuff::stopexchange = false;
    w->internetTimer->setMode(plat::Timer::ModeOff);
    w->FetchTimer->setMode(plat::Timer::ModeOff);
    globalStuff::autofetch = false;
    w->dt->setText(s + App::cr + QStringLiteral("Incomplete Fetch: Internet gone or lost...++"));
    w->TBmain1->TI7->setEnabled(true);
    globalStuff::checkGlobe = false;
    globalStuff::testvar = false;
    globalStuff::done = true;

    // The page is kept for a look at what the service sent. The data folder
    // is the program's writable place; when the file cannot be written the
    // fetch has ended all the same, only the page is not kept.
    plat::EnsureDataFolder();
    const QString path = plat::DataFile(QStringLiteral("aWarning.txt"));
    if (QFile::exists(path))
        QFile::remove(path);
    if (!App::boottext.create(path))
        return;
    App::boottext.Write(QString::fromUtf8(htmltext));
    App::boottext.Close();
}
