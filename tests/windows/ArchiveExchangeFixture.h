#pragma once
// The archive window over a real archive in a temporary data folder, with a
// main window and its database, the message recorder, both file dialogs
// answered by the test, and the timer scale near zero. The archive is
// written before the window opens, so the window's first opening dumps it.

#include "mainwindow/mainWindow.h"
#include "platform/db/Database.h"
#include "platform/system/Settings.h"
#include "platform/system/Timer.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/StaticText.h"
#include "store/MyDB.h"
#include "store/archivedump.h"
#include "store/databases.h"
#include "store/globalStuff.h"
#include "store/months.h"
#include "support/DamagedPages.h"
#include "support/FullDisk.h"
#include "support/GlobalState.h"
#include "support/MessageRecorder.h"
#include "support/TempDataFolder.h"
#include "windows/ArchiveWindow.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProgressBar>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The status line while the window shows the archive itself.
inline const QString kArchiveView = QStringLiteral("Working with Archive Database: CHARTS ARCHIVE.VDB");

struct ArchivedMonth {
    int year;
    int month;
    QString days;
};

struct ArchivedEquity {
    QString descript;
    QString id;
    QString perf = QStringLiteral("aGood0");
    QString buy;
    QString note;
    std::vector<ArchivedMonth> months;
};

class ArchiveExchangeTest : public ::testing::Test {
protected:
    TempDataFolder data;
    MessageRecorder messages;
    mainWindow *w = nullptr;
    // What the dialogs answer (nothing: cancelled) and what they were asked.
    std::optional<QString> saveAnswer, openAnswer;
    QList<plat::SaveFileRequest> saveRequests;
    QList<plat::OpenFileRequest> openRequests;

    void SetUp() override
    {
        ArchiveWindow::destroyInstance();
        mainWindow::destroyInstance();
        ResetGlobalStuff();
        // As start-up does: an archive copy reaches the window's list.
        ArchiveWindow::InstallListHook();
        plat::Timer::setScale(0.001);
        globalStuff::LoadMosDays();
        globalStuff::saveload = QStringLiteral("0");
        globalStuff::InDbName = globalStuff::kMainDbName;
        globalStuff::OpenOrCreate();
        ASSERT_TRUE(globalStuff::mDb);
        w = mainWindow::instance();
        plat::SetSaveFileChooser([this](const plat::SaveFileRequest &r) {
            saveRequests << r;
            return saveAnswer;
        });
        plat::SetOpenFileChooser([this](const plat::OpenFileRequest &r) {
            openRequests << r;
            return openAnswer;
        });
    }

    void TearDown() override
    {
        if (ArchiveWindow::exists())
            ArchiveWindow::instance()->close();
        ArchiveWindow::destroyInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        plat::SetSaveFileChooser({});
        plat::SetOpenFileChooser({});
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        mainWindow::destroyInstance();
        ResetGlobalStuff();
    }

    static void append(MyADB &db, const ArchivedEquity &e)
    {
        db.aEq->SetBlank();
        db.aEq->aDescript->setString(e.descript);
        db.aEq->aHigh->setString(QStringLiteral("12.00"));
        db.aEq->aLow->setString(QStringLiteral("10.00"));
        db.aEq->aTarg->setString(QStringLiteral("15.00"));
        db.aEq->adivd->setString(QStringLiteral(".50"));
        db.aEq->aBuy->setString(e.buy);
        db.aEq->aPerf->setString(e.perf);
        db.aEq->aequityID->setString(e.id);
        db.aEq->anote->setString(e.note);
        db.aEq->AddRecord();
        for (const ArchivedMonth &m : e.months) {
            db.aPrc->SetBlank();
            db.aPrc->apriceID->setString(e.id);
            db.aPrc->amonth->setInt(m.month);
            db.aPrc->aYear->setInt(m.year);
            db.aPrc->adaystring->setString(m.days);
            db.aPrc->adaystringHL->setString(m.days + QStringLiteral("hl"));
            db.aPrc->AddRecord();
        }
    }

    // Writes the archive file before the window opens.
    void seedArchive(const std::vector<ArchivedEquity> &equities)
    {
        plat::EnsureDataFolder();
        MyADB db;
        db.Create(data.file(globalStuff::kArchiveDbName));
        db.setSchemaVersion(kSchemaVersion);
        for (const ArchivedEquity &e : equities)
            append(db, e);
        db.Close();
    }

    ArchiveWindow *open()
    {
        ArchiveWindow *a = ArchiveWindow::instance();
        QApplication::processEvents();
        return a;
    }

    // The rows of the list: text and check, one line each.
    static QStringList rows(const ArchiveWindow &a)
    {
        QStringList out;
        for (int r = 0; r < a.archLB->ListCount(); ++r)
            out << a.archLB->Cell(r, 0).trimmed();
        return out;
    }

    // The archive's content in the open database: "id descript buy note" and
    // "id year/month days", ordered.
    static QStringList content()
    {
        QStringList out;
        auto eq = globalStuff::aDb->SqlSelect(QStringLiteral("select * from aEquity order by equityIDA"));
        for (bool on = eq->FirstRecord(); on; on = eq->NextRecord())
            out << QStringList{eq->field("equityIDA"), eq->field("DescriptA"), eq->field("BuyA"), eq->field("NoteA")}
                       .join(QLatin1Char('|'));
        auto pr = globalStuff::aDb->SqlSelect(
            QStringLiteral("select * from aPrice order by priceIDA, YearA, MonthA"));
        for (bool on = pr->FirstRecord(); on; on = pr->NextRecord())
            out << pr->field("priceIDA") + QLatin1Char(' ') + pr->field("YearA") + QLatin1Char('/')
                    + pr->field("MonthA") + QLatin1Char(' ') + pr->field("DayStringA");
        return out;
    }

    // A fill of the archive's tables (an import, a mirror) over an archive
    // that another program holds, from before the window opened or from
    // after it, or on a full disk.
    struct HeldFill {
        const char *what;
        bool heldFromTheOpening;
        std::optional<damaged::HeldFile::Hold> hold;
        bool full; // the disk full
        QString reason;
    };
    // Each case through fill on a window opened afresh: one box that holds
    // the case's reason and no statement, the archive listed as it was, and
    // both files in the data folder as they were.
    void expectEachHeldFillChangesNothing(const std::vector<HeldFill> &cases,
                                          const std::function<void(ArchiveWindow &)> &fill)
    {
        const QString archivePath = data.file(globalStuff::kArchiveDbName);
        plat::Timer::setScale(0.01);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.what);
            if (ArchiveWindow::exists())
                ArchiveWindow::instance()->close();
            ArchiveWindow::destroyInstance();
            std::unique_ptr<damaged::HeldFile> held;
            if (c.heldFromTheOpening)
                held = std::make_unique<damaged::HeldFile>(archivePath, *c.hold);
            ArchiveWindow *a = open();
            const QByteArray archive = data.read(globalStuff::kArchiveDbName);
            const QByteArray dump = data.read(ArchiveDump::kDumpName);
            if (c.hold && !held)
                held = std::make_unique<damaged::HeldFile>(archivePath, *c.hold);
            const QStringList listed = rows(*a);
            messages.clear();
            {
                std::unique_ptr<FullDisk> full =
                    c.full ? std::make_unique<FullDisk>(QFileInfo(archivePath).size()) : nullptr;
                fill(*a);
            }
            ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join(QChar(u'\n')).toStdString();
            const QString box = messages.last();
            EXPECT_TRUE(box.contains(c.reason)) << box.toStdString();
            for (const char *statement : {"INSERT INTO", "DELETE FROM", "CREATE TABLE", "DROP TABLE", "BEGIN", "COMMIT"})
                EXPECT_FALSE(box.contains(QLatin1String(statement))) << statement << ": " << box.toStdString();
            EXPECT_EQ(a->st2->text(), kArchiveView);
            EXPECT_EQ(rows(*a), listed);
            held.reset();
            EXPECT_EQ(data.read(globalStuff::kArchiveDbName), archive);
            EXPECT_EQ(data.read(ArchiveDump::kDumpName), dump);
        }
        plat::Timer::setScale(0.001);
    }

    static int rowOf(const ArchiveWindow &a, const QString &start)
    {
        for (int r = 0; r < a.archLB->ListCount(); ++r)
            if (a.archLB->Cell(r, 0).trimmed().startsWith(start))
                return r;
        return -1;
    }

    static void check(ArchiveWindow &a, int row)
    {
        ASSERT_GE(row, 0);
        a.archLB->setCellCheck(row, 1, true);
    }
};
