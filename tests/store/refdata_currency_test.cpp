// Currency signs from the program's property list, amount texts, and the
// quote service's form of Toronto symbols.

#include "store/currency.h"
#include "store/globalStuff.h"

#include <gtest/gtest.h>

namespace {

const QString kDollar = QStringLiteral("$");
// Built from the code point, so the expected sign does not depend on the encoding the source file
// is read in.
const QString kPound = QString(QChar(0x00A3));
const QString kLondon = QStringLiteral("p");

class Currency : public ::testing::Test {
protected:
    // The sign table is global, so it is loaded before each test here and no test relies on
    // another having filled it.
    void SetUp() override { globalStuff::LoadCurrency(); }
};

} // namespace

TEST_F(Currency, SignsComeFromThePropertyListInOrder)
{
    // ASSERT rather than EXPECT, because the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(globalStuff::curSymbol.size(), 3);
    EXPECT_EQ(globalStuff::curSymbol[0], kDollar);
    EXPECT_EQ(globalStuff::curSymbol[1], kPound);
    EXPECT_EQ(globalStuff::curSymbol[2], kLondon);
}

TEST_F(Currency, AmountsByMarketAndPrecision)
{
    // Markets 0 to 6 and -1 put the dollar sign in front, 7 and 8 put the pence sign behind, and
    // 99 gets the pound sign. Precision -1 gives two decimals. Precision 0 drops them from 1,000
    // upwards, so 999.99 keeps its cents while 1234.56 rounds to 1,235; -1500 lies below that
    // limit and keeps .00. Precision 1 gives four decimals, but still two for pence. Text that is
    // not a number formats as zero, written .00 without a leading digit.
    struct Case {
        const char *number;
        int market;
        int precision;
        QString text;
    } const cases[] = {
        {"1,234.56", 0, -1, kDollar + "1,234.56"},
        {"1,234.56", 0, 0, kDollar + "1,235"},
        {"1234.56", 2, 0, kDollar + "1,235"},
        {"999.99", 0, 0, kDollar + "999.99"},
        {"1000", 0, 0, kDollar + "1,000"},
        {"1000", 6, -1, kDollar + "1,000.00"},
        {"12.5", 3, 0, kDollar + "12.50"},
        {"-1500", 0, 0, kDollar + "-1,500.00"},
        {"-12.5", 1, -1, kDollar + "-12.50"},
        {"1.234567", 99, 1, kPound + "1.2346"},
        {"1.234567", 0, 1, kDollar + "1.2346"},
        {"1.234567", 7, 1, "1.23" + kLondon},
        {"1,234.567", 7, -1, "1,234.57" + kLondon},
        {"2500", 7, 0, "2,500" + kLondon},
        {"2500", 99, 0, kPound + "2,500"},
        {"12", 8, -1, "12.00" + kLondon},
        {"12", -1, -1, kDollar + "12.00"},
        {"1234567.891", 4, -1, kDollar + "1,234,567.89"},
        {"", 0, -1, kDollar + ".00"},
        {"n/a", 0, 0, kDollar + ".00"},
        {"0.5", 5, -1, kDollar + ".50"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(globalStuff::FormatCurrency(QString::fromLatin1(c.number), c.market, c.precision), c.text)
            << c.number << " market " << c.market << " precision " << c.precision;
}

TEST(CanadaSymbols, TorontoAndVentureForms)
{
    // In market 0 the first dot turns into a hyphen and PR shrinks to P joined to its series
    // letter, whose case is kept: ABC.pr.b gives ABC-Pb.TO. PRK.PR.A guards against matching the
    // PR inside the root. In market 1 a single dot turns into a hyphen, but several dots are all
    // dropped.
    struct Case {
        int market;
        const char *symbol;
        const char *result;
    } const cases[] = {
        {0, "BCE", "BCE.TO"},
        {0, "RCI.B", "RCI-B.TO"},
        {0, "BCE.PR.A", "BCE-PA.TO"},
        {0, "ABC.PR", "ABC-P.TO"},
        {0, "ABC.pr.b", "ABC-Pb.TO"},
        {0, "PRK.PR.A", "PRK-PA.TO"},
        {0, "ABC.DB.A", "ABC-DB.A.TO"},
        {0, "ABC.UN", "ABC-UN.TO"},
        {0, "", ".TO"},
        {1, "XYZ", "XYZ.V"},
        {1, "XYZ.U", "XYZ-U.V"},
        {1, "AB.C.D", "ABCD.V"},
        {1, "A.B.C.D", "ABCD.V"},
        {1, "", ".V"},
    };
    for (const Case &c : cases) {
        // Planted before each call so that the emptiness check proves getCanadaEq clears eqGlobe
        // itself.
        globalStuff::eqGlobe = QStringLiteral("stale");
        EXPECT_EQ(globalStuff::getCanadaEq(QString::fromLatin1(c.symbol), c.market), c.result) << c.symbol;
        EXPECT_TRUE(globalStuff::eqGlobe.isEmpty()) << c.symbol;
    }
    // Any market other than 0 and 1 must give an empty result, and eqGlobe is still cleared on
    // that path.
    for (int market : {2, 3, 4, 5, 6, 7, -1, 99}) {
        globalStuff::eqGlobe = QStringLiteral("stale");
        EXPECT_TRUE(globalStuff::getCanadaEq(QStringLiteral("IBM"), market).isEmpty()) << market;
        EXPECT_TRUE(globalStuff::eqGlobe.isEmpty()) << market;
    }
}
