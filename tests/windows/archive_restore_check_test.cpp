// The restore's check of an archived equity against the portfolio: which
// warning (if any) it shows, with what, and the id it leaves to restore
// under for each answer.

#include "LayoutFit.h"
#include "RestoreFixture.h"

namespace {

using namespace restoretest;

const QString kAlpha = QStringLiteral("20080105.143005");
const QString kPercent = QStringLiteral("20080106.100000");
const QString kUnder = QStringLiteral("20080107.100000");
const QString kBare = QStringLiteral("20080108.100000");
const QString kP1 = QStringLiteral("20100101.000001");
const QString kP2 = QStringLiteral("20100101.000002");

class RestoreCheckTest : public RestoreTest {
protected:
    std::unique_ptr<SheetAnswers> sheets;

    void TearDown() override
    {
        sheets.reset();
        RestoreTest::TearDown();
    }
    void SetUp() override
    {
        RestoreTest::SetUp();
        writeArchive({{QStringLiteral("ABC - Alpha Corp"), kAlpha, QStringLiteral("a2"), {}},
                      {QStringLiteral("A%C - Percent Co"), kPercent, QStringLiteral("a2"), {}},
                      {QStringLiteral("A_C - Under Co"), kUnder, QStringLiteral("a2"), {}},
                      {QStringLiteral("XYZ"), kBare, QStringLiteral("a2"), {}}});
        archive();
    }

    // The check of one archived equity, its sheet answered by `answer`.
    bool searchOld(const QString &archivedId, const Answer &answer, SheetAnswers **seen = nullptr)
    {
        auto cursor = globalStuff::aDb->SqlSelect(QStringLiteral("select * from aEquity where equityIDA = ?"),
                                                  {archivedId});
        sheets = std::make_unique<SheetAnswers>(QList<Answer>{answer});
        if (seen)
            *seen = sheets.get();
        globalStuff::WaitStop = false;
        return archive()->SearchOld(*cursor, 0);
    }
};

TEST_F(RestoreCheckTest, TheCheckAsATable)
{
    struct Case {
        const char *what;
        QString archivedId;
        std::vector<Stored> portfolio;
        bool sheet;
        bool oldRecord;
        QString shownName;
        QString continueId; // after button 0 where a sheet shows
    };
    const QString a2 = QStringLiteral("a2");
    const Case cases[] = {
        {"no match", kAlpha, {{"DEF - Other", kP1, a2}}, false, false, {}, kAlpha},
        {"only a longer symbol", kAlpha, {{"ABCD - Longer", kP1, a2}}, false, false, {}, kAlpha},
        {"the symbol on another market", kAlpha, {{"ABC - Alpha", kP1, QStringLiteral("a3")}}, false, false, {},
         kAlpha},
        {"another case", kAlpha, {{"abc - lower alpha", kP1, QStringLiteral("z2")}}, true, false, "lower alpha", kP1},
        {"a percent sign", kPercent, {{"AXC - lookalike", kP1, a2}, {"a%c - real pct", kP2, a2}}, true, false,
         "real pct", kP2},
        {"an underscore", kUnder, {{"ABC - lookalike", kP1, a2}, {"A_C - real under", kP2, a2}}, true, false,
         "real under", kP2},
        {"the id under another symbol", kAlpha, {{"NEW - Renamed Alpha", kAlpha, a2}}, true, true, "Alpha Corp",
         kAlpha},
        {"the same id", kAlpha, {{"ABC - Alpha Corp", kAlpha, a2}}, true, true, "Alpha Corp", kAlpha},
        {"another id", kAlpha, {{"ABC - Alpha Again", kP1, a2}}, true, false, "Alpha Again", kP1},
        {"two duplicates", kAlpha, {{"ABC - First", kP1, a2}, {"ABC - Second", kP2, a2}}, true, false, "First", kP1},
        {"a description without a blank", kBare, {{"XYZ", kP1, a2}}, true, false, "", kP1},
        {"without a blank, a longer symbol", kBare, {{"XYZW - x", kP1, a2}}, false, false, {}, kBare},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clearPortfolio();
        for (const Stored &s : c.portfolio)
            addStored(s);
        SheetAnswers *sheets = nullptr;
        EXPECT_TRUE(searchOld(c.archivedId, button(0), &sheets));
        EXPECT_EQ(archive()->ContinueID, c.continueId);
        ASSERT_EQ(sheets->shown().size(), c.sheet ? 1 : 0);
        if (!c.sheet)
            continue;
        const Shown &s = sheets->shown().front();
        const QString symbol = archiverestore::symbolOf(
            globalStuff::aDb->SqlSelect(QStringLiteral("select * from aEquity where equityIDA = ?"), {c.archivedId})
                ->field(QStringLiteral("DescriptA")));
        EXPECT_EQ(s.title, (c.oldRecord ? QStringLiteral("Old Record Warning for Symbol: ")
                                        : QStringLiteral("Duplicate Warning for Symbol: "))
                               + symbol);
        EXPECT_EQ(s.text, warningText(c.oldRecord, c.shownName));
        EXPECT_EQ(s.button0, c.oldRecord ? QStringLiteral("Overwrite Record") : QStringLiteral("Merge the Records"));
        EXPECT_EQ(s.textTop, 8);
        EXPECT_EQ(s.textSize, 11);
        EXPECT_TRUE(s.buttonsShown);
    }
}

TEST_F(RestoreCheckTest, EachAnswerToEitherWarning)
{
    struct Case {
        const char *what;
        Answer answer;
        bool result;
        QString oldRecordId;  // ContinueID after the old-record warning
        QString duplicateId;  // after the duplicate warning
        bool continueFlag;    // aContinue after the answer (set true before)
    };
    const Case cases[] = {
        {"Overwrite or Merge", button(0), true, kAlpha, kP1, true},
        // A new record: the moment the check started, or the archived id
        // that no equity of the portfolio carries.
        {"Create New Record", button(1), true, now, kAlpha, false},
        {"Return", key(Qt::Key_Return), true, now, kAlpha, false},
        // A cancel leaves the last choice as it was.
        {"Cancel", button(2), false, kAlpha, kAlpha, true},
        {"Esc", key(Qt::Key_Escape), false, kAlpha, kAlpha, true},
    };
    for (const Case &c : cases) {
        for (const bool oldRecord : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (oldRecord ? " / old record" : " / duplicate"));
            clearPortfolio();
            addStored({QStringLiteral("ABC - Alpha Corp"), oldRecord ? kAlpha : kP1, QStringLiteral("a2")});
            // A window of its own: the ids one window handed out stay taken.
            ArchiveWindow::destroyInstance();
            archive()->aContinue = true;
            SheetAnswers *sheets = nullptr;
            EXPECT_EQ(searchOld(kAlpha, c.answer, &sheets), c.result);
            EXPECT_EQ(sheets->shown().size(), 1);
            EXPECT_EQ(archive()->ContinueID, oldRecord ? c.oldRecordId : c.duplicateId);
            EXPECT_EQ(archive()->aContinue, c.continueFlag);
            EXPECT_FALSE(WaitSheet::exists());
        }
    }
}

TEST_F(RestoreCheckTest, ANewRecordsIdStepsPastTheIdsInUse)
{
    clearPortfolio();
    addStored({QStringLiteral("ABC - Alpha Corp"), kAlpha, QStringLiteral("a2")});
    // The check's own moment is taken already.
    addStored({QStringLiteral("OLD - Made this second"), now, QStringLiteral("a2")});
    EXPECT_TRUE(searchOld(kAlpha, button(1)));
    EXPECT_EQ(archive()->ContinueID, QStringLiteral("20240612.103001"));
    // The clock moves on while the user thinks: the id is still the
    // check's start.
    sheets.reset();
    SheetAnswers thinking({[this](WaitSheet *s) {
        clock->advance(75);
        QTest::mouseClick(s->pbw[1], Qt::LeftButton);
    }});
    auto cursor = globalStuff::aDb->SqlSelect(QStringLiteral("select * from aEquity where equityIDA = ?"), {kAlpha});
    clock->set(plat::Date(2024, 6, 12, 11, 0, 0));
    EXPECT_TRUE(archive()->SearchOld(*cursor, 0));
    EXPECT_EQ(archive()->ContinueID, QStringLiteral("20240612.110000"));
}

// The sheet in both warning forms, the duplicate's with a long name of the
// portfolio's equity: every text fits, at a legible size, and nothing
// overlaps, as the layout tests check every window in each of its forms.
TEST_F(RestoreCheckTest, BothWarningsFitTheirSheet)
{
    const QString a2 = QStringLiteral("a2");
    const struct {
        const char *what;
        Stored stored;
    } cases[] = {
        {"the old-record warning", {"ABC - Alpha Corp", kAlpha, a2}},
        {"the duplicate warning", {"ABC - Alpha Corporation of North America", kP1, a2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clearPortfolio();
        addStored(c.stored);
        bool checked = false;
        searchOld(kAlpha, [&](WaitSheet *sheet) {
            layoutfit::expectFits(sheet, QString::fromLatin1(c.what));
            checked = true;
            button(2)(sheet);
        });
        EXPECT_TRUE(checked);
    }
}

} // namespace
