// Database > Restore the Database from a backup that the program wrote
// before the version 5 upgrade: every value comes back whole in the longer
// fields of the current schema, the notes as texts, and the sector table,
// which that schema lacks, gets the sectors the upgrade gives it.

#include "CommandFixture.h"

#include "store/industries.h"
#include "support/PreviousSchema.h"

#include <QDir>

namespace {

const QString kBackup = QStringLiteral("charts backup.xml");

class RestorePreviousSchemaTest : public CommandTest {
protected:
    QString value(const QString &sql)
    {
        auto rs = globalStuff::mDb->SqlSelect(sql);
        return rs->FirstRecord() ? rs->field(rs->fieldNames().first()) : QString();
    }
};

TEST_F(RestorePreviousSchemaTest, ABackupOfThePreviousSchemaRestoresWhole)
{
    addEquity(QStringLiteral("NEW New Gold"), QStringLiteral("20100101.000000"));
    globalStuff::mDb->setSchemaVersion(kSchemaVersion);
    globalStuff::GetBase();
    previous::mainDump(data.file(kBackup));
    const QByteArray backup = data.read(kBackup);

    w->equityTP->setCurrentIndex(0);
    EXPECT_TRUE(App::_store_Action(2));
    // Only the question before it, answered OK.
    ASSERT_EQ(messages.texts().size(), 1) << messages.last().toStdString();
    EXPECT_TRUE(messages.last().contains(QStringLiteral("Everything changed since that backup will be lost.")));

    EXPECT_EQ(value(QStringLiteral("select count(*) from Equity")), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("select NoteDB from Equity")), previous::note());
    EXPECT_EQ(value(QStringLiteral("select PerfDB from Equity")), previous::kPerf);
    EXPECT_EQ(value(QStringLiteral("select TargDB from Equity")), previous::kTarg);
    EXPECT_EQ(value(QStringLiteral("select HolidayDB from Choices")), previous::kHoliday);
    EXPECT_EQ(value(QStringLiteral("select SizeDB from Choices")), previous::kSize);
    EXPECT_EQ(count(QStringLiteral("Price")), 2);
    globalStuff::LoadIndustries();
    EXPECT_EQ(count(QStringLiteral("Industry")), globalStuff::IndustryDict.Count() - 1);
    EXPECT_EQ(globalStuff::mDb->SchemaVersion(), kSchemaVersion);
    EXPECT_NO_THROW(globalStuff::mDb->RequireSound(MyDB()));
    const QString rows = listed().join(QLatin1Char('|'));
    EXPECT_TRUE(rows.contains(previous::kDescript)) << rows.toStdString();
    EXPECT_FALSE(rows.contains(QStringLiteral("New Gold"))) << rows.toStdString();
    EXPECT_EQ(data.read(kBackup), backup);
    EXPECT_FALSE(data.exists(QStringLiteral("charts.vdb.restoring")));
}

} // namespace
