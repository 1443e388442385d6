// A main database of realistic size on the program's own schema (MyDB):
// 200 equities, each with 20 years of monthly price records (48,000 price
// rows), built once per benchmark program in a temporary folder. The dump
// and quit benchmarks share it, so they measure the same file; buildDb
// builds one of another size.
#pragma once

#include "store/MyDB.h"

#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>

namespace bench {

inline QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

inline QString work(const QString &name)
{
    return workDir().filePath(name);
}

// "/MM" then per trading day "/DD close*volume" (or "/DD low*high").
inline QString dayString(QRandomGenerator &rng, int month, bool highLow)
{
    QString s = QStringLiteral("/%1").arg(month, 2, 10, QLatin1Char('0'));
    double price = 5 + rng.bounded(200.0);
    for (int day = 1; day <= 31 && s.size() < 470; ++day) {
        if (day % 7 == 6 || day % 7 == 0)
            continue; // weekends
        price *= 0.97 + rng.bounded(0.06);
        s += QStringLiteral("/%1 %2*").arg(day, 2, 10, QLatin1Char('0')).arg(price, 0, 'f', 2);
        if (highLow)
            s += QString::number(price * (1.0 + rng.bounded(0.05)), 'f', 2);
        else
            s += QString::number(10000 + rng.bounded(900000));
    }
    return s;
}

inline void addEquity(MyDB &db, QRandomGenerator &rng, int e, int years = 20)
{
    const int monthDay = (e / 28 % 12 + 1) * 100 + e % 28 + 1;
    const QString id = QStringLiteral("2004%1.%2")
                           .arg(monthDay, 4, 10, QLatin1Char('0'))
                           .arg(100000 + e, 6, 10, QLatin1Char('0'));
    db.mEq->SetBlank();
    db.mEq->dbdescript->setString(QStringLiteral("SYM%1.L - Company %1 plc").arg(e));
    db.mEq->dbhigh->setString(QStringLiteral("123.45"));
    db.mEq->dbperf->setString(QStringLiteral("aOutPerform3"));
    db.mEq->dbequityID->setString(id);
    db.mEq->dbnote->setString(QStringLiteral("Bought after results & \"guidance\".\rWatch <support>."));
    db.mEq->AddRecord();
    for (int year = 2024 - years; year < 2024; ++year) {
        for (int month = 1; month <= 12; ++month) {
            db.mPrc->SetBlank();
            db.mPrc->dbmonth->setInt(month);
            db.mPrc->dbyear->setInt(year);
            db.mPrc->dbDaystring->setString(dayString(rng, month, false));
            db.mPrc->dbDaystringHL->setString(dayString(rng, month, true));
            db.mPrc->dbpriceID->setString(id);
            db.mPrc->AddRecord();
        }
    }
}

// A file of that many equities with that many years of monthly records
// each, built under the name in the work folder.
inline QString buildDb(const QString &name, int equities, int years)
{
    const QString p = work(name);
    MyDB db;
    db.Create(p);
    QRandomGenerator rng(42);
    plat::db::Database::Transaction tx(db);
    for (int e = 0; e < equities; ++e)
        addEquity(db, rng, e, years);
    tx.commit();
    db.Close();
    return p;
}

// The built file "charts.vdb" in the work folder.
inline const QString &sourceDb()
{
    static const QString path = buildDb(QStringLiteral("charts.vdb"), 200, 20);
    return path;
}

} // namespace bench
