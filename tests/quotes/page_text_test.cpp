// The text operations every quote-page reader is built on: they never fail,
// whatever start or length a page decides.

#include "quotes/PageText.h"

#include <gtest/gtest.h>

using namespace quotes;

// Pins down the byte-text helpers with literal inputs: searching, slicing, fields and substrings
// first, then number parsing and the masked percentage. Positions count from 1 and a search
// answers 0 when it finds nothing. A missing marker or a position out of range gives an empty text
// rather than an error. The tests share no state.
TEST(PageText, SearchSliceAndFieldsFollowThePageRules)
{
    const QByteArray page = "aa<b>Change:</th><td>0.25</b>PrevClose:x";
    EXPECT_EQ(plat::InStrB(page, "Change:"), 6);
    EXPECT_EQ(plat::InStrB(0, page, "Change:"), 6); // position 0 searches from the start
    EXPECT_EQ(plat::InStrB(page, "change:"), 0);    // case-sensitive
    EXPECT_EQ(plat::InStrB(500, page, "b"), 0);
    // The slice keeps its start marker and stops before its end marker.
    EXPECT_EQ(Slice(page, "Change:", "PrevClose:"), QByteArray("Change:</th><td>0.25</b>"));
    EXPECT_EQ(Field("a>b>>c", 1), QByteArray("a"));
    EXPECT_EQ(Field("a>b>>c", 3), QByteArray(""));
    EXPECT_EQ(Field("a>b>>c", 4), QByteArray("c"));
    EXPECT_EQ(Field("a>b>>c", 9), QByteArray(""));
}

TEST(PageText, MissingMarkersAndShortTextsGiveEmptyTexts)
{
    const QByteArray page = "xxEndyyStart";
    EXPECT_TRUE(Slice(page, "Nothing", "End").isEmpty()); // start marker missing
    EXPECT_TRUE(Slice(page, "Start", "End").isEmpty());   // end marker only before it
    EXPECT_TRUE(Slice(page, "Start", "Gone").isEmpty());
    EXPECT_TRUE(Cut("abc", 3).isEmpty());
    EXPECT_TRUE(Cut("ab", 6).isEmpty());
    EXPECT_TRUE(Sub(page, 5, -20).isEmpty());
    EXPECT_TRUE(Sub(page, 400, 3).isEmpty());
    // The length counts from the start asked for, not from the clamped one: -1 with 4 covers
    // positions -1 to 2, and only 1 and 2 exist.
    EXPECT_EQ(Sub(page, -1, 4), QByteArray("xx")); // clamped to the text's start
    EXPECT_EQ(Sub(page, 11, 99), QByteArray("rt"));
}

TEST(PageText, NumbersNumericTextsAndPrefixes)
{
    struct Case {
        const char *text;
        bool numeric;
        const char *prefix;
    };
    const Case cases[] = {
        {"0.25</b", false, "0.25"}, {"1,234,567", true, "1,234,567"}, {"-3.21", true, "-3.21"},
        {"+45.67", true, "+45.67"}, {"", false, ""},                  {"abc", false, ""},
        {"12.5c", false, "12.5"},   {"1.2.3", false, "1.2"},          {"-", false, ""},
        {"-0.25</b", false, ""},    {"1,234</b", false, "1"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(plat::IsNumeric(QByteArray(c.text), plat::Grouping::Allowed), c.numeric) << c.text;
        // A wholly numeric text comes back whole, sign and commas included. Otherwise the prefix
        // takes neither: -0.25 followed by a tag gives nothing, and 1,234 followed by one stops at
        // 1.
        EXPECT_EQ(NumericPrefix(c.text), QByteArray(c.prefix)) << c.text;
    }
    EXPECT_DOUBLE_EQ(Value(QByteArray("1,234")), 1.0); // a comma ends the number
    EXPECT_DOUBLE_EQ(Value(Ungroup("1,234.50")), 1234.5);
    EXPECT_EQ(StripSpaces("Last Trade:\t1"), QByteArray("LastTrade:\t1"));
}

TEST(PageText, PercentOfNothingIsZeroInTheMask)
{
    EXPECT_EQ(PercentOf(0.25, 125.0, QStringLiteral("######.00")), QStringLiteral(".20"));
    EXPECT_EQ(PercentOf(0.25, 0.0, QStringLiteral("######.00")), QStringLiteral(".00"));
    // A zero base gives an unsigned zero even for a negative amount under a mask with a minus.
    EXPECT_EQ(PercentOf(-45.67, 0.0, QStringLiteral("-#####.00")), QStringLiteral(".00"));
}
