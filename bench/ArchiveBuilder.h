// An archive database of realistic size on the program's own schema (MyADB):
// a number of archived equities, each with 20 years of monthly price
// records, written through the store's table classes in one transaction.
// The archive list, exchange and restore benchmarks share it.
#pragma once

#include "MainDbBuilder.h"

#include "platform/system/Settings.h"
#include "store/MyDB.h"
#include "store/databases.h"

#include <QDir>
#include <QRandomGenerator>
#include <QString>

namespace bench {

// The archived equity e's id: a creation day in 2004 and a serial number.
inline QString archiveId(int e)
{
    const int monthDay = (e / 28 % 12 + 1) * 100 + e % 28 + 1;
    return QStringLiteral("2004%1.%2").arg(monthDay, 4, 10, QLatin1Char('0')).arg(100000 + e, 6, 10, QLatin1Char('0'));
}

// Writes `equities` archived equities into a new archive file at `path`
// (replacing one that is there): descriptions in an order other than the
// ids', markets 0 to 7 in turn, months of 2004 to 2023.
inline void buildArchive(const QString &path, int equities, quint32 seed = 7)
{
    QFile::remove(path);
    MyADB db;
    db.Create(path);
    QRandomGenerator rng(seed);
    {
        plat::db::Database::Transaction tx(db);
        for (int e = 0; e < equities; ++e) {
            const QString id = archiveId(e);
            // A scrambled name, so the list's order is not the ids'.
            const int key = int((quint64(e) * 7919u) % quint64(equities));
            db.aEq->SetBlank();
            db.aEq->aDescript->setString(QStringLiteral("SYM%1.L - Company %2 plc").arg(key, 5, 10, QLatin1Char('0')).arg(e));
            db.aEq->aHigh->setString(QStringLiteral("123.45"));
            db.aEq->aPerf->setString(QStringLiteral("aOutPerform%1").arg(e % 8));
            db.aEq->aequityID->setString(id);
            db.aEq->anote->setString(QStringLiteral("Archived after results."));
            db.aEq->AddRecord();
            for (int year = 2004; year < 2024; ++year) {
                for (int month = 1; month <= 12; ++month) {
                    db.aPrc->SetBlank();
                    db.aPrc->amonth->setInt(month);
                    db.aPrc->aYear->setInt(year);
                    db.aPrc->adaystring->setString(dayString(rng, month, false));
                    db.aPrc->adaystringHL->setString(dayString(rng, month, true));
                    db.aPrc->apriceID->setString(id);
                    db.aPrc->AddRecord();
                }
            }
        }
        tx.commit();
    }
    db.Close();
}

// The same in the program's data folder, where the archive window opens it.
inline QString buildDataFolderArchive(int equities, quint32 seed = 7)
{
    plat::EnsureDataFolder();
    const QString path = QDir(plat::DataFolder()).filePath(globalStuff::kArchiveDbName);
    buildArchive(path, equities, seed);
    return path;
}

} // namespace bench
