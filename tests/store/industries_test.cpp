// Industry sectors: the defaults, the table, and the letter of the editor's
// chosen sector.

#include "StoreTest.h"

#include "store/industries.h"

namespace {

class IndustriesTest : public StoreTest {
protected:
    void SetUp() override
    {
        // The main database has to be open before a test body runs, because addSector writes
        // through mDb.
        StoreTest::SetUp();
        openMain();
    }

    // Takes the bare name, such as "Mining"; the suffix " Sector" is added when the table is read
    // into the map. Blanking the record first keeps values of an earlier row out of the new one.
    void addSector(const QString &letter, const QString &name)
    {
        Industry *table = globalStuff::mDb->mInd;
        table->SetBlank();
        table->dbLetter->setString(letter);
        table->dbidescript->setString(name);
        table->AddRecord();
        table->Flush();
    }

    // Copies the map by index, so a comparison checks its order as well as its contents.
    static std::vector<std::pair<QString, QString>> entries()
    {
        std::vector<std::pair<QString, QString>> list;
        for (int i = 0; i < globalStuff::IndustryDict.Count(); ++i)
            list.emplace_back(globalStuff::IndustryDict.Key(i), globalStuff::IndustryDict.ValueAt(i));
        return list;
    }
};

using Entries = std::vector<std::pair<QString, QString>>;

} // namespace

TEST_F(IndustriesTest, AnEmptyTableGivesTheTwentyDefaultsWithZLast)
{
    // The letter q is also one of the defaults, so this shows that an old entry is overwritten and
    // not kept.
    globalStuff::IndustryDict.setValue(QStringLiteral("q"), QStringLiteral("Stale Sector"));
    globalStuff::getIndustries();

    const Entries list = entries();
    // The letters a to s make 19, and z is the twentieth. Counting from 0, r is at index 17.
    ASSERT_EQ(list.size(), 20u);
    EXPECT_EQ(list.front(), std::make_pair(QStringLiteral("a"), QStringLiteral("Agriculture Sector")));
    EXPECT_EQ(list[17], std::make_pair(QStringLiteral("r"),
                                       QStringLiteral("Transportation and Environmental Services Sector")));
    EXPECT_EQ(list.back(), std::make_pair(QStringLiteral("z"), QStringLiteral("No Associated Sector")));
    EXPECT_EQ(globalStuff::IndustryDict.Value(QStringLiteral("q")), QStringLiteral("Real Estate Sector"));
    for (const auto &[letter, name] : list)
        EXPECT_TRUE(name.endsWith(QStringLiteral(" Sector"))) << name.toStdString();
}

TEST_F(IndustriesTest, TheTableReplacesTheDefaultsInLetterOrder)
{
    // Added as c, then a, so the sorted result cannot come from the order of insertion.
    addSector(QStringLiteral("c"), QStringLiteral("Mining"));
    addSector(QStringLiteral("a"), QStringLiteral("Oil"));
    // Fills the map with the defaults first. Only three entries may be left afterwards, two from
    // the table and z, which is in the map although no row holds it.
    globalStuff::LoadIndustries();

    globalStuff::getIndustries();

    EXPECT_EQ(entries(), Entries({{QStringLiteral("a"), QStringLiteral("Oil Sector")},
                                  {QStringLiteral("c"), QStringLiteral("Mining Sector")},
                                  {QStringLiteral("z"), QStringLiteral("No Associated Sector")}}));
}

TEST_F(IndustriesTest, DefaultsWrittenToATableLeaveOutZ)
{
    // SetIndustryDB writes what the map holds, so the map is filled first.
    globalStuff::LoadIndustries();
    globalStuff::SetIndustryDB(*globalStuff::mDb);

    auto rows = globalStuff::mDb->SqlSelect(QStringLiteral("select * from Industry ORDER by Letter"));
    ASSERT_EQ(rows->RecordCount(), 19);
    // With the rows sorted by letter, the last one being s shows that z was left out. Its name is
    // stored without the suffix.
    rows->LastRecord();
    EXPECT_EQ(rows->field(QStringLiteral("Letter")), QStringLiteral("s"));
    EXPECT_EQ(rows->field(QStringLiteral("Descript")), QStringLiteral("Utilities"));

    // Read back, the map is the defaults again.
    globalStuff::IndustryDict.Clear();
    // The map was cleared, so these entries come from the reading. Index 10 is k, and the stored
    // "Mining" has its suffix again.
    globalStuff::getIndustries();
    const Entries list = entries();
    ASSERT_EQ(list.size(), 20u);
    EXPECT_EQ(list[10], std::make_pair(QStringLiteral("k"), QStringLiteral("Mining Sector")));
    EXPECT_EQ(list.back().first, QStringLiteral("z"));
}

TEST_F(IndustriesTest, TheEditorsSectorBecomesItsLetterAndNeverAName)
{
    globalStuff::LoadIndustries();
    struct Case {
        const char *what;
        QString before;
        int row;
        QString text;
        QString letter;
    };
    // A row of -1 goes with text that was typed. A name is matched without regard to case or outer
    // blanks. When it matches nothing, the earlier value stays only if it is a known letter: e is
    // kept, while "Mining" and x both become z.
    const Case cases[] = {
        {"first row", QStringLiteral("k"), 0, QStringLiteral("None Associated"), QStringLiteral("z")},
        {"name in another case", QStringLiteral("z"), 5, QStringLiteral("mining"), QStringLiteral("k")},
        {"typed with blanks", QString(), -1, QStringLiteral("  Real Estate "), QStringLiteral("q")},
        {"unknown name keeps a known letter", QStringLiteral("e"), -1, QStringLiteral("Space Travel"),
         QStringLiteral("e")},
        {"unknown name over a sector name", QStringLiteral("Mining"), -1, QStringLiteral("Space Travel"),
         QStringLiteral("z")},
        {"unknown name over nothing", QString(), -1, QStringLiteral("Space Travel"), QStringLiteral("z")},
        {"unknown name over an unknown letter", QStringLiteral("x"), -1, QStringLiteral("Space"),
         QStringLiteral("z")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each case, because saveIndustry reads the earlier value from this element
        // and leaves its result there.
        globalStuff::CheckEquity[3] = c.before;
        globalStuff::saveIndustry(c.row, c.text);
        EXPECT_EQ(globalStuff::CheckEquity[3], c.letter);
    }
}
