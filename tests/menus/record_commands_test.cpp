// The Records menu's "erec" items: the save on both tabs, the manual entry
// window prepared by market, edit and remove through the update list's row,
// an equity's history from a served page, and the placeholder row that puts
// an equity on the update list.

#include "CommandFixture.h"

#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchPlaceholder.h"
#include "mainwindow/cvInfo.h"
#include "menus/SearchFieldToolbarItem.h"
#include "platform/system/Timer.h"
#include "platform/ui/StaticText.h"
#include "quotes/QuoteUrls.h"
#include "store/markets.h"
#include "store/months.h"
#include "support/LocalHttpServer.h"
#include "support/TestHosts.h"
#include "windows/Editwindow.h"

#include <QGroupBox>
#include <QTimer>
#include <functional>

namespace {

const QString kAbcId = QStringLiteral("20090105.101010");
const QString kXyzId = QStringLiteral("20090105.101011");
const QString kNoBlankId = QStringLiteral("20090105.101012");

class RecordCommandsTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        w->equityLB->setColumnCount(13);
        row(QStringLiteral("Mining Sector..."), QString(), QString(), QString());
        row(QStringLiteral("ABC Abc Corp .....12.00.....10.00"), kAbcId, QStringLiteral("2"),
            QStringLiteral("aABC Abc Corp"));
        row(QStringLiteral("*XYZ Xyz Mines .....1.00.....0.50"), kXyzId, QStringLiteral("6"),
            QStringLiteral("*XYZ Xyz Mines"));
        row(QStringLiteral("QRS"), kNoBlankId, QStringLiteral("7"), QStringLiteral("bQRS"));
    }
    void TearDown() override
    {
        if (Editwindow::exists())
            delete Editwindow::instance();
        CommandTest::TearDown();
    }
    void row(const QString &text, const QString &id, const QString &market, const QString &sort)
    {
        QStringList cells(13);
        cells[EquityCell::Text] = text;
        cells[EquityCell::EquityId] = id;
        cells[EquityCell::Market] = market;
        cells[EquityCell::Target] = QStringLiteral("15.00");
        cells[EquityCell::SortKey] = sort;
        cells[EquityCell::Dividend] = QStringLiteral("1.20");
        w->equityLB->AddRow(cells);
    }
    // The fetch-list row's cells that the placeholder writes.
    QStringList placeholder(int r) const
    {
        QStringList cells;
        for (int c : {FetchCell::Text, FetchCell::EquityId, FetchCell::Market, FetchCell::PostingDate,
                      FetchCell::Dividend, FetchCell::Target, FetchCell::SectorLetter, FetchCell::SortKey,
                      FetchCell::ListRow, FetchCell::Fetched})
            cells << w->fetchLB->Cell(r, c);
        return cells;
    }
};

TEST_F(RecordCommandsTest, SaveFollowsTheTab)
{
    const QString none = plat::MessageText(QStringLiteral("Missing Information"),
                                           {QStringLiteral("There are no records selected (checked) to be saved.")});
    // Portfolio tab: the editor's save and its own message, nothing else.
    w->equityTP->setCurrentIndex(0);
    EXPECT_TRUE(App::_erec_Action(0));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_NE(messages.last(), none);

    // Update tab, nothing checked.
    w->equityTP->setCurrentIndex(1);
    messages.clear();
    EXPECT_TRUE(App::_erec_Action(0));
    EXPECT_EQ(messages.texts(), QStringList{none});
    EXPECT_FALSE(w->saveAttempt);

    // A fetch cycle still running: nothing.
    w->doneAll = false;
    messages.clear();
    EXPECT_TRUE(App::_erec_Action(0));
    EXPECT_TRUE(messages.texts().isEmpty());
    w->doneAll = true;

    // A checked row that is only a placeholder: the save refuses it and
    // stores nothing.
    w->fetchLB->DeleteAllRows();
    w->equityLB->setListIndex(1);
    EXPECT_TRUE(App::_erec_Action(8));
    ASSERT_EQ(globalStuff::countRecords, std::vector<int>{1});
    messages.clear();
    EXPECT_TRUE(App::_erec_Action(0));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_NE(messages.last(), none);
    EXPECT_FALSE(w->saveAttempt);
    EXPECT_EQ(count(QStringLiteral("Price")), 0);
}

TEST_F(RecordCommandsTest, TheManualEntryWindowIsPreparedForTheSelectedEquity)
{
    globalStuff::mapleleaf = {solid(Qt::red), solid(Qt::red)};
    globalStuff::starsstripes = {solid(Qt::blue), solid(Qt::blue)};
    globalStuff::ausflag = {solid(Qt::green), solid(Qt::green)};
    globalStuff::britflag = {solid(Qt::yellow), solid(Qt::yellow)};
    w->move(100, 120);
    const struct {
        const char *name;
        int row;
        bool flags;
        const char *title;
        QColor flag;
    } cases[] = {
        {"United States", 1, true, "ABC Abc Corp", Qt::blue},
        {"Australia, starred", 2, true, "XYZ Xyz Mines", Qt::green},
        {"Britain, no filler", 3, true, "QRS", Qt::yellow},
        {"flags off", 1, false, "ABC Abc Corp", Qt::black},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        globalStuff::FlagsOn = c.flags;
        Editwindow::instance()->cvInfoEdit->setBackdrop(solid(Qt::black));
        w->equityLB->setListIndex(c.row);
        QString title, heading;
        QImage flag;
        QPoint at;
        bool priceFocused = false, modal = false;
        QTimer::singleShot(0, [&] {
            Editwindow *e = Editwindow::instance();
            title = e->stET[0]->text();
            heading = e->stET[2]->text();
            flag = e->cvInfoEdit->Backdrop;
            at = e->pos();
            // The calendar takes no keyboard: the price field keeps it.
            priceFocused = e->focusWidget() == e->hedits[0];
            modal = e->isModal() || e->windowModality() != Qt::NonModal;
            e->close();
        });
        EXPECT_TRUE(App::_erec_Action(1));
        EXPECT_EQ(title, QString::fromLatin1(c.title));
        EXPECT_EQ(heading, QStringLiteral("Editing Cost and Volume for...."));
        ASSERT_FALSE(flag.isNull());
        EXPECT_EQ(flag.pixelColor(5, 5), c.flag);
        EXPECT_EQ(at, w->geometry().topLeft() + QPoint(50, 50));
        EXPECT_TRUE(priceFocused);
        EXPECT_TRUE(modal);
    }
}

TEST_F(RecordCommandsTest, EditAndRemoveFindTheUpdateRowsEquityFirst)
{
    // The update tab with a fetched list: its row 0 is an equity of the
    // list, row 1 one the list lacks.
    const auto updateTab = [this](int selected) {
        w->equityTP->setCurrentIndex(1);
        w->fetchLB->DeleteAllRows();
        w->fetchLB->AddRow(QStringLiteral("XYZ  Xyz Mines ...1.00"));
        w->fetchLB->setCell(0, FetchCell::EquityId, kXyzId);
        w->fetchLB->AddRow(QStringLiteral("GONE  Gone Inc ...1.00"));
        w->fetchLB->setCell(1, FetchCell::EquityId, QStringLiteral("19990101.000000"));
        w->equityLB->setListIndex(-1);
        w->fetchLB->setListIndex(selected);
    };

    // Edit: the equity row selected, the portfolio tab in front.
    updateTab(0);
    EXPECT_TRUE(App::_erec_Action(2));
    EXPECT_EQ(w->equityLB->ListIndex(), 2);
    EXPECT_EQ(w->equityTP->currentIndex(), 0);

    // Remove: the removal choice opens for that equity; the tab stays.
    updateTab(0);
    QString removing;
    bool asked = false;
    QTimer::singleShot(0, [&] {
        asked = Waitwindow::exists() && Waitwindow::instance()->isVisible();
        removing = globalStuff::EditRecID;
        if (Waitwindow::exists())
            Waitwindow::instance()->TBRemove1_Action(Waitwindow::instance()->TBRemove1->TR4);
    });
    EXPECT_TRUE(App::_erec_Action(3));
    EXPECT_TRUE(asked);
    EXPECT_EQ(removing, kXyzId);
    EXPECT_EQ(w->equityTP->currentIndex(), 1);

    // An update row whose equity the list lacks: neither acts.
    updateTab(1);
    messages.clear();
    globalStuff::EditRecID.clear();
    EXPECT_TRUE(App::_erec_Action(3));
    EXPECT_TRUE(App::_erec_Action(2));
    EXPECT_TRUE(globalStuff::EditRecID.isEmpty());
    EXPECT_EQ(w->equityTP->currentIndex(), 1);
    EXPECT_EQ(w->equityLB->ListIndex(), -1);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(RecordCommandsTest, HistoryAsksForTheRowsSymbolAndClearsTheSelection)
{
    // The download's time-out follows the timer scale: at the fixture's
    // scale a loaded machine times it out before the request has gone.
    plat::Timer::setScale(1.0);
    LocalHttpServer server;
    TestHosts hosts({QString::fromLatin1(quotes::urls::kHistoryCsvHost), QString::fromLatin1(quotes::urls::kInvestorHost)},
                    server.baseUrl());
    globalStuff::LoadMosDays();
    globalStuff::LoadMarkets();
    server.serve(QStringLiteral("/table.csv"), "Date,Open,High,Low,Close,Volume,Adj Close\n"
                                               "2009-01-14,1,2.5,1.5,2.00,123400,2\n");
    const struct {
        const char *name;
        int row;
        const char *symbol;
        const QString *id;
        bool served;
    } cases[] = {
        {"first word", 1, "s=ABC&", &kAbcId, true},
        {"starred", 2, "s=XYZ.AX&", &kXyzId, true},
        {"no blank", 3, "s=QRS.L&", &kNoBlankId, true},
        {"download fails", 1, "s=ABC&", &kAbcId, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.served)
            server.remove(QStringLiteral("/table.csv"));
        server.clearRequests();
        w->equityLB->setListIndex(c.row);
        EXPECT_TRUE(App::_erec_Action(4));
        const QStringList asked = server.requests();
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_TRUE(asked.first().contains(QString::fromLatin1(c.symbol))) << asked.first().toStdString();
        EXPECT_EQ(w->equityLB->ListIndex(), -1);
        EXPECT_EQ(w->quickGB->title(), QStringLiteral("Quick Fetch"));
        EXPECT_TRUE(w->fetchPW0->isHidden());
        EXPECT_FALSE(globalStuff::gthist);
    }
    // Without an equity row, or while a quick quote runs, nothing starts.
    server.clearRequests();
    for (int selected : {-1, 0}) {
        w->equityLB->setListIndex(selected);
        EXPECT_TRUE(App::_erec_Action(4));
    }
    w->equityLB->setListIndex(1);
    w->fetchPW0->show();
    EXPECT_TRUE(App::_erec_Action(4));
    EXPECT_EQ(w->equityLB->ListIndex(), 1);
    w->fetchPW0->hide();
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(RecordCommandsTest, AddingPutsACheckedPlaceholderOnTopOnce)
{
    w->fetchLB->AddRow(QStringLiteral("OLD  Old Inc ...1.00"));
    w->equityLB->setListIndex(2);
    EXPECT_TRUE(App::_erec_Action(8));
    ASSERT_EQ(w->fetchLB->ListCount(), 2);
    EXPECT_EQ(placeholder(0),
              (QStringList{QStringLiteral("XYZ Xyz Mines (yet to be fetched)"), kXyzId, QStringLiteral("6"), QString(),
                           QStringLiteral("1.20"), QStringLiteral("15.00"), QStringLiteral("*"),
                           QStringLiteral("*XYZ Xyz Mines"), QStringLiteral("2"), QStringLiteral("T")}));
    EXPECT_TRUE(w->fetchLB->CellCheck(0, FetchCell::Check));
    EXPECT_EQ(globalStuff::countRecords, std::vector<int>{2});
    // Again: the row is there already.
    EXPECT_TRUE(App::_erec_Action(8));
    EXPECT_EQ(w->fetchLB->ListCount(), 2);
    EXPECT_EQ(globalStuff::countRecords, std::vector<int>{2});
    // A sector heading or no selection adds nothing.
    for (int selected : {0, -1}) {
        w->equityLB->setListIndex(selected);
        EXPECT_TRUE(App::_erec_Action(8));
        EXPECT_EQ(w->fetchLB->ListCount(), 2);
    }
    EXPECT_EQ(FetchPlaceholder::Title(QStringLiteral(" *ABC  Abc* .....1.00")), QStringLiteral("ABC  Abc"));
}

TEST_F(RecordCommandsTest, ClearResetAndOtherIndexes)
{
    w->equityTP->setCurrentIndex(1);
    w->fetchLB->AddRow(QStringLiteral("OLD  Old Inc ...1.00"));
    globalStuff::autofetch = true;
    w->searchField->setText(QStringLiteral("abc"));
    EXPECT_TRUE(App::_erec_Action(9));
    EXPECT_FALSE(globalStuff::autofetch);
    EXPECT_TRUE(w->searchField->Text().isEmpty());
    for (int index : {-1, 10, 99})
        EXPECT_TRUE(App::_erec_Action(index));
    // The edit panel's actions 5, 8 and 7: each refuses with its own message
    // for an empty editor or no selection.
    w->equityTP->setCurrentIndex(0);
    w->equityLB->setListIndex(-1);
    for (int index : {5, 7}) {
        messages.clear();
        EXPECT_TRUE(App::_erec_Action(index));
        EXPECT_EQ(messages.texts().size(), 1) << index;
    }
}

} // namespace
