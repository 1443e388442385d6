/*
 * Keeps the sector map in step with its table and turns the editor's choice into a sector letter.
 * The map is filled either from the built-in list or from table Industry, and both ways end by
 * putting "z" last. SetIndustryDB relies on that position to leave "z" out of the table. Names
 * carry the ending " Sector" in memory but not in the table, so writing strips it and reading adds
 * it back.
 */
#include "store/industries.h"

#include "platform/system/Exceptions.h"
#include "store/MyDB.h"
#include "store/globalStuff.h"

namespace globalStuff {

namespace {

const QString kSectorEnding = QStringLiteral(" Sector");
const QString kNoSectorKey = QStringLiteral("z");
// Has to equal "No Associated" plus kSectorEnding, the text saveIndustry builds for row 0;
// otherwise that choice would no longer find "z".
const QString kNoSectorName = QStringLiteral("No Associated Sector");

struct Sector {
    const char *letter;
    const char *name;
};

// "z" is not among them: it is added last, after every real sector.
constexpr Sector kDefaultSectors[] = {
    {"a", "Agriculture Sector"},
    {"b", "Business Services Sector"},
    {"c", "Communications & Media Sector"},
    {"d", "Consumer Products Sector"},
    {"e", "Financial Services Sector"},
    {"f", "Fishing Sector"},
    {"g", "Forestry Sector"},
    {"h", "Industrial Products Sector"},
    {"i", "Management and Diversified Sector"},
    {"j", "Merchandising and Lodging Sector"},
    {"k", "Mining Sector"},
    {"l", "Oil and Gas Sector"},
    {"m", "Other Sector"},
    {"n", "Other Services Sector"},
    {"o", "Pipelines Sector"},
    {"p", "Precious Metals Sector"},
    {"q", "Real Estate Sector"},
    {"r", "Transportation and Environmental Services Sector"},
    {"s", "Utilities Sector"},
};

// Makes "z" the last entry whatever the map held.
void addNoSectorLast()
{
    // setValue on an existing key keeps its old position, so the entry is removed first to make
    // the new one land at the end.
    IndustryDict.Remove(kNoSectorKey);
    IndustryDict.setValue(kNoSectorKey, kNoSectorName);
}

// An empty or longer text fails the length test, and a single unknown letter fails the lookup.
bool isSectorKey(const QString &key)
{
    return key.size() == 1 && IndustryDict.HasKey(key);
}

} // namespace

void LoadIndustries()
{
    IndustryDict = OrderedDict();
    for (const Sector &s : kDefaultSectors)
        IndustryDict.setValue(QString::fromUtf8(s.letter), QString::fromUtf8(s.name));
    addNoSectorLast();
}

void SetIndustryDB(plat::db::Database &db)
{
    // The table and both fields are checked before the loop, so a missing one throws before any
    // record is added.
    plat::db::Table *table = db.table(QStringLiteral("Industry"));
    if (!table)
        throw plat::NilObjectException(QStringLiteral("No table Industry"));
    plat::db::Field *descript = table->field(QStringLiteral("Descript"));
    plat::db::Field *letter = table->field(QStringLiteral("Letter"));
    if (!descript || !letter)
        throw plat::NilObjectException(QStringLiteral("No field Descript or Letter"));

    // Stops before the last entry, "z": the 20 default entries give 19 records, "a" to "s". An
    // empty map gives none.
    for (int i = 0; i < IndustryDict.Count() - 1; ++i) {
        const QString name = IndustryDict.ValueAt(i);
        table->SetBlank();
        // Cuts the seven characters of " Sector": "Mining Sector" is stored as "Mining".
        descript->setString(name.left(name.size() - kSectorEnding.size()).trimmed());
        letter->setString(IndustryDict.Key(i));
        table->AddRecord();
        table->Flush();
    }
}

void getIndustries()
{
    auto cursor = mDb->SqlSelect(QStringLiteral("select * from Industry ORDER by Letter"));
    IndustryDict = OrderedDict();
    const int rows = cursor->RecordCount();
    if (rows > 0) {
        cursor->FirstRecord();
        for (int i = 0; i < rows; ++i) {
            // If two rows share a letter, the later name replaces the earlier one in the same
            // place.
            IndustryDict.setValue(cursor->field(QStringLiteral("Letter")),
                                  cursor->field(QStringLiteral("Descript")) + kSectorEnding);
            cursor->NextRecord();
        }
    } else {
        LoadIndustries();
    }
    // Needed after reading rows, and harmless after LoadIndustries, which has already put "z"
    // last.
    addNoSectorLast();
}

void saveIndustry(int selectedIndex, const QString &boxText)
{
    if (CheckEquity.size() < 4)
        CheckEquity.resize(4);
    // Row 0 uses a fixed text because the wording shown in the box differs from the name in the
    // map. For other rows, "mining" becomes "mining Sector", which matches "Mining Sector"
    // regardless of case and gives "k".
    const QString sought =
        (selectedIndex == 0 ? QStringLiteral("No Associated") : boxText.trimmed()) + kSectorEnding;
    // The present letter is the fallback when no name matches; if it is empty or unknown, the
    // final check turns it into "z".
    QString letter = CheckEquity[3];
    for (int i = 0; i < IndustryDict.Count(); ++i) {
        if (IndustryDict.ValueAt(i).compare(sought, Qt::CaseInsensitive) == 0) {
            letter = IndustryDict.Key(i);
            break;
        }
    }
    // PerfDB starts with the sector letter: never let a sector name or any
    // other unknown text take that place.
    CheckEquity[3] = isSectorKey(letter) ? letter : kNoSectorKey;
}

} // namespace globalStuff
