#pragma once
// The history routines' world: an empty data folder with a fresh main
// database, the reference tables built, a main window whose equity list
// holds a few equities, both history hosts pointed at a local server and a
// message recorder, so no box blocks.

#include "support/LocalHttpServer.h"
#include "support/MessageRecorder.h"
#include "support/TempDataFolder.h"
#include "support/TestHosts.h"

#include "app/App.h"
#include "mainwindow/mainWindow.h"
#include "platform/db/Database.h"
#include "platform/system/Timer.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MessageBox.h"
#include "quotes/CFReadStream.h"
#include "quotes/QuoteUrls.h"
#include "store/MyDB.h"
#include "store/databases.h"
#include "store/globalStuff.h"
#include "store/markets.h"
#include "store/months.h"

#include <QCoreApplication>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

inline const QString kIbmId = QStringLiteral("20070101.100000");
inline const QString kAbcId = QStringLiteral("20070101.100001");

class HistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(App::boottext.create(logDir.filePath(QStringLiteral("launch messages.txt"))));
        globalStuff::mDb.reset();
        globalStuff::InDbName = QStringLiteral("charts.vdb");
        globalStuff::OpenOrCreate();
        ASSERT_TRUE(globalStuff::mDb);
        m_hosts = std::make_unique<TestHosts>(
            QStringList{quotes::urls::kHistoryCsvHost, quotes::urls::kInvestorHost}, server.baseUrl());
        globalStuff::LoadMosDays();
        globalStuff::LoadMarkets();
        globalStuff::holidays = QStringLiteral("1");
        globalStuff::svInt = QStringLiteral("0");
        globalStuff::KillFetch = false;
        globalStuff::done = true;
        globalStuff::gthist = false;
        globalStuff::qwkOn = false;
        globalStuff::histMarked = false;
        globalStuff::hist.assign(3, QStringList(30));
        globalStuff::retrvdays = 30;

        w = mainWindow::instance();
        w->equityTP->setCurrentIndex(0);
        plat::Listbox *e = w->equityLB;
        e->DeleteAllRows();
        e->setColumnCount(13);
        addEquity("IBM Intl Business Machines", kIbmId, "2");
        addEquity("ABC Abc Mining", kAbcId, "0");
    }

    void TearDown() override
    {
        CFReadStream::releaseCurrent();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        plat::Timer::setScale(1.0);
        globalStuff::mDb.reset();
        App::boottext.Close();
    }

    void addEquity(const char *text, const QString &id, const char *market)
    {
        QStringList cells(13);
        cells[0] = QString::fromLatin1(text);
        cells[4] = id;
        cells[5] = QString::fromLatin1(market);
        w->equityLB->AddRow(cells);
    }

    // The stored strings of a month ("" when it has no row) and the rows.
    QString days(const QString &id, int month, int year, bool highLow = false) const
    {
        auto rs = globalStuff::mDb->SqlSelect(
            QStringLiteral("select * from Price where priceIDDB = ? and MonthDB = ? and YearDB = ?"), {id, month, year});
        if (!rs->FirstRecord())
            return QString();
        return rs->field(highLow ? QStringLiteral("DayStringhlDB") : QStringLiteral("DayStringDB"));
    }
    int priceRows() const
    {
        return int(globalStuff::mDb->mPrc->RecordCount());
    }
    // A stored row written directly, as an earlier save left it.
    void storeMonth(const QString &id, int month, int year, const QString &daysText, const QString &highLow)
    {
        globalStuff::mDb->SqlExecute(QStringLiteral("insert into Price (MonthDB, YearDB, DayStringDB, DayStringhlDB, "
                                                    "priceIDDB) values (?, ?, ?, ?, ?)"),
                                     {month, year, daysText, highLow, id});
    }
    // Any write to the month fails, as a full disk or a locked file would.
    void failWritesOf(int month)
    {
        for (const char *event : {"insert", "update"})
            globalStuff::mDb->SqlExecute(QStringLiteral("create trigger fail_%1 before %1 on Price when new.MonthDB = %2 "
                                                        "begin select raise(abort, 'disk full'); end")
                                             .arg(QLatin1String(event))
                                             .arg(month));
    }

    QTemporaryDir logDir;
    TempDataFolder data;
    LocalHttpServer server;
    MessageRecorder messages;
    mainWindow *w = nullptr;

private:
    std::unique_ptr<TestHosts> m_hosts;
};

// The empty frame of a month of `days` days, as stored.
inline QString frame(int days)
{
    QString s = QStringLiteral("/");
    for (int k = 1; k <= days + 1; ++k)
        s += QStringLiteral("%1/").arg(k, 2, 10, QLatin1Char('0'));
    return s;
}

// The frame with some slots filled: {day, content}.
inline QString filled(int days, std::initializer_list<std::pair<int, const char *>> contents)
{
    QString s = frame(days);
    for (const auto &[day, content] : contents) {
        const QString key = QStringLiteral("/%1/").arg(day, 2, 10, QLatin1Char('0'));
        s.replace(key, key.chopped(1) + QString::fromLatin1(content) + QLatin1Char('/'));
    }
    return s;
}
