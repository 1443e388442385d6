// The import of a downloaded sample, through the local server: the rows,
// preferences, sectors and list of a completed import, the files it refuses
// (each leaving the database and the globals as they were), and repeated
// keys; and, imported directly, every value of a sample read in pieces,
// wherever the pieces end.

#include "SampleFixture.h"

#include "platform/db/XmlPullReader.h"
#include "store/sampleimport.h"
#include "support/DamagedPages.h"
#include "support/FullDisk.h"
#include "support/MovedDumpWindows.h"

#include <QFileInfo>
#include <memory>

namespace {

const QString kAlpha = QStringLiteral("20080101.120000");
const QString kBeta = QStringLiteral("20080202.130000");

} // namespace

class SampleImportTest : public SampleTest {
protected:
    // Downloads body through the window and waits for it to close.
    void download(const QByteArray &body)
    {
        server.serve(kPath, body, 200, {{"Content-Type", "application/xml"}});
        SampleWindow *s = open();
        click(s->samplPB[1]);
        ASSERT_TRUE(waitClosed());
    }
    // A dump's text without its byte order mark, and a text as the dump
    // writes it: UTF-16 in little-endian order after the mark.
    static QString textOf(const QByteArray &dump)
    {
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(dump.constData() + 2), (dump.size() - 2) / 2);
    }
    static QByteArray dumpOf(const QString &text)
    {
        return QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    }
    QStringList sectorBox() const
    {
        QStringList out;
        for (int i = 0; i < w->editCB[2]->count(); ++i)
            out << w->editCB[2]->itemText(i);
        return out;
    }
};

TEST_F(SampleImportTest, CompletedImportStoresRowsPreferencesSectorsAndList)
{
    download(sampleDump({
        // A month before its equity's row; month texts by their value.
        monthRow(kAlpha, "7", "2006"),
        equityRow("AAA-T - Alpha Mines", kAlpha, "kBuy1", "99.5"),
        monthRow(kAlpha, "12", "2007"),
        monthRow(kAlpha, "01", "2008"),
        equityRow("BBB - Beta Corp", kBeta, "bHold2"),
        // "none" in any case marks a month row.
        [] { auto r = monthRow(kBeta, "03", "2008"); r[0] = "NONE"; return r; }(),
        [] { auto r = monthRow(kBeta, "4", "2008"); r[0] = "None"; return r; }(),
    }));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(rows("select DescriptDB, HighDB, LowDB, TargDB, DivdDB, BuyDB, PerfDB, equityIDDB, NoteDB from Equity "
                   "where equityIDDB <> '00000000.000000' order by equityIDDB"),
              (QStringList{"AAA-T - Alpha Mines|20.5|10.25|30|1.2|0|kBuy1|20080101.120000|",
                           "BBB - Beta Corp|20.5|10.25|30|1.2|0|bHold2|20080202.130000|"}));
    EXPECT_EQ(rows("select priceIDDB, MonthDB, YearDB, DayStringDB, DayStringhlDB from Price "
                   "order by priceIDDB, YearDB, MonthDB"),
              (QStringList{"20080101.120000|7|2006|/01 10.00*100/|/01 9.00*11.00/",
                           "20080101.120000|12|2007|/01 10.00*100/|/01 9.00*11.00/",
                           "20080101.120000|1|2008|/01 10.00*100/|/01 9.00*11.00/",
                           "20080202.130000|3|2008|/01 10.00*100/|/01 9.00*11.00/",
                           "20080202.130000|4|2008|/01 10.00*100/|/01 9.00*11.00/"}));
    EXPECT_FALSE(globalStuff::mDb->table(globalStuff::kSampleTable));

    // Preferences: the holiday switch on, the other tokens kept.
    EXPECT_EQ(globalStuff::holidays, QStringLiteral("0 0 0 0 0 0 1"));
    EXPECT_TRUE(globalStuff::FlagsOn);
    EXPECT_EQ(globalStuff::captionSet, QStringLiteral("1"));
    const QStringList choices = rows("select HolidayDB, SizeDB from Choices");
    ASSERT_EQ(choices.size(), 1);
    const QStringList record = choices.first().split(QLatin1Char('|'));
    EXPECT_EQ(record[0], QStringLiteral("0 0 0 0 0 0 1"));
    const QStringList size = record[1].split(QLatin1Char(' '));
    ASSERT_EQ(size.size(), 7);
    EXPECT_EQ(size[2], QStringLiteral("1")); // captions
    EXPECT_EQ(size[5], QStringLiteral("1")); // flags

    // Sectors: 19 rows, the dictionary with "z" last, the editor's box.
    const QStringList industry = rows("select Letter, Descript from Industry order by Letter");
    ASSERT_EQ(industry.size(), 19);
    EXPECT_EQ(industry.first(), QStringLiteral("a|Agriculture"));
    EXPECT_EQ(industry.last(), QStringLiteral("s|Utilities"));
    EXPECT_EQ(globalStuff::IndustryDict.Count(), 20);
    const QStringList box = sectorBox();
    ASSERT_EQ(box.size(), 20);
    EXPECT_EQ(box[0], QStringLiteral("None Associated"));
    EXPECT_EQ(box[1], QStringLiteral("Agriculture"));
    EXPECT_EQ(w->editCB[2]->currentIndex(), 0);

    // The list shows the portfolio; the file is gone.
    EXPECT_GE(rowOf(QStringLiteral("AAA-T - Alpha Mines")), 0);
    EXPECT_GE(rowOf(QStringLiteral("BBB - Beta Corp")), 0);
    EXPECT_FALSE(sampleFileExists());
}

TEST_F(SampleImportTest, EmptyDumpStillSetsPreferencesAndSectors)
{
    const QStringList equitiesBefore = rows("select * from Equity");
    download(sampleDump({}));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(rows("select * from Equity"), equitiesBefore);
    EXPECT_TRUE(rows("select * from Price").isEmpty());
    EXPECT_EQ(rows("select * from Industry").size(), 19);
    EXPECT_EQ(sectorBox().size(), 20);
    EXPECT_EQ(globalStuff::holidays, QStringLiteral("0 0 0 0 0 0 1"));
    EXPECT_FALSE(sampleFileExists());
}

TEST_F(SampleImportTest, RepeatedKeysInTheFileOrTheTablesAreAddedOnce)
{
    globalStuff::mDb->SqlExecute(QStringLiteral("insert into Equity (DescriptDB, equityIDDB, BuyDB) values (?, ?, ?)"),
                                 {QStringLiteral("OLD - Kept"), kAlpha, QStringLiteral("5")});
    globalStuff::mDb->SqlExecute(
        QStringLiteral("insert into Price (priceIDDB, MonthDB, YearDB, DayStringDB) values (?, ?, ?, ?)"),
        {kAlpha, 1, 2008, QStringLiteral("/kept/")});
    download(sampleDump({
        equityRow("AAA-T - Alpha Mines", kAlpha, "kBuy1"),
        monthRow(kAlpha, "1", "2008"),
        monthRow(kAlpha, "2", "2008"),
        equityRow("BBB - Beta Corp", kBeta, "bHold2"),
        equityRow("BBB - Beta Twice", kBeta, "bHold2"),
        monthRow(kBeta, "2", "2009"),
        monthRow(kBeta, "02", "2009", "/second/"),
    }));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(rows("select DescriptDB, BuyDB from Equity where equityIDDB <> '00000000.000000' order by equityIDDB"),
              (QStringList{"OLD - Kept|5", "BBB - Beta Corp|0"}));
    EXPECT_EQ(rows("select priceIDDB, MonthDB, YearDB, DayStringDB from Price order by priceIDDB, YearDB, MonthDB"),
              (QStringList{"20080101.120000|1|2008|/kept/", "20080101.120000|2|2008|/01 10.00*100/",
                           "20080202.130000|2|2009|/01 10.00*100/"}));
}

TEST_F(SampleImportTest, UnreadableFilesAndFailuresChangeNothing)
{
    // Known sectors and preferences, different from what an import sets.
    globalStuff::mDb->SqlExecute(QStringLiteral("insert into Industry (Descript, Letter) values ('Alpha', 'a')"));
    globalStuff::getIndustries();
    w->editCB_Open(2);
    globalStuff::mDb->SqlExecute(QStringLiteral("insert into Equity (DescriptDB, equityIDDB) values ('OLD - Kept', ?)"),
                                 {kBeta});

    const QList<QStringList> sample = {equityRow("AAA-T - Alpha Mines", kAlpha, "kBuy1"), monthRow(kAlpha, "1", "2008")};
    const QByteArray good = sampleDump(sample);
    // A document type declaration (and its entity) in an otherwise good dump.
    QString text = textOf(good);
    const qsizetype afterDecl = text.indexOf(QStringLiteral("?>")) + 2;
    text.insert(afterDecl, QStringLiteral("<!DOCTYPE x [<!ENTITY big \"AAAAAAAAAAAAAAAA\">]>"));
    text.replace(QStringLiteral("AAA-T - Alpha Mines"), QStringLiteral("&big;"));
    const QByteArray hostile = dumpOf(text);

    QStringList withoutK = layoutFields();
    withoutK.removeAll(QStringLiteral("k"));

    // A sample of about 1.5 MB whose last line is missing, as a download
    // cut short leaves it: the loader reads it in pieces, and the end tag of
    // its last value stands just before the end of the text.
    QList<QStringList> many = {sample[0]};
    for (int i = 0; i < 2300; ++i) {
        many << monthRow(kAlpha, QString::number(i % 12 + 1), QString::number(1900 + i / 12),
                         QStringLiteral("/01 10.00*100").repeated(15) + QLatin1Char('/'));
    }
    QByteArray cut = sampleDump(many);
    const QString lastLine = QStringLiteral("</BaseObjectDesc>\n");
    const QByteArray lastLineBytes(reinterpret_cast<const char *>(lastLine.utf16()), lastLine.size() * 2);
    ASSERT_TRUE(cut.endsWith(lastLineBytes));
    cut.chop(lastLineBytes.size());
    ASSERT_GT(cut.size(), 1200 * 1000);
    ASSERT_LT(cut.size(), 2100 * 1000);
    const struct Case {
        const char *name;
        QByteArray body;
        std::function<void()> before;
    } cases[] = {
        {"no dump", "this is no table dump", {}},
        {"an HTML page", "<html><body>Not Found</body></html>", {}},
        {"a field missing", sampleDump(sample, withoutK), {}},
        // The exchange file's check refuses a month row whose month or year
        // is no number of its kind, and the file with it.
        {"month none", sampleDump({sample[0], sample[1], monthRow(kAlpha, "none", "none")}), {}},
        {"year not four digits", sampleDump({sample[0], monthRow(kAlpha, "2", "07")}), {}},
        {"hostile", hostile, {}},
        {"a large sample without its last line", cut, {}},
        // A database error after the rows went in: the sectors cannot be
        // written.
        {"database error", good, [] { globalStuff::mDb->DropTable(QStringLiteral("Industry")); }},
    };
    const QString parsing = plat::MessageText(
        QStringLiteral("Sample Database Parsing Error"),
        {QStringLiteral("On some machines the sample database cannot be parsed properly."),
         QStringLiteral("The application can still be utilized for your own equities.")});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        openUnderBox.clear();
        const State before = state();
        if (c.before)
            c.before();
        download(c.body);
        EXPECT_EQ(boxes, QStringList{parsing});
        EXPECT_EQ(openUnderBox, QList<bool>{true});
        EXPECT_FALSE(sampleFileExists());
        EXPECT_FALSE(globalStuff::mDb->table(globalStuff::kSampleTable));
        if (QByteArray(c.name) == "database error")
            continue; // Industry is gone by design; the rest is checked below
        EXPECT_EQ(state(), before);
    }
    // After the database error: no equity, month or preference came in.
    EXPECT_EQ(rows("select DescriptDB from Equity where equityIDDB <> '00000000.000000'"),
              QStringList{"OLD - Kept"});
    EXPECT_TRUE(rows("select * from Price").isEmpty());
    EXPECT_EQ(globalStuff::holidays, QStringLiteral("1 0 0 0 0 0 1"));
    EXPECT_EQ(globalStuff::IndustryDict.Count(), 2);
    EXPECT_EQ(sectorBox(), (QStringList{"None Associated", "Alpha"}));
}

// A good sample that the main database takes none of: another program
// holds the main file, or the disk has no room for what the import adds.
// The box gives the refusal's own reason, not that the sample cannot be
// parsed; nothing of the sample is stored, the main file is byte for byte
// as it was, and the sample file is gone.
TEST_F(SampleImportTest, AMainFileThatTakesNoChangeGivesTheRefusalsReason)
{
    // Months of an equity that is not in the sample, so that the main file
    // is larger than the downloaded sample: a disk with room for the one
    // and not for the import's growth.
    {
        plat::db::Database::Transaction tx(*globalStuff::mDb);
        for (int i = 0; i < 600; ++i)
            globalStuff::mDb->SqlExecute(
                QStringLiteral("insert into Price (priceIDDB, MonthDB, YearDB, DayStringDB) values (?, ?, ?, ?)"),
                {kBeta, i % 12 + 1, 1900 + i / 12, QStringLiteral("/01 10.00*100").repeated(35)});
        tx.commit();
    }
    QList<QStringList> sample = {equityRow("AAA-T - Alpha Mines", kAlpha, "kBuy1")};
    for (int i = 0; i < 50; ++i)
        sample << monthRow(kAlpha, QString::number(i % 12 + 1), QString::number(1990 + i / 12),
                           QStringLiteral("/01 10.00*100").repeated(35) + QLatin1Char('/'));
    const QByteArray good = sampleDump(sample);
    const QString path = data.file(globalStuff::kMainDbName);
    // Opened again under the test's timer scale: SQLite's wait for the
    // lock, 2 s, comes down to 100 ms.
    globalStuff::mDb->Close();
    globalStuff::mDb->Open(path);
    const qint64 mainSize = QFileInfo(path).size();
    ASSERT_LT(good.size(), mainSize);

    const QString kept = QStringLiteral("Nothing of the sample database was stored.");
    const struct {
        const char *name;
        std::function<std::shared_ptr<void>()> hold;
        QString reason;
    } cases[] = {
        // The engine's words for the limit's EFBIG; a full disk's are
        // "database or disk is full".
        {"no room for the import", [mainSize] { return std::make_shared<FullDisk>(rlim_t(mainSize)); },
         QStringLiteral("Disk I/O error. ") + kept},
        {"another program holds the main file",
         [path] { return std::make_shared<damaged::HeldFile>(path); },
         QStringLiteral("\"charts.vdb\" is in use by another program. ") + kept},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SampleWindow::destroyInstance();
        boxes.clear();
        openUnderBox.clear();
        const State before = state();
        const QByteArray mainBytes = data.read(globalStuff::kMainDbName);
        {
            const std::shared_ptr<void> held = c.hold();
            download(good);
            EXPECT_TRUE(data.read(globalStuff::kMainDbName) == mainBytes) << "the main file was changed";
        }
        EXPECT_EQ(boxes, QStringList{plat::MessageText(
                             QStringLiteral("Sample Database Import Error"),
                             {c.reason, QStringLiteral("The application can still be utilized for your own equities.")})})
            << boxes.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(openUnderBox, QList<bool>{true});
        EXPECT_FALSE(sampleFileExists());
        EXPECT_TRUE(data.read(globalStuff::kMainDbName) == mainBytes) << "the main file was changed";
        EXPECT_FALSE(data.exists(QStringLiteral("charts.vdb-journal")));
        EXPECT_FALSE(globalStuff::mDb->table(globalStuff::kSampleTable));
        EXPECT_EQ(state(), before);
    }
    // The program goes on with its database: the same sample, with room
    // and the file free, comes in.
    SampleWindow::destroyInstance();
    boxes.clear();
    download(good);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(rowOf(QStringLiteral("AAA-T - Alpha Mines")), 0);
}

// A sample larger than the dump reader's window is read in pieces. Each
// value must be taken before the reader refills its window, which it may do
// while reading the value's end tag: the reader here moves its window at
// each refill and overwrites the old one, so that a value kept as a view of
// it across the refill comes in as U+FFFDs (a month row's "none" turned
// into an equity, a month no number, wrong closes). Long rows fill most of
// the first piece and short ones lie around its end; the first row's closes
// are longer by one more unit at each pass, so that over a short record's
// length the end of the first piece meets every place of a record.
TEST_F(SampleImportTest, ALargeSampleReadInPiecesImportsEveryValueWhereverThePiecesEnd)
{
    const testsupport::MovedDumpWindows movedWindows;
    constexpr qsizetype Piece = plat::db::detail::XmlPullReader::PieceUnits;
    const auto recordLength = [&](const QStringList &row) {
        const QString text = textOf(sampleDump({row, row}));
        const qsizetype first = text.indexOf(QStringLiteral("<R>"));
        return text.indexOf(QStringLiteral("<R>"), first + 1) - first;
    };
    const QString longCloses = QStringLiteral("/01 10.00*100").repeated(23) + QLatin1Char('/');
    const QString longHighLow = QStringLiteral("/01 9.00*11.00").repeated(20) + QLatin1Char('/');
    const auto longRow = [&](const QString &month, const QString &year) {
        QStringList row = monthRow(kAlpha, month, year, longCloses);
        row[11] = longHighLow;
        return row;
    };
    const qsizetype longRecord = recordLength(longRow("10", "1900"));
    const qsizetype shortRecord = recordLength(monthRow(kAlpha, "10", "1900"));
    const qsizetype longRows = (Piece - Piece / 32) / longRecord;
    const qsizetype shortRows = (Piece / 16) / shortRecord;

    QList<QStringList> sample = {equityRow("AAA-T - Alpha Mines", kAlpha, "kBuy1")};
    QStringList prices;
    for (qsizetype i = 0; i < longRows + shortRows; ++i) {
        // Months of two digits, so that the short records are of one length.
        const QString month = QString::number(i % 3 + 10), year = QString::number(1900 + i / 3);
        const QStringList row = i < longRows ? longRow(month, year) : monthRow(kAlpha, month, year);
        sample << row;
        prices << QStringList{kAlpha, month, year, row[10], row[11]}.join(QLatin1Char('|'));
    }
    const QString text = textOf(sampleDump(sample));
    // The end of the first piece lies among the short rows at every pass.
    const qsizetype at = text.indexOf(longCloses);
    const qsizetype shortStart = text.indexOf(QStringLiteral("<R>"), text.lastIndexOf(longCloses));
    ASSERT_GT(at, 0);
    ASSERT_LT(shortStart + 2 * shortRecord, Piece);
    ASSERT_GT(text.size(), Piece + 2 * shortRecord);
    ASSERT_LT(text.size(), 2 * Piece - 1000);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("samples.xml"));
    for (qsizetype pad = 0; pad < shortRecord; ++pad) {
        SCOPED_TRACE(pad);
        const QString padding(pad, QLatin1Char('p'));
        QString passText = text;
        passText.insert(at + longCloses.size() - 1, padding);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(dumpOf(passText));
        file.close();

        // Each pass's rows go again with this transaction.
        const plat::db::Database::Transaction pass(*globalStuff::mDb);
        ASSERT_EQ(globalStuff::ImportSample(path).outcome, globalStuff::SampleImport::Imported);
        ASSERT_EQ(rows("select DescriptDB, equityIDDB from Equity where equityIDDB <> '00000000.000000'"),
                  QStringList{"AAA-T - Alpha Mines|20080101.120000"});
        QStringList expected = prices;
        expected[0].insert(expected[0].indexOf(longCloses) + longCloses.size() - 1, padding);
        const QStringList got = rows("select priceIDDB, MonthDB, YearDB, DayStringDB, DayStringhlDB from Price "
                                     "order by YearDB, MonthDB");
        ASSERT_EQ(got.size(), expected.size());
        for (qsizetype i = 0; i < got.size(); ++i)
            ASSERT_EQ(got[i], expected[i]) << "month row " << i;
    }
}
