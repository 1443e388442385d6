// The table tab's page switch: the three-line summary with stored or
// fetched figures, the flag by country, and the day list's place kept while
// the tab is left.

#include "TableFixture.h"

namespace tabletest {

namespace {

// Five dots part the fields: description, four figures, rating. The stored figures keep the blank
// in front of them, so in the expected texts " $12.00" is a stored figure and "$13.00" a fetched
// one.
const QString kPage = QStringLiteral("ABC Corp ..... $12.00..... $8.00..... $15.00..... $0.10.....Hold");
const QString kLondonPage = QStringLiteral("PQR plc ..... 1,200.00p..... 900.00p..... 1.00p..... 2.00p.....Sell");

QString summary(const QString &description, const QString &figures, const QString &rating)
{
    return description + QLatin1Char('\r') + figures + QLatin1Char('\r') + rating;
}

} // namespace

// A fetched high replaces the stored one when it is above it, a low when it is below, and a
// dividend when it differs in value, so "0.1" leaves $0.10 alone. The third figure is kept in each
// case. An empty cell changes nothing.
TEST_F(TableTest, SummaryTakesFetchedFiguresByTheRules)
{
    struct Case {
        const char *name;
        const char *page; // "abc" or "pqr"
        int country;
        std::vector<std::array<const char *, 5>> rows; // text, id, high, low, dividend
        bool updateTab;
        const char *figures;
    };
    // In the second case 13 is above 12 and is taken, while 8 and 0.10 equal the stored figures
    // and are not. In the third, 7.5 is below 8 and 0.2 differs from 0.10, which gives $7.50 and
    // $.20. Of two matching rows the upper one counts.
    const Case cases[] = {
        {"stored", "abc", 2, {{"ABC", "abc", "13", "7", "1"}}, false, " $12.00..... $8.00..... $15.00..... $0.10"},
        {"above, equal, equal", "abc", 2, {{"ABC", "abc", "13", "8", "0.10"}}, true, "$13.00..... $8.00..... $15.00..... $0.10"},
        {"equal, below, other", "abc", 2, {{"ABC", "abc", "12", "7.5", "0.2"}}, true, " $12.00.....$7.50..... $15.00.....$.20"},
        {"below, above, empty", "abc", 2, {{"ABC", "abc", "11", "9", ""}}, true, " $12.00..... $8.00..... $15.00..... $0.10"},
        {"not fetched", "abc", 2, {{"ABC", "abc", "", "", ""}}, true, " $12.00..... $8.00..... $15.00..... $0.10"},
        {"index row passed over", "abc", 2, {{"Dow Jones Industrial Average", "abc", "99", "1", "5"}}, true, " $12.00..... $8.00..... $15.00..... $0.10"},
        {"upper of two rows", "abc", 2, {{"ABC", "abc", "14", "8", "0.1"}, {"ABC", "abc", "20", "1", "3"}}, true,
         "$14.00..... $8.00..... $15.00..... $0.10"},
        {"sign behind", "pqr", 7, {{"PQR", "abc", "1300", "900", "2"}}, true, "1,300.00p..... 900.00p..... 1.00p..... 2.00p"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The update list is shown first: showing it may refill it.
        w->equityTP->setCurrentIndex(c.updateTab ? 1 : 0);
        w->fetchLB->DeleteAllRows();
        for (const auto &r : c.rows) {
            QStringList cells(FetchCell::Count);
            cells[FetchCell::Text] = QString::fromLatin1(r[0]);
            // The index row carries this equity's id as well, so it must be told apart by its
            // text.
            cells[FetchCell::EquityId] = kAbc;
            cells[FetchCell::High52] = QString::fromLatin1(r[2]);
            cells[FetchCell::Low52] = QString::fromLatin1(r[3]);
            cells[FetchCell::Dividend] = QString::fromLatin1(r[4]);
            w->fetchLB->AddRow(cells);
        }
        w->equityTP->setCurrentIndex(c.updateTab ? 1 : 0);
        const bool london = QString::fromLatin1(c.page) == QStringLiteral("pqr");
        // Both pages are opened under the same id, so the London case finds its row too; country 7
        // puts the sign behind the fetched figure.
        openTable(london ? kLondonPage : kPage, kAbc, 2024, QString::number(london ? 7 : 2));
        EXPECT_EQ(table()->contenttext->text().toStdString(), summary(london ? QStringLiteral("PQR plc") : QStringLiteral("ABC Corp"),
                                                        QString::fromLatin1(c.figures),
                                                        london ? QStringLiteral("Sell") : QStringLiteral("Hold")).toStdString());
        // The next case opens its table in a new window with no tabs left over.
        TableWindow::destroyInstance();
    }
}

// Two blanks do not part fields, so the whole text is the description. The four figures are then
// empty, and the three separators between them give the fifteen dots.
TEST_F(TableTest, APageTextWithoutSeparatorsIsAllDescription)
{
    openTable(QStringLiteral("ABC Corp  and more"), kAbc, 2024, QStringLiteral("2"));
    EXPECT_EQ(table()->contenttext->text(), summary(QStringLiteral("ABC Corp  and more"), QStringLiteral("..............."), {}));
}

TEST_F(TableTest, FlagsByCountryAndSwitch)
{
    // Each flag is filled with one colour of its own, so comparing images tells which flag was put
    // up.
    const auto picture = [](QRgb colour) {
        QImage image(12, 12, QImage::Format_ARGB32);
        image.fill(colour);
        return std::vector<QImage>{image, image};
    };
    globalStuff::mapleleaf = picture(0xFFFF0000);
    globalStuff::starsstripes = picture(0xFF0000FF);
    globalStuff::ausflag = picture(0xFF00FF00);
    globalStuff::britflag = picture(0xFF00FFFF);
    struct Case {
        int country;
        bool flagsOn;
        const std::vector<QImage> *expected; // null: no flag
    };
    // The order matters: 9 has no flag of its own and must follow 7, whose flag it keeps. The last
    // case follows a shown flag, so that switching the flags off has something to clear.
    const Case cases[] = {{1, true, &globalStuff::mapleleaf}, {2, true, &globalStuff::starsstripes},
                          {6, true, &globalStuff::ausflag},   {7, true, &globalStuff::britflag},
                          {9, true, &globalStuff::britflag},  {2, false, nullptr}};
    openTable(kPage, kAbc, 2024, QStringLiteral("2"));
    Tab &tab = *strip().tabList[0];
    for (const Case &c : cases) {
        SCOPED_TRACE((QStringLiteral("%1 %2").arg(c.country).arg(c.flagsOn)).toStdString());
        globalStuff::FlagsOn = c.flagsOn;
        // The country is changed on the tab itself, and selecting the tab again makes the page
        // take it over, though the tab was already active.
        tab.labelCnty = c.country;
        strip().selectTab(0, true);
        if (c.expected)
            EXPECT_EQ(table()->cvInfoFlag->Backdrop, c.expected->at(0)) << "a code above 7 keeps the last flag";
        else
            EXPECT_TRUE(table()->cvInfoFlag->Backdrop.isNull());
    }
}

// Leaving a tab stores the selected row and the scroll position in it, and coming back puts them
// into the refilled list.
TEST_F(TableTest, ListPlaceIsKeptWhileTheTabIsLeft)
{
    // April and May alone give 56 rows, enough for row 40 and scroll position 30 to exist.
    for (int month = 4; month <= 6; ++month) {
        Days days;
        for (int d = 1; d <= 28; ++d)
            days[d] = day("1.00*1", "0.50*1.50");
        storeDays(kAbc, 2024, month, days);
    }
    openTable(kPage, kAbc, 2024, QStringLiteral("2"));
    openTable(QStringLiteral("DEF Inc"), kDef, 2024, QStringLiteral("0"));
    struct Case {
        int row, scroll;
        int expectedRow, expectedScroll; // -2: the last row, scroll as the selection leaves it
    };
    // Row 0 with scroll 0 counts as no stored place, so the last row is selected. No selection
    // with scroll 12 does count and comes back as it was. A row past the end becomes the last row,
    // but the scroll position is still kept.
    const Case cases[] = {{40, 30, 40, 30}, {0, 0, -2, -2}, {-1, 12, -1, 12}, {500, 3, -2, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        strip().selectTab(0, true);
        const int count = alb().ListCount();
        ASSERT_GT(count, 50) << rows().join(QLatin1Char(';')).toStdString();
        // Row 500 can't be selected in the list, so that case starts from a real row, 10.
        alb().setListIndex(c.row == 500 ? 10 : c.row);
        alb().setScrollPosition(c.scroll);
        if (c.row == 500) {
            strip().selectTab(1, true);
            // The index is overwritten after the tab has been left, because leaving stores the
            // list's real row there and would undo an earlier change.
            strip().tabList[0]->labelListIndex = 500; // the table has since grown shorter
        } else {
            strip().selectTab(1, true);
        }
        strip().selectTab(0, true);
        EXPECT_EQ(alb().ListIndex(), c.expectedRow == -2 ? count - 1 : c.expectedRow);
        // Where the last row was chosen for want of a stored place, the scroll position is left
        // unchecked.
        if (c.expectedScroll != -2) {
            EXPECT_EQ(alb().ScrollPosition(), c.expectedScroll);
        }
    }
}

} // namespace tabletest
