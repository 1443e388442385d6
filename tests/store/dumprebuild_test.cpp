// The rebuild of a database file from its dump (the main file from its
// backup, the archive from its dump) takes a dump of the previous schema
// whole: each field of the dump fits the declared one without loss (a
// bounded text into a Text, a shorter text into a longer one), and the
// tables the upgrade adds get what it gives them. A dump that would cut
// or retype a field is refused, and the file stays as it was.

#include "StoreTest.h"

#include "store/DatabaseMaintenance.h"
#include "store/archivedump.h"
#include "store/industries.h"
#include "support/PreviousSchema.h"

namespace {

QString firstValue(plat::db::Database &db, const QString &sql)
{
    auto rs = db.SqlSelect(sql);
    return rs->FirstRecord() ? rs->field(rs->fieldNames().first()) : QString();
}

// The dump's text after its byte-order mark, changed, written back.
void editDump(const QString &path, const QString &from, const QString &to)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), bytes.size() / 2 - 1);
    ASSERT_TRUE(text.contains(from));
    text.replace(from, to);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray("\xff\xfe", 2) + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2));
}

} // namespace

TEST_F(StoreTest, TheMainFileIsRebuiltWholeFromABackupOfThePreviousSchema)
{
    previous::mainDump(data.file(DatabaseMaintenance::kBackupName));
    DatabaseMaintenance::Restore();
    ASSERT_TRUE(globalStuff::mDb);
    MyDB &db = *globalStuff::mDb;
    EXPECT_EQ(firstValue(db, QStringLiteral("select NoteDB from Equity")), previous::note());
    EXPECT_EQ(firstValue(db, QStringLiteral("select PerfDB || '|' || TargDB from Equity")),
              previous::kPerf + QStringLiteral("|") + previous::kTarg);
    EXPECT_EQ(firstValue(db, QStringLiteral("select HolidayDB || '|' || SizeDB from Choices")),
              previous::kHoliday + QStringLiteral("|") + previous::kSize);
    globalStuff::LoadIndustries();
    EXPECT_EQ(firstValue(db, QStringLiteral("select count(*) from Industry")).toInt(),
              globalStuff::IndustryDict.Count() - 1);
    EXPECT_EQ(firstValue(db, QStringLiteral("select Descript from Industry where Letter = 'a'")),
              globalStuff::IndustryDict.ValueAt(0).chopped(int(qstrlen(" Sector"))).trimmed());
    EXPECT_EQ(db.SchemaVersion(), kSchemaVersion);
    EXPECT_NO_THROW(db.RequireSound(MyDB()));
}

TEST_F(StoreTest, TheArchiveIsRebuiltWholeFromADumpOfThePreviousSchema)
{
    previous::archiveDump(data.file(ArchiveDump::kDumpName));
    ASSERT_TRUE(ArchiveDump::RebuildsMissing());
    ArchiveDump::Rebuild();
    ASSERT_TRUE(globalStuff::aDb);
    plat::db::Database &db = *globalStuff::aDb;
    EXPECT_EQ(firstValue(db, QStringLiteral("select NoteA from aEquity")), previous::note());
    EXPECT_EQ(firstValue(db, QStringLiteral("select PerfA || '|' || TargA from aEquity")),
              previous::kPerf + QStringLiteral("|") + previous::kTarg);
    EXPECT_EQ(firstValue(db, QStringLiteral("select count(*) from aPrice")), QStringLiteral("1"));
    EXPECT_EQ(db.SchemaVersion(), kSchemaVersion);
    EXPECT_NO_THROW(db.RequireSound(MyADB()));
}

// A dump whose field is wider than the declared one, or of a kind the
// declared one does not hold without loss: the rebuild is refused with
// the field named, and the missing archive stays missing.
TEST_F(StoreTest, ADumpThatWouldCutOrRetypeAFieldIsRefused)
{
    const struct {
        const char *name;
        QString from, to, reason;
    } cases[] = {
        {"wider", QStringLiteral("Name=\"PerfA\" Kind=\"String\" Length=\"12\""),
         QStringLiteral("Name=\"PerfA\" Kind=\"String\" Length=\"17\""),
         QStringLiteral("the field PerfA of table aEquity holds 16 characters, the dump describes 17")},
        {"retyped", QStringLiteral("Name=\"MonthA\" Kind=\"Short\""), QStringLiteral("Name=\"MonthA\" Kind=\"String\""),
         QStringLiteral("the field MonthA of table aPrice is of kind Short, the dump describes String")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        data.clear();
        const QString dump = data.file(ArchiveDump::kDumpName);
        previous::archiveDump(dump);
        editDump(dump, c.from, c.to);
        const QByteArray bytes = fileBytes(dump);
        try {
            ArchiveDump::Rebuild();
            ADD_FAILURE() << "rebuilt";
        } catch (const plat::Exception &e) {
            EXPECT_TRUE(e.message().contains(c.reason)) << e.message().toStdString();
        }
        EXPECT_EQ(QDir(data.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{ArchiveDump::kDumpName});
        EXPECT_EQ(fileBytes(dump), bytes);
    }
}
