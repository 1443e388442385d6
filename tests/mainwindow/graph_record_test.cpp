// The graph record's seven lines.

#include "OpenerFixture.h"

#include "support/FixedClock.h"

// Puts three rows in the equity list, asks SetGraphVariables for one id at a time and compares the
// answer with seven values joined by carriage returns. Six come from the row with that id, and the
// second is the clock's year. A price loses its $ or trailing p but keeps its commas, and an id
// without a row gives an empty string.
TEST_F(OpenerTest, GraphRecordLinesComeFromTheEquityRow)
{
    FixedClock clock(2008, 3, 4, 10);
    listRow(QStringLiteral("*DEF Inc ..... 20.00"), QStringLiteral("20070101.00000A"), QStringLiteral("0"),
            QStringLiteral("$1,234.50"), QStringLiteral("25.00"), QStringLiteral("y"));
    listRow(QStringLiteral("VOD.L Vodafone ..... 1.00"), QStringLiteral("20070101.000002"), QStringLiteral("7"),
            QStringLiteral("1,234.50p"), QStringLiteral("2.00"), QStringLiteral(" "));
    listRow(QStringLiteral("GHI Ghi ..... 1.00"), QStringLiteral("20070101.000003"), QStringLiteral("3"));
    // The first id ends in a small a, its row's in a capital A: the lookup ignores case and the
    // record carries the row's spelling.
    const struct {
        const char *id;
        QStringList lines;
    } cases[] = {
        {"20070101.00000a", {"*DEF Inc ..... 20.00", "2008", "1,234.50", "0", "25.00", "20070101.00000A", "y"}},
        {"20070101.000002", {"VOD.L Vodafone ..... 1.00", "2008", "1,234.50", "7", "2.00", "20070101.000002", " "}},
        {"20070101.000003", {"GHI Ghi ..... 1.00", "2008", "", "3", "", "20070101.000003", ""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(globalStuff::SetGraphVariables(QString::fromUtf8(c.id)), c.lines.join(QLatin1Char('\r')));
    }
    EXPECT_EQ(globalStuff::SetGraphVariables(QStringLiteral("20070101.0000022")), QString()) << "whole-cell match";
    EXPECT_EQ(globalStuff::SetGraphVariables(QStringLiteral("20991231.000000")), QString());
    FixedClock nextYear(2009, 1, 2, 10);
    EXPECT_TRUE(globalStuff::SetGraphVariables(QStringLiteral("20070101.000003")).contains(QStringLiteral("\r2009\r")));
}
