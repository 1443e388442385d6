#pragma once
// What the chart canvas calls in other parts of the program: the window
// openers and the note text.

#include <QString>

namespace globalStuff {
// Opens the equity's price table for the year, or brings its tab forward.
void DoDynTablesETP(const QString &title, const QString &equityID, const QString &year,
                    const QString &market, const QString &noteText);
// Opens the equity's note, or brings its tab forward.
void DoDynNotesNB(const QString &title, const QString &equityID, const QString &market,
                  const QString &noteText);
// The equity's stored note, trimmed; empty when there is no such equity.
QString GetDynNote(const QString &equityID);
} // namespace globalStuff
