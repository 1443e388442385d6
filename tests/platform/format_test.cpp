#include "platform/text/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>

using namespace plat;

namespace {

struct MaskCase {
    double value;
    const char *mask;
    const char *want;
};

const MaskCase kMasks[] = {
    // "#" shows a digit only when there is one.
    {0.5, "######.00", ".50"},
    {0.25, "#,###,###.00", ".25"},
    {0, "######.00", ".00"},
    {0, "#######", ""},
    {1234567, "#######", "1234567"},
    {12345678, "###", "12345678"}, // more digits than places: none is lost
    {12.345, "######.00", "12.35"},
    {12.3, "####.00", "12.30"},
    {12.5, ".00", "12.50"}, // no integer places: the integer digits still show
    {0.5, ".00", ".50"},
    {12.5, "$.00", "$12.50"},
    // "0" always shows a digit.
    {7, "00", "07"},
    {12, "00", "12"},
    {2024, "00", "2024"},
    {0, "00", "00"},
    {0.5, "0.00", "0.50"},
    {5, "#,##0", "5"},
    {0, "#,##0.00", "0.00"},
    // Thousands only between digits.
    {1234.5, "#,###.00", "1,234.50"},
    {123, "#,###,###.00", "123.00"},
    {1000, "#,###,###", "1,000"},
    {1234567.891, "#,###,###.00", "1,234,567.89"},
    {1234567890, "#,###", "1,234,567,890"},
    {999.995, "#,###.00", "1,000.00"}, // rounding carries into a new group
    // Signs.
    {-1234.567, "-#,###.##", "-1,234.57"},
    {1234.567, "-#,###.##", "1,234.57"},
    {-5.5, "-######.00", "-5.50"},
    {-5.5, "######.00", "5.50"}, // a mask without "-" writes the size only
    {-0.25, "######.00", ".25"},
    {-1234.5, "#,###,###.00", "1,234.50"},
    {-7, "00", "07"},
    {-0.5, "###.0%", "50.0%"},
    {-0.004, "#.00", ".00"},      // rounds to zero: no "-0"
    {-0.004, "-#.00", ".00"},
    {-0.005, "-#.00", "-.01"},
    {-3, "#.00-", "3.00-"},
    // Literal characters stay where they stand.
    {1234, "$#,###", "$1,234"},
    {-1234, "$#,###", "$1,234"},
    {-1234, "-$#,###", "-$1,234"},
    {3, "p#", "p3"},
    {12.5, "#.00 USD", "12.50 USD"},
    // "%" shows the value as a percentage.
    {0.0345, "###.00%", "3.45%"},
    {-0.5, "-###.0%", "-50.0%"},
    // Rounding: half away from zero, on the value as written.
    {1.005, "#.00", "1.01"},
    {2.675, "#.00", "2.68"},
    {0.125, "#.00", ".13"},
    {-0.125, "-#.00", "-.13"},
    {1.5, "#", "2"},
    {2.5, "#", "3"},
    {-2.5, "-#", "-3"},
    {0.1 + 0.2, "#.0000000000000000", ".3000000000000000"},
    {99.999, "##.00", "100.00"},
    // "#" after the point drops a trailing zero, "0" keeps it.
    {1.5, "#.##", "1.5"},
    {1.5, "#.0#", "1.5"},
    {1.05, "#.0#", "1.05"},
    {1.25, "#.0000", "1.2500"},
    {1e-7, "#.0000", ".0000"},
    {123456789012.5, "#", "123456789013"},
    {1e20, "#", "100000000000000000000"},
};

TEST(Format, Masks)
{
    for (const MaskCase &c : kMasks)
        EXPECT_EQ(Format(c.value, QString::fromLatin1(c.mask)), QString::fromLatin1(c.want))
            << c.value << " with " << c.mask;
}

// The value is rounded once, from the shortest text that reads back as the
// same double: that text keeps what was written (1.005 is not the
// 1.00499999999999989 the double holds), and every digit of it counts, so a
// value with more than 15 significant digits is not first cut to 15 and then
// rounded again.
TEST(Format, RoundsOnceFromTheValueAsWritten)
{
    const MaskCase cases[] = {
        // Ties as written, below the tie as the double holds them.
        {1.005, "0.00", "1.01"},
        {2.675, "0.00", "2.68"},
        {0.125, "0.00", "0.13"},
        {1.45, "0.0", "1.5"},
        {8.345, "0.00", "8.35"},
        {1234.5675, "0.000", "1234.568"},
        // More than 15 significant digits: a cut to 15 would round up first,
        // or lose a place the mask shows.
        {-165283787858.27478, "0.00", "165283787858.27"},
        {-165283787858.27478, "-0.00", "-165283787858.27"},
        {12345678901.234997, "0.00", "12345678901.23"},
        {123456789012.3449, "#,###.00", "123,456,789,012.34"},
        {12345678901234.56, "0.00", "12345678901234.56"},
        {1e15 + 0.5, "0", "1000000000000001"},
        {4503599627370495.5, "0", "4503599627370496"},
        {0.1 + 0.2, "0.0000000000000000", "0.3000000000000000"},
        // Large and small magnitudes.
        {1e-7, "0.0000000", "0.0000001"},
        {1.5e-7, "0.0000000", "0.0000002"},
        {4.9e-324, "0.00", "0.00"},
        {1e23, "0", "100000000000000000000000"},
        // "%" scales the written digits: 0.285 * 100 is 28.499999999999996 as
        // a double, but 0.285 is 28.5%.
        {0.285, "0%", "29%"},
        {0.575, "0%", "58%"},
        {-0.01155, "-0.00%", "-1.16%"},
        {1e-9, "0.0000000%", "0.0000001%"},
    };
    for (const MaskCase &c : cases)
        EXPECT_EQ(Format(c.value, QString::fromLatin1(c.mask)).toStdString(), c.want)
            << std::setprecision(17) << c.value << " with " << c.mask;
}

TEST(Format, NotFiniteIsZero)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Format(inf, QStringLiteral("######.00")), QStringLiteral(".00"));
    EXPECT_EQ(Format(-inf, QStringLiteral("-######.00")), QStringLiteral(".00"));
    EXPECT_EQ(Format(std::nan(""), QStringLiteral("00")), QStringLiteral("00"));
    // "%" can push a finite value beyond a double's range: the mask's zero.
    EXPECT_EQ(Format(1e307, QStringLiteral("0%")), QStringLiteral("0%"));
    EXPECT_EQ(Format(-1e307, QStringLiteral("-###.00%")), QStringLiteral(".00%"));
    EXPECT_EQ(Format(std::numeric_limits<double>::max(), QStringLiteral("#")), QStringLiteral("17976931348623157") + QString(292, u'0'));
}

TEST(Format, StoredPricesReadBack)
{
    // Stored prices go through "######.00" and are read back with Val.
    for (double price : {0.01, 0.5, 9.99, 12.345, 1234.5, 999999.99})
        EXPECT_NEAR(Val(Format(price, QStringLiteral("######.00"))), price, 0.005) << price;
}

struct StrCase {
    double value;
    const char *want;
};

TEST(Str, ShortestPlainForm)
{
    const StrCase cases[] = {
        {12, "12"},         {1.5, "1.5"},         {-0.25, "-0.25"},
        {0, "0"},           {-0.0, "0"},          {0.1 + 0.2, "0.3"},
        {2024, "2024"},     {1e20, "100000000000000000000"},
        {1e-7, "0.0000001"}, {123456.789, "123456.789"}, {-1000000, "-1000000"},
    };
    for (const StrCase &c : cases)
        EXPECT_EQ(Str(c.value), QString::fromLatin1(c.want)) << c.want;
    for (double v : {0.1, 3.14159, 98765.4321, -7.25, 1e-5})
        EXPECT_DOUBLE_EQ(Val(Str(v)), v);
}

} // namespace

TEST(ToInt32, TowardZeroWithClamps)
{
    const struct { double in; int out; } cases[] = {
        {2.9, 2}, {-2.9, -2}, {0.0, 0}, {std::nan(""), 0},
        {1e300, std::numeric_limits<int>::max()}, {-1e300, std::numeric_limits<int>::min()},
        {2147483647.5, std::numeric_limits<int>::max()}, {-2147483648.0, std::numeric_limits<int>::min()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(plat::ToInt32(c.in), c.out) << c.in;
}

TEST(ToInt32Checked, NoneBeyondTheRange)
{
    const struct { double in; std::optional<int> out; } cases[] = {
        {2.9, 2}, {-2.9, -2}, {0.0, 0}, {std::nan(""), std::nullopt},
        {2147483647.9, 2147483647}, {-2147483648.9, std::numeric_limits<int>::min()},
        {2147483648.0, std::nullopt}, {-2147483649.0, std::nullopt},
        {99999999999.0, std::nullopt}, {std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(plat::ToInt32Checked(c.in), c.out) << c.in;
}
