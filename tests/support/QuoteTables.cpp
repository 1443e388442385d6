/*
 * Sets globalStuff's shared state in place for the whole test program, so what one test loads or
 * changes there is still seen by the tests that run after it.
 */
#include "support/QuoteTables.h"

#include "store/globalStuff.h"
#include "store/markets.h"
#include "store/months.h"

void LoadQuoteTables()
{
    globalStuff::LoadMosDays();
    globalStuff::LoadMarkets();
    globalStuff::daylightTime = QStringList{"EDT", "EDST", "BST"};
    globalStuff::curSymbol = QStringList{"$", "£", "p"};
    globalStuff::IndustryDict.setValue("t", "Technology");
    globalStuff::IndustryDict.setValue("e", "Energy");
    globalStuff::IndustryDict.setValue("m", "Mining");
    globalStuff::IndustryDict.setValue("z", "None");
    globalStuff::timeDifferences = 15;
    globalStuff::mSetyear = 2006;
}
