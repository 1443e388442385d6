// The restore's pure rules: how a description splits into symbol and name,
// and how an archived performance text comes back into the portfolio.

#include "windows/ArchiveRestore.h"

#include <gtest/gtest.h>

namespace {

TEST(ArchiveRestoreRules, DescriptionSplitsAtItsFirstBlank)
{
    struct Case {
        const char *description, *symbol, *name;
    };
    const Case cases[] = {
        {"ABC - Alpha Corp", "ABC", "Alpha Corp"},
        {"BRK.B - Berkshire - Class B", "BRK.B", "Berkshire - Class B"},
        // Without a blank it is all symbol, and there is no name.
        {"ABC", "ABC", ""},
        {"ABC-", "ABC-", ""},
        // The name starts three characters after the blank, whatever stands there.
        {"ABC x", "ABC", ""},
        {"ABC xyz", "ABC", "z"},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.description);
        const QString d = QString::fromLatin1(c.description);
        EXPECT_EQ(archiverestore::symbolOf(d), QString::fromLatin1(c.symbol));
        EXPECT_EQ(archiverestore::nameOf(d), QString::fromLatin1(c.name));
    }
}

TEST(ArchiveRestoreRules, PerformanceWithoutSectorLetterComesBackWithoutSector)
{
    struct Case {
        const char *perfA, *perfDB;
    };
    const Case cases[] = {
        {"a12", "a12"},   // a sector letter: unchanged
        {"z5", "z5"},
        {"5", "z5"},      // a digit
        {"B3", "zB3"},    // a capital
        {" 3", "z 3"},    // a blank
        {"", "z"},        // nothing at all: no sector, no market
        // Sixteen characters: the middle is cut, the market digit stays last.
        {"ABCDEFGHIJKLMNO7", "zABCDEFGHIJKLMN7"},
        {"abcdefghijklmno7", "abcdefghijklmno7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.perfA);
        const QString stored = archiverestore::restoredPerf(QString::fromLatin1(c.perfA));
        EXPECT_EQ(stored, QString::fromLatin1(c.perfDB));
        EXPECT_LE(stored.size(), 16);
    }
}

} // namespace
