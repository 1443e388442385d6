#pragma once
// Industry sectors: a one-letter code per sector ("z" for none), the map
// IndustryDict from letter to name (every name ending in " Sector", "z"
// always the last entry) and its stored form in table Industry.

#include <QString>

namespace plat::db { class Database; }

namespace globalStuff {

// The default sectors "a" to "s" and "z" replace IndustryDict.
void LoadIndustries();

// Writes every entry of IndustryDict but the last into table "Industry" of
// db (name without " Sector"). The schema upgrade calls it inside its
// transaction, on the file it is upgrading.
void SetIndustryDB(plat::db::Database &db);

// Rebuilds IndustryDict from table Industry of mDb, with the defaults when
// the table is empty, and "z" last.
void getIndustries();

// Sets CheckEquity[3] to the letter of the sector chosen in the editor's
// sector box (its selected row, 0 = "None Associated", and its text).
// A name that matches no sector keeps the letter already there when that is
// a known one-letter sector key, and gives "z" otherwise.
void saveIndustry(int selectedIndex, const QString &boxText);

} // namespace globalStuff
