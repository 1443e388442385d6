#pragma once
// The menu commands over a main window on a real main database: equities
// written through the table objects, the preferences record, the message
// recorder, the timer scale near zero, and the equity list loaded.

#include "MenuFixture.h"

#include "mainwindow/FetchCells.h"
#include "quotes/CFReadStream.h"
#include "platform/system/Settings.h"
#include "store/MyDB.h"
#include "store/journal.h"
#include "support/MessageRecorder.h"
#include "windows/Waitwindow.h"

#include <QCoreApplication>
#include <QGuiApplication>

class CommandTest : public MenuTest {
protected:
    MessageRecorder messages;

    void SetUp() override
    {
        MenuTest::SetUp();
        plat::Timer::setScale(0.001);
        ASSERT_TRUE(globalStuff::mDb);
        addChoices();
    }
    void TearDown() override
    {
        if (Waitwindow::exists())
            delete Waitwindow::instance();
        // A history or quote request leaves its stream as the current one.
        CFReadStream::releaseCurrent();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        MenuTest::TearDown();
    }

    void addChoices(const QString &size = QStringLiteral("8"))
    {
        Choices *c = globalStuff::mDb->mPrf;
        c->SetBlank();
        c->dbsize->setString(size);
        c->dbposition->setString(QStringLiteral("22 40"));
        c->dbholiday->setString(QStringLiteral("1 0 0 0 0 0 1"));
        c->AddRecord();
        c->Flush();
    }
    // An equity: description (symbol first), market digit, sector letter.
    void addEquity(const QString &descript, const QString &id, const QString &market = QStringLiteral("0"))
    {
        Equity *e = globalStuff::mDb->mEq;
        e->SetBlank();
        e->dbdescript->setString(descript);
        e->dbequityID->setString(id);
        e->dbperf->setString(QStringLiteral("aGood") + market);
        e->dbhigh->setString(QStringLiteral("12.00"));
        e->dblow->setString(QStringLiteral("10.00"));
        e->dbtarg->setString(QStringLiteral("15.00"));
        e->dbdivd->setString(QStringLiteral("1.20"));
        e->AddRecord();
        e->Flush();
    }
    void addMonth(const QString &id, int year, int month, const QString &days)
    {
        Price *p = globalStuff::mDb->mPrc;
        p->SetBlank();
        p->dbpriceID->setString(id);
        p->dbyear->setInt(year);
        p->dbmonth->setInt(month);
        p->dbDaystring->setString(days);
        p->AddRecord();
        p->Flush();
    }
    int count(const QString &table)
    {
        auto rs = globalStuff::mDb->SqlSelect(QStringLiteral("select count(*) as n from ") + table);
        const int n = rs->FirstRecord() ? rs->field(QStringLiteral("n")).toInt() : -1;
        return n;
    }
    // The equity list's row texts, sector headings included.
    QStringList listed() const
    {
        QStringList rows;
        for (int r = 0; r < w->equityLB->ListCount(); ++r)
            rows << w->equityLB->Cell(r, 0);
        return rows;
    }
};
