#pragma once
// The archive window over the openers' fixture: the main window shown on a
// test screen, the menus bound, a fresh data folder, the message recorder
// and the timer scale. Archives are written through the store's own archive
// classes before the window opens; a readable dump "charts archive.xml"
// without rows exists unless a test removes it.

#include "mainwindow/OpenerFixture.h"

#include "app/App.h"
#include "menus/MenuDispatch.h"
#include "menus/MenuItems.h"
#include "platform/system/Settings.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/Screens.h"
#include "platform/ui/StaticText.h"
#include "store/ArchiveRows.h"
#include "store/MyDB.h"
#include "store/databases.h"
#include "store/months.h"
#include "windows/ArchiveWindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QProgressBar>
#include <QTest>

#include <utility>
#include <vector>

namespace archivetest {

struct Month {
    int month;
    int year;
};

struct ArchivedEquity {
    QString descript;
    QString id;
    QString perf;
    std::vector<Month> months;
};

inline const QString kDump = QStringLiteral("charts archive.xml");
// A dump of the archive that a rebuild can use, holding no rows: the
// opening leaves it as it is.
inline const QByteArray kReadableDump = [] {
    const QString text = QChar(0xFEFF)
        + QStringLiteral("<DatabaseDesc Name=\"charts archive.vdb\">\n</DatabaseDesc>\n");
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}();

class ArchiveTest : public OpenerTest {
protected:
    void SetUp() override
    {
        OpenerTest::SetUp();
        ArchiveWindow::destroyInstance();
        // As start-up does: an archive copy reaches the window's list.
        ArchiveWindow::InstallListHook();
        App::menuCommandLog.clear();
        globalStuff::LoadMosDays();
        globalStuff::FlagsOn = true;
        globalStuff::captionSet = QStringLiteral("1");
        plat::SetTestScreens({QRect(0, 0, 1600, 1000)}, {QRect(0, 0, 1600, 1000)});
        globalStuff::whichscreen = 0;
        globalStuff::whichsize = {1600, 1000};
        w->show();
        w->move(200, 100);
        data.write(kDump, kReadableDump);
    }
    void TearDown() override
    {
        ArchiveWindow::destroyInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        globalStuff::aDb.reset();
        OpenerTest::TearDown();
    }

    // Writes the archive file with these equities and months.
    void writeArchive(const std::vector<ArchivedEquity> &equities)
    {
        plat::EnsureDataFolder();
        QFile::remove(data.file(globalStuff::kArchiveDbName));
        MyADB db;
        db.Create(data.file(globalStuff::kArchiveDbName));
        for (const ArchivedEquity &e : equities) {
            db.aEq->SetBlank();
            db.aEq->aDescript->setString(e.descript);
            db.aEq->aPerf->setString(e.perf);
            db.aEq->aequityID->setString(e.id);
            db.aEq->AddRecord();
            for (const Month &m : e.months) {
                db.aPrc->SetBlank();
                db.aPrc->amonth->setInt(m.month);
                db.aPrc->aYear->setInt(m.year);
                db.aPrc->adaystring->setString(QStringLiteral("/01 1.00*100"));
                db.aPrc->apriceID->setString(e.id);
                db.aPrc->AddRecord();
            }
        }
        db.Flush();
        db.Close();
    }

    // Three equities, written out of their list order: DEF with two months
    // across a year's end, ABC with none, XYZ with one.
    void threeEquities()
    {
        writeArchive({{QStringLiteral("XYZ-N - Other Inc"), QStringLiteral("20090312.101010"),
                       QStringLiteral("bNot Rated7"), {{5, 2008}}},
                      {QStringLiteral("DEF-T - Def Co"), QStringLiteral("20080304.235959"),
                       QStringLiteral("aOutPerform6"), {{1, 2007}, {12, 2006}}},
                      {QStringLiteral("ABC-N - Abc Corp"), QStringLiteral("20080105.143005"),
                       QStringLiteral("aOutPerform4"), {}}});
    }

    static ArchiveWindow *archive() { return ArchiveWindow::instance(); }
    static plat::Listbox &list() { return *ArchiveWindow::instance()->archLB; }
    static TBArchive &bar() { return *ArchiveWindow::instance()->TBArchive1; }

    static QStringList take()
    {
        const QStringList log = App::menuCommandLog;
        App::menuCommandLog.clear();
        return log;
    }
    // The list as "text|id|market" lines, "+" after a checked row.
    static QStringList rows()
    {
        QStringList out;
        for (int r = 0; r < list().ListCount(); ++r)
            out << list().Cell(r, 0) + '|' + list().Cell(r, 2) + '|' + list().Cell(r, 3)
                    + (archiverows::IsChecked(list(), r) ? QStringLiteral("+") : QString());
        return out;
    }
    // The enabled record items TA1 to TA4 and the others TA5 to TA7, as
    // "1111 111".
    static QString items()
    {
        QString s;
        for (QAction *a : {bar().TA1, bar().TA2, bar().TA3, bar().TA4})
            s += a->isEnabled() ? '1' : '0';
        s += ' ';
        for (QAction *a : {bar().TA5, bar().TA6, bar().TA7})
            s += a->isEnabled() ? '1' : '0';
        return s;
    }
    // A press in the list at (x, y), with the secondary button when asked.
    static void press(int x, int y, bool contextual = false)
    {
        QTest::mouseClick(&list(), contextual ? Qt::RightButton : Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    }
    // The centre of a row's check box, and a point on its text.
    static QPoint boxOf(int row)
    {
        const int top = plat::Listbox::kHeadingHeight + row * ArchiveWindow::kRowHeight;
        return QPoint(list().ColumnLeft(1) + plat::Listbox::kCheckBoxArea / 2, top + ArchiveWindow::kRowHeight / 2);
    }
    static QPoint textOf(int row)
    {
        const int top = plat::Listbox::kHeadingHeight + row * ArchiveWindow::kRowHeight;
        return QPoint(list().ColumnLeft(0) + 100, top + ArchiveWindow::kRowHeight / 2);
    }
};

} // namespace archivetest
