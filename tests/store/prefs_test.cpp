// The preferences record: first-run defaults, reading by position, the
// older short forms, bad tokens, and the writer.

#include "StoreTest.h"

#include "store/prefs.h"

#include <tuple>

namespace {

// The three texts of a preferences record as they are stored, before any splitting into tokens.
struct Stored {
    QString size;
    QString position;
    QString holiday;
};

// The settings are globals, so a test sets them or clears them, calls the reader or the writer,
// and compares either the globals or the raw record. store() and storedRows() go round the code
// under test and reach the table directly.
class PrefsTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        openMain();
        // The globals outlive a test, so values from an earlier one are cleared before the next
        // begins.
        resetSettings();
    }

    // The program-start values of the settings globals.
    static void resetSettings()
    {
        using namespace globalStuff;
        windowsizeposition.clear();
        holidays.clear();
        svInt.clear();
        captionSet.clear();
        saveload.clear();
        FlagsOn = false;
        // Zero differs from the defaults of 5 and 2, so a default that was not applied shows up.
        dayhist = autotime = 0;
        setsynchtable = false;
        setTagsOn = setgraphlow = setStoch = 0;
        closeforreal = false;
        // Starts as true, so a test that finds it false knows that a stored record was read.
        newbase = true;
    }

    // Adds a record and replaces none. A test that stores more than once has to delete the earlier
    // records first.
    void store(const Stored &s)
    {
        Choices *prefs = globalStuff::mDb->mPrf;
        prefs->SetBlank();
        prefs->dbsize->setString(s.size);
        prefs->dbposition->setString(s.position);
        prefs->dbholiday->setString(s.holiday);
        prefs->AddRecord();
        prefs->Flush();
    }

    // Returns every row, so that a second record added by mistake is seen.
    std::vector<Stored> storedRows()
    {
        std::vector<Stored> rows;
        auto cursor = globalStuff::mDb->SqlSelect(QStringLiteral("select * from choices"));
        for (bool ok = cursor->FirstRecord(); ok; ok = cursor->NextRecord())
            rows.push_back({cursor->field(QStringLiteral("SizeDB")),
                            cursor->field(QStringLiteral("PositionDB")),
                            cursor->field(QStringLiteral("HolidayDB"))});
        return rows;
    }
};

} // namespace

TEST_F(PrefsTest, FirstStartStoresTheDefaultsAndHoldsWhatTheNextStartReads)
{
    // Every setting that reading a stored record sets.
    const auto settings = [] {
        using namespace globalStuff;
        // make_tuple copies the values, so the result is a snapshot that a later reset does not
        // change. newbase is left out because it must differ between the first start and the next.
        return std::make_tuple(windowsizeposition, holidays, svInt, captionSet, saveload, FlagsOn, dayhist,
                               autotime, setsynchtable, setTagsOn, setgraphlow, setStoch, closeforreal);
    };
    globalStuff::ReadPrefs();

    EXPECT_TRUE(globalStuff::newbase);
    // The first run holds what its new record says: help tags off and the
    // close box quitting.
    EXPECT_EQ(globalStuff::setTagsOn, 0);
    EXPECT_TRUE(globalStuff::closeforreal);
    // Joined from two stored texts: the first size token "5" and the position "0 0".
    EXPECT_EQ(globalStuff::windowsizeposition, QStringLiteral("5 0 0"));
    EXPECT_EQ(globalStuff::holidays, QStringLiteral("1 0 0 0 0 0 1"));
    EXPECT_EQ(globalStuff::autotime, 2);
    EXPECT_EQ(globalStuff::dayhist, 5);
    EXPECT_TRUE(globalStuff::FlagsOn);
    const auto rows = storedRows();
    ASSERT_EQ(rows.size(), 1u);
    // By position the tokens are window size, svInt, captionSet, dayhist, autotime, FlagsOn and
    // saveload, which gives dayhist 5, autotime 2 and flags on.
    EXPECT_EQ(rows[0].size, QStringLiteral("5 0 1 5 2 1 0"));
    EXPECT_EQ(rows[0].position, QStringLiteral("0 0"));
    EXPECT_EQ(rows[0].holiday, QStringLiteral("1 0 0 0 0 0 1"));
    const auto firstRun = settings();

    // The next start reads the same settings from the record.
    resetSettings();
    // The globals were cleared just before, so equal settings can only have come through the
    // record.
    globalStuff::ReadPrefs();
    EXPECT_FALSE(globalStuff::newbase);
    EXPECT_TRUE(settings() == firstRun);
    EXPECT_EQ(globalStuff::svInt, QStringLiteral("0"));
    EXPECT_EQ(globalStuff::captionSet, QStringLiteral("1"));
    EXPECT_EQ(globalStuff::saveload, QStringLiteral("0"));
    EXPECT_EQ(storedRows().size(), 1u);
}

TEST_F(PrefsTest, HolidayTokensAreReadByPositionInBothForms)
{
    struct Case {
        const char *holiday;
        bool sync;
        int tags, graphLow, stoch;
        bool close;
    };
    // In the seven-token form, tokens three to seven are setsynchtable, setTagsOn, setgraphlow,
    // setStoch and closeforreal: "0 1 0 0 1 5 0" gives off, 0, 1, 5 and off. The six-token form
    // has no setStoch, so its last 1 is closeforreal and setStoch stays 0. A text of neither
    // length gives tags 1 and close off, unlike seven unreadable tokens, which give tags 0 and
    // close on.
    const Case cases[] = {
        {"1 3 1 1 0 2 1", true, 1, 0, 2, true},   // seven tokens
        {"0 1 0 1 1 1", false, 1, 1, 0, true},    // the older six
        {"0 1 0 0 1 5 0", false, 0, 1, 5, false},
        {"1 0", false, 1, 0, 0, false},           // neither form
        {"", false, 1, 0, 0, false},
        {"1 0 x y z w v", false, 0, 0, 0, true},  // not digits: the stored defaults
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.holiday);
        resetSettings();
        // Takes away the record of the case before, so that the reader finds just the one stored
        // next.
        globalStuff::mDb->mPrf->DeleteAllRecords();
        store({QStringLiteral("5 0 1 5 2 1 0"), QStringLiteral("0 0"), QString::fromUtf8(c.holiday)});
        globalStuff::ReadPrefs();
        // The text is kept as stored, even when its tokens cannot be used.
        EXPECT_EQ(globalStuff::holidays, QString::fromUtf8(c.holiday));
        EXPECT_EQ(globalStuff::setsynchtable, c.sync);
        EXPECT_EQ(globalStuff::setTagsOn, c.tags);
        EXPECT_EQ(globalStuff::setgraphlow, c.graphLow);
        EXPECT_EQ(globalStuff::setStoch, c.stoch);
        EXPECT_EQ(globalStuff::closeforreal, c.close);
        EXPECT_FALSE(globalStuff::newbase);
    }
}

TEST_F(PrefsTest, SizeTokensAreReadByPositionAndBadOnesFallBackToTheDefaults)
{
    struct Case {
        const char *size;
        const char *position;
        const char *windowsizeposition;
        const char *svInt, *captionSet;
        int dayhist, autotime;
        bool flags;
        const char *saveload;
    };
    // The first row reads as window size 4, svInt 2, captionSet 0, dayhist 3, autotime 4, flags
    // off and saveload 1. A usable position is taken over with its spacing, so "10  20" keeps both
    // spaces, while "top left" gives way to "0 0". In the last row saveload is "1", not the "0"
    // that an empty text gives.
    const Case cases[] = {
        {"4 2 0 3 4 0 1", "-22 1440", "4 -22 1440", "2", "0", 3, 4, false, "1"},
        {"5 0 1 5 0 1 0", "0 0", "5 0 0", "0", "1", 5, 1, true, "0"},    // auto-fetch 0 reads as 1
        {"5 1 1 2 3 1", "10  20", "5 10  20", "1", "1", 2, 3, true, "1"}, // six tokens: saveload = flags token
        {"", "", "5 0 0", "0", "1", 5, 2, true, "0"},                     // everything missing
        {"x ? a b c d e", "top left", "5 0 0", "0", "1", 5, 2, true, "0"},
        {"3 1", "7 8", "3 7 8", "1", "1", 5, 2, true, "1"},              // short: later tokens missing
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        resetSettings();
        globalStuff::mDb->mPrf->DeleteAllRecords();
        store({QString::fromUtf8(c.size), QString::fromUtf8(c.position), QStringLiteral("1 0 0 0 0 0 1")});
        globalStuff::ReadPrefs();
        EXPECT_EQ(globalStuff::windowsizeposition, QString::fromUtf8(c.windowsizeposition));
        EXPECT_EQ(globalStuff::svInt, QString::fromUtf8(c.svInt));
        EXPECT_EQ(globalStuff::captionSet, QString::fromUtf8(c.captionSet));
        EXPECT_EQ(globalStuff::dayhist, c.dayhist);
        EXPECT_EQ(globalStuff::autotime, c.autotime);
        EXPECT_EQ(globalStuff::FlagsOn, c.flags);
        EXPECT_EQ(globalStuff::saveload, QString::fromUtf8(c.saveload));
    }
}

TEST_F(PrefsTest, TheWriterUpdatesTheOneRecordAndTheTextsReadBackUnchanged)
{
    // With a record in place, SavePrefs has to take the updating path in each case below.
    globalStuff::ReadPrefs(); // adds the default record

    struct Case {
        const char *windowsizeposition;
        const char *position;
        const char *readBack;
    };
    // The position is what follows the first token and its space: "3 40  200" splits into "3" and
    // "40  200".
    const Case cases[] = {
        {"5 0 0", "0 0", "5 0 0"},
        {"4 -22 1440", "-22 1440", "4 -22 1440"},
        {"3 40  200", "40  200", "3 40  200"}, // two spaces, as the preferences window sets it
        // Longer than the field's 9 characters: stored and read back whole.
        {"3 1080  2560", "1080  2560", "3 1080  2560"},
        {"5 -1080 -1920", "-1080 -1920", "5 -1080 -1920"}, // a screen above and left of the primary
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.windowsizeposition);
        globalStuff::windowsizeposition = QString::fromUtf8(c.windowsizeposition);
        // This and the values below differ from the first-run defaults, so a setting that was not
        // written would read back as something else.
        globalStuff::holidays = QStringLiteral("0 4 1 1 0 2 1");
        globalStuff::svInt = QStringLiteral("1");
        globalStuff::captionSet = QStringLiteral("0");
        globalStuff::dayhist = 3;
        globalStuff::autotime = 4;
        globalStuff::FlagsOn = false;
        globalStuff::saveload = QStringLiteral("1");
        globalStuff::SavePrefs();

        const auto rows = storedRows();
        // Still one row after each save, so the writer changed the record and did not append.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].position, QString::fromUtf8(c.position));
        // The tail is svInt 1, captionSet 0, dayhist 3, autotime 4, flags 0 and saveload 1.
        EXPECT_EQ(rows[0].size, QString::fromUtf8(c.windowsizeposition).left(1) + QStringLiteral(" 1 0 3 4 0 1"));
        EXPECT_EQ(rows[0].holiday, QStringLiteral("0 4 1 1 0 2 1"));

        resetSettings();
        globalStuff::ReadPrefs();
        EXPECT_EQ(globalStuff::windowsizeposition, QString::fromUtf8(c.readBack));
        EXPECT_EQ(globalStuff::holidays, QStringLiteral("0 4 1 1 0 2 1"));
        // The sixth token of the holiday text. The test does not set setStoch itself, so the 2
        // comes from the stored text.
        EXPECT_EQ(globalStuff::setStoch, 2);
        EXPECT_FALSE(globalStuff::FlagsOn);
    }
}

TEST_F(PrefsTest, TheWriterAddsTheRecordWhenThereIsNone)
{
    globalStuff::windowsizeposition = QStringLiteral("2 5 6");
    // A text in the older six-token form is written as it stands and not filled up to seven.
    globalStuff::holidays = QStringLiteral("0 0 0 0 0 0");
    globalStuff::svInt = QStringLiteral("0");
    globalStuff::captionSet = QStringLiteral("1");
    globalStuff::dayhist = 0;
    globalStuff::autotime = 1;
    globalStuff::FlagsOn = true;
    globalStuff::saveload = QStringLiteral("0");
    globalStuff::SavePrefs();

    const auto rows = storedRows();
    ASSERT_EQ(rows.size(), 1u);
    // The 0 for dayhist is stored as a real value and not replaced by the default of 5.
    EXPECT_EQ(rows[0].size, QStringLiteral("2 0 1 0 1 1 0"));
    EXPECT_EQ(rows[0].position, QStringLiteral("5 6"));
    EXPECT_EQ(rows[0].holiday, QStringLiteral("0 0 0 0 0 0"));
}

TEST_F(PrefsTest, TheClosesSecondReadingKeepsAZeroPeriodAndLeavesTheHolidayTokens)
{
    // Unlike ReadPrefs, this does not fill in defaults when the table is empty; the cleared text
    // stays empty.
    EXPECT_FALSE(globalStuff::RereadPrefs()); // no record: nothing read
    EXPECT_TRUE(globalStuff::windowsizeposition.isEmpty());

    // The fifth size token, autotime, is 0, and the fourth holiday token would set setTagsOn to 0
    // if it were applied.
    store({QStringLiteral("3 1 0 4 0 1 1"), QStringLiteral("120 -40"),
           QStringLiteral("1 0 1 0 1 0 1")});
    // 7 appears nowhere in the stored record, so it can only survive if the second reading leaves
    // the setting alone.
    globalStuff::setTagsOn = 7; // set since start-up; the close must keep it

    ASSERT_TRUE(globalStuff::RereadPrefs());
    EXPECT_EQ(globalStuff::windowsizeposition, QStringLiteral("3 120 -40"));
    EXPECT_EQ(globalStuff::svInt, QStringLiteral("1"));
    EXPECT_EQ(globalStuff::captionSet, QStringLiteral("0"));
    EXPECT_EQ(globalStuff::dayhist, 4);
    EXPECT_EQ(globalStuff::autotime, 0); // start-up would make it 1
    EXPECT_TRUE(globalStuff::FlagsOn);
    EXPECT_EQ(globalStuff::saveload, QStringLiteral("1"));
    // The holiday text itself is read again, though its tokens are not applied.
    EXPECT_EQ(globalStuff::holidays, QStringLiteral("1 0 1 0 1 0 1"));
    EXPECT_EQ(globalStuff::setTagsOn, 7);
}

TEST_F(PrefsTest, ALongWindowPositionIsAddedWholeAndSurvivesABackupAndRestore)
{
    // The position part has 11 characters, two more than the field's 9.
    globalStuff::windowsizeposition = QStringLiteral("5 -1080 -1920");
    globalStuff::holidays = QStringLiteral("1 0 0 0 0 0 1");
    globalStuff::svInt = QStringLiteral("0");
    globalStuff::captionSet = QStringLiteral("1");
    globalStuff::dayhist = 5;
    globalStuff::autotime = 2;
    globalStuff::FlagsOn = true;
    globalStuff::saveload = QStringLiteral("0");
    globalStuff::SavePrefs(); // no record yet: the append path
    ASSERT_EQ(storedRows().size(), 1u);
    EXPECT_EQ(storedRows()[0].position, QStringLiteral("-1080 -1920"));

    // The backup at quit and a restore from it keep the text whole too.
    const QString backup = data.file(QStringLiteral("charts backup.xml"));
    globalStuff::mDb->Dump(backup);
    // Lets go of the database before its file is removed, so that openMain starts on a new one.
    globalStuff::mDb.reset();
    QFile::remove(data.file(QStringLiteral("charts.vdb")));
    openMain();
    // Leaves the backup as the only source of a preferences record.
    globalStuff::mDb->mPrf->DeleteAllRecords();
    globalStuff::mDb->LoadDump(backup);
    resetSettings();
    globalStuff::ReadPrefs();
    EXPECT_EQ(globalStuff::windowsizeposition, QStringLiteral("5 -1080 -1920"));
}
