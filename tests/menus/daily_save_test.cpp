// The export of the checked fetched quotes: the lines as a table of rows,
// the refusal while a checked row has no quote, the dialog's request, a
// cancel, and a place that cannot be written.

#include "MenuFixture.h"

#include "mainwindow/FetchCells.h"
#include "platform/ui/FileChooser.h"
#include "support/MessageRecorder.h"

#include <QDir>
#include <QFile>
#include <optional>

// Runs App::DailySave on a fetch list filled by hand and checks the file it writes, the dialog it
// requests and the messages it shows. SetUp replaces the save dialog with a callback that stores
// the request in asked and returns answer. A test fills the list with add(), may change answer,
// starts the export, and then looks at written(), asked and messages. If asked is still unset, the
// export ended before it reached the dialog.
class DailySaveTest : public MenuTest {
protected:
    MessageRecorder messages;
    std::optional<plat::SaveFileRequest> asked;
    // The callback reads this when the dialog is requested, so a test may still change it after
    // SetUp. An unset value stands for a cancel.
    std::optional<QString> answer;

    void SetUp() override
    {
        MenuTest::SetUp();
        w->equityTP->setCurrentIndex(1);
        w->fetchLB->setColumnCount(FetchCell::Count);
        // Rows already in the list would shift the indexes: UnfetchedTickedRowsRefuseTheExport
        // counts on its first row being row 0.
        w->fetchLB->DeleteAllRows();
        answer = data.file(QStringLiteral("daily.csv"));
        plat::SetSaveFileChooser([this](const plat::SaveFileRequest &r) {
            asked = r;
            return answer;
        });
    }
    void TearDown() override
    {
        // The callback captures this fixture, so it must not stay installed after the test object
        // is gone.
        plat::SetSaveFileChooser({});
        MenuTest::TearDown();
    }

    struct Row {
        bool ticked;
        const char *text, *posted, *dateTime, *last, *low, *high, *volume;
    };
    void add(const Row &r)
    {
        // The list starts with one empty string per column, so the assignments below are in range
        // and columns not named in Row stay blank.
        QStringList cells(FetchCell::Count);
        cells[FetchCell::Text] = QString::fromLatin1(r.text);
        cells[FetchCell::PostingDate] = QString::fromLatin1(r.posted);
        cells[FetchCell::DateTime] = QString::fromLatin1(r.dateTime);
        cells[FetchCell::Last] = QString::fromLatin1(r.last);
        cells[FetchCell::DayLow] = QString::fromLatin1(r.low);
        cells[FetchCell::DayHigh] = QString::fromLatin1(r.high);
        cells[FetchCell::Volume] = QString::fromLatin1(r.volume);
        w->fetchLB->AddRow(cells);
        // The tick must follow AddRow, because only then is LastIndex() the new row.
        w->fetchLB->setCellCheck(w->fetchLB->LastIndex(), FetchCell::Check, r.ticked);
    }
    QByteArray written() const { return data.read(QStringLiteral("daily.csv")); }
};

static const QByteArray kHeader = "Symbol,SQLPostingDate,Time,Close,DailyLow,DailyHigh,Volume\n";

TEST_F(DailySaveTest, TheTickedFetchedRowsInListOrder)
{
    struct Case {
        Row row;
        const char *line; // nullptr: left out
    };
    // In the first case the text before " - " gives ABC, 15JUN2007 becomes 2007-06-15, 12.5
    // becomes 12.50, and the volume 1234 gets two zeros appended, 123400. The later rows are edge
    // cases: ABC-T keeps its inner dash, 0.456 rounds to 0.46, n/a becomes 0.00, an empty volume
    // still gives 00, a posting date of N/A leaves its field empty, and a text without a dash
    // leaves the symbol empty.
    const Case cases[] = {
        {{true, "ABC - Abc Corp... L 12.50", "15JUN2007", "Fri Jun 15 2007 4:05pm ET", "12.5", "12.25", "12.75", "1234"},
         "ABC,2007-06-15,4:05pmET,12.50,12.25,12.75,123400"},
        {{false, "NOT - Not Ticked...", "15JUN2007", "Fri Jun 15 2007 4:05pm ET", "1", "1", "1", "1"}, nullptr},
        {{true, "ABC-T - Abc Oil...", "05JAN2011", "Wed Jan 5 2011 10:30am ET", "0.456", "0.4", "0.5", ""},
         "ABC-T,2011-01-05,10:30amET,0.46,0.40,0.50,00"},
        {{true, "XYZ - Xyz Ltd...", "N/A", "Tue Jun 20 2023 9:31am ET", "n/a", "N/A", "1234.5", "7"},
         "XYZ,,9:31amET,0.00,0.00,1234.50,700"},
        {{true, "Exchange Index without dash", "31DEC2009", "4:05pm ET", "8000", "7900", "8100", "5"},
         ",2009-12-31,pmET,8000.00,7900.00,8100.00,500"},
    };
    QByteArray expected = kHeader;
    // Rows and expected lines grow in the same pass, so the comparison checks the order too; an
    // unticked row enters the list but adds no line.
    for (const Case &c : cases) {
        add(c.row);
        if (c.line)
            expected += QByteArray(c.line) + '\n';
    }
    App::DailySave();
    EXPECT_EQ(written().toStdString(), expected.toStdString());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DailySaveTest, TheDialogIsAskedForTheDailyFile)
{
    App::DailySave(); // an empty list still writes the header
    // Must stop the test on failure, since the lines below read through the optional.
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->folder, plat::DocumentsFolder());
    EXPECT_EQ(asked->actionText, QStringLiteral("Save"));
    EXPECT_EQ(asked->prompt, QStringLiteral("Select folder in which to save this file...."));
    EXPECT_EQ(asked->fileName, QStringLiteral("daily.csv"));
    EXPECT_EQ(asked->title, QStringLiteral("Export CSV File"));
    EXPECT_EQ(written(), kHeader);
}

// The first ticked row without a quote is shown; nothing is asked or written.
TEST_F(DailySaveTest, UnfetchedTickedRowsRefuseTheExport)
{
    // Row 0 has its quote and must not cause the refusal. Row 1 does; row 2 is unticked, and row 3
    // would show up as a different selected row or a second message if the search went on.
    add({true, "ABC - Abc... L", "15JUN2007", "", "1", "1", "1", "1"});
    add({true, "DEF - Def (yet to be fetched)", "", "", "", "", "", ""});
    add({false, "GHI - Ghi (yet to be fetched)", "", "", "", "", "", ""});
    add({true, "JKL - Jkl (yet to be fetched)", "", "", "", "", "", ""});
    App::DailySave();
    EXPECT_EQ(messages.texts(),
              QStringList{plat::MessageText(
                  QStringLiteral("Missing Information"),
                  {QStringLiteral("There are one or more equities that have yet to be fetched."),
                   QStringLiteral("Fetch before saving or uncheck the particular equity(s).")})});
    EXPECT_EQ(w->fetchLB->ListIndex(), 1);
    EXPECT_FALSE(asked);
    EXPECT_FALSE(data.exists(QStringLiteral("daily.csv")));
}

TEST_F(DailySaveTest, ACancelWritesNothing)
{
    // The row has an empty date and time yet still gets as far as the dialog, so that blank alone
    // does not count as a missing quote.
    add({true, "ABC - Abc... L", "15JUN2007", "", "1", "1", "1", "1"});
    answer.reset();
    App::DailySave();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(data.exists(QStringLiteral("daily.csv")));
    EXPECT_TRUE(messages.texts().isEmpty());
}

// A place that cannot hold the file: a box says so, and nothing is left.
TEST_F(DailySaveTest, AnUnwritablePlaceIsReported)
{
    // A regular file takes the name that the path below uses as a folder, so daily.csv cannot be
    // created there.
    ASSERT_TRUE(data.write(QStringLiteral("plain"), "not a folder"));
    answer = data.file(QStringLiteral("plain/daily.csv"));
    add({true, "ABC - Abc... L", "15JUN2007", "", "1", "1", "1", "1"});
    App::DailySave();
    // Must stop the test on failure, because last() below needs a message to return.
    ASSERT_EQ(messages.texts().size(), 1);
    const QString prefix =
        plat::MessageText(QStringLiteral("Information"), {QStringLiteral("The file could not be written.")}) + App::cr;
    EXPECT_TRUE(messages.last().startsWith(prefix)) << messages.last().toStdString();
    EXPECT_GT(messages.last().size(), prefix.size()); // the reason follows
    EXPECT_EQ(data.read(QStringLiteral("plain")), QByteArray("not a folder"));
    // The patterns would also match leftovers such as daily.csv with a suffix, so partly written
    // files are caught as well.
    EXPECT_EQ(QDir(data.path()).entryList({QStringLiteral("*daily*"), QStringLiteral("plain*")}, QDir::Files),
              QStringList{QStringLiteral("plain")});
}
