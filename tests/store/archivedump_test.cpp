// The archive's dump and its rebuild, and the check both the main file and
// the archive pass before a copy is made of them: a file as the program
// makes it passes; an archive that another program holds is refused as
// such, one whose dump finds no room says why, and a dump that declares
// shorter fields than the program rebuilds the archive with its values
// whole.

#include "StoreTest.h"

#include "platform/system/Timer.h"
#include "store/RefusedFile.h"
#include "store/archivedump.h"
#include "support/DamagedPages.h"
#include "support/FullDisk.h"

#include <QDir>
#include <cerrno>
#include <cstring>

namespace {

const QString kArchive = QStringLiteral("charts archive.vdb");
const QString kDump = QStringLiteral("charts archive.xml");

struct ArchiveDumpTest : StoreTest {
    void TearDown() override
    {
        plat::Timer::setScale(1.0);
        globalStuff::aDb.reset();
        StoreTest::TearDown();
    }
    // Opens (or creates) the archive the way the program does.
    void openArchive()
    {
        globalStuff::InDbName = kArchive;
        globalStuff::OpenOrCreate();
        ASSERT_TRUE(globalStuff::aDb);
    }
    void addMonths(int count, const QString &days)
    {
        MyADB &archive = *globalStuff::aDb;
        plat::db::Database::Transaction tx(archive);
        for (int month = 0; month < count; ++month) {
            archive.aPrc->SetBlank();
            archive.aPrc->amonth->setInt(month % 12 + 1);
            archive.aPrc->aYear->setInt(1990 + month / 12);
            archive.aPrc->adaystring->setString(days);
            archive.aPrc->apriceID->setString(QStringLiteral("20060101.120000"));
            archive.aPrc->AddRecord();
        }
        tx.commit();
    }
    QString daysOfFirstMonth()
    {
        auto rs = globalStuff::aDb->SqlSelect(QStringLiteral("select DayStringA from aPrice order by rowid"));
        return rs->FirstRecord() ? rs->field(QStringLiteral("DayStringA")) : QString();
    }
};

} // namespace

// Nothing sound is called damaged: a main file and an archive as the
// program creates them hold exactly what the program declares, lengths
// and kinds included.
TEST_F(ArchiveDumpTest, FilesAsTheProgramCreatesThemPassTheirCheck)
{
    MyDB main;
    main.Create(data.file(QStringLiteral("charts.vdb")), kSchemaVersion);
    EXPECT_TRUE(main.Shortfalls(MyDB()).empty());
    EXPECT_NO_THROW(main.RequireSound(MyDB()));
    MyADB archive;
    archive.Create(data.file(kArchive), kSchemaVersion);
    EXPECT_TRUE(archive.Shortfalls(MyADB()).empty());
    EXPECT_NO_THROW(archive.RequireSound(MyADB()));
}

// Another program holds the archive in an exclusive transaction while its
// dump is written: the refusal says that the file is in use, that nothing
// was written and to try again, never that it is damaged, and the old
// dump stays byte for byte as it was; once the other program is done, the
// dump is written.
TEST_F(ArchiveDumpTest, AnArchiveThatAnotherProgramHoldsIsNotDumpedAndNotCalledDamaged)
{
    // SQLite's wait for the lock, 2 s, taken down to 20 ms.
    plat::Timer::setScale(0.01);
    openArchive();
    addMonths(12, QStringLiteral("/01 12.50*1"));
    ArchiveDump::Write();
    const QByteArray good = data.read(kDump);
    ASSERT_FALSE(good.isEmpty());
    addMonths(1, QStringLiteral("/02 13.50*1"));
    {
        damaged::HeldFile held(data.file(kArchive));
        try {
            ArchiveDump::Write();
            ADD_FAILURE() << "the dump of a held archive was written";
        } catch (const RefusedFile::FileInUse &e) {
            EXPECT_EQ(e.message(), RefusedFile::Busy(kArchive, QStringLiteral("No dump is written from it, and the "
                                                                             "archive and \"charts archive.xml\" are "
                                                                             "kept as they were.")));
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("\"charts archive.vdb\" is in use by another program.")))
                << e.message().toStdString();
        }
        EXPECT_TRUE(data.read(kDump) == good) << "the dump was rewritten";
    }
    EXPECT_NO_THROW(ArchiveDump::Write());
    EXPECT_NE(data.read(kDump), good);
}

// An archive's dump that the disk has no room for fails with the system's
// reason (here the file size limit's, "File too large"), not Qt's text for
// a cancelled save, and the old dump is kept with nothing beside it.
TEST_F(ArchiveDumpTest, ADumpWithoutRoomGivesTheSystemsReasonAndKeepsTheOldDump)
{
    openArchive();
    addMonths(240, QStringLiteral("/01 12.50*120000").repeated(28));
    const QByteArray old("the dump of the last close");
    data.write(kDump, old);
    try {
        FullDisk full(16 * 1024);
        ArchiveDump::Write();
        ADD_FAILURE() << "the dump was written";
    } catch (const plat::Exception &e) {
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("charts archive.xml: ")
                                         + QString::fromLocal8Bit(std::strerror(EFBIG))))
            << e.message().toStdString();
    }
    EXPECT_EQ(data.read(kDump), old);
    EXPECT_EQ(QDir(data.path()).entryList({kDump + QStringLiteral("*")}, QDir::Files), QStringList{kDump});
}

// A dump written from an archive whose DayStringA a flipped bit had
// shortened to 100 declares that length; the rebuild makes its file from
// the program's own tables, so the values come back whole and the rebuilt
// archive passes its check.
TEST_F(ArchiveDumpTest, ARebuildFromADumpOfAShortenedFieldKeepsTheValuesWhole)
{
    const QString days = QStringLiteral("/01 12.50*120000").repeated(28);
    openArchive();
    addMonths(3, days);
    globalStuff::aDb->Close();
    const QByteArray field = "\"DayStringA\" VARCHAR(500)";
    damaged::flipBitOf(data.file(kArchive), field, field.indexOf("500"), 0x04);
    {
        plat::db::Database damagedFile;
        damagedFile.Open(data.file(kArchive));
        damagedFile.Dump(data.file(kDump));
    }
    globalStuff::aDb->Open(data.file(kArchive));
    ASSERT_EQ(globalStuff::aDb->aPrc->adaystring->maxLength(), 100);

    ArchiveDump::Rebuild();
    ASSERT_TRUE(globalStuff::aDb && globalStuff::aDb->isOpen());
    EXPECT_EQ(daysOfFirstMonth(), days);
    EXPECT_EQ(globalStuff::aDb->aPrc->adaystring->maxLength(), 500);
    EXPECT_NO_THROW(globalStuff::aDb->RequireSound(MyADB()));
}
