#pragma once
// The first run's sample portfolio: a table dump in the exchange layout
// (string fields a to l; an equity row has a description in a, a month row
// "none") loaded into the main database with the first-run preferences and
// the default sectors.

#include <QString>

namespace plat::db {
class Table;
}

namespace globalStuff {

// The scratch table the sample file is loaded into for the length of one
// import.
inline const QString kSampleTable = QStringLiteral("samplxml");

// What became of an import: the sample is in; the file was refused (the
// exchange file's check, or any failure that is not the database's); or
// the main database took none of it (another program holds it, a full
// disk), with the reason in RefusedFile's words.
struct SampleImport {
    enum Outcome { Imported, FileRefused, NotStored };
    Outcome outcome = Imported;
    QString reason;
};

// Imports the sample file into mDb in one transaction: its equities into
// Equity (BuyDB "0", no note) and its months into Price, skipping an equity
// id already stored or met earlier in the file and a month (id, month, year)
// likewise; then the first token of holidays becomes "0", FlagsOn true,
// captionSet "1", the preferences record is saved, IndustryDict gets the
// default sectors and table Industry their rows. When it is not Imported,
// the database, those globals and IndustryDict are as they were.
SampleImport ImportSample(const QString &xmlPath);

} // namespace globalStuff
