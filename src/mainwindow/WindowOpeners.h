#pragma once
// The one way each to open an equity's note, price table and chart window,
// the chart registry's routines, and the graph record a chart window reads.

#include <QString>

namespace globalStuff {

// Opens the equity's note (or the journal) as a tab of the NotePad, or
// selects its open tab. A numeric title opens nothing; beyond 100 tabs a
// box refuses.
void DoDynNotesNB(const QString &title, const QString &equityID, const QString &market,
                  const QString &noteText);
// The equity's stored note, trimmed; empty when no equity has that id.
QString GetDynNote(const QString &equityID);

// Opens the equity's price table for the year as a tab of the table window,
// or selects its open tab and refills it; the window comes up in front.
void DoDynTablesETP(const QString &title, const QString &equityID, const QString &year,
                    const QString &market, const QString &noteFlag);
// properdatatext: the equity-list text of the equity in that update-list
// row, empty when the equity list holds none.
void SetTableText(int row);
// Brings the table window to the front, active, when it is open.
void ShowTableWindow();

// A title that is a number or ends in one (a year, a price) opens no tab.
bool IsNumericTitle(const QString &title);
// A tab's label: the first word of the title, taken from its cleaned
// content.
QString TabLabelOf(const QString &title, const QString &content);
// The country code of a market text: 1 Canada, 2 United States, 6
// Australia, 7 Britain (a country code maps to itself).
int CountryCode(const QString &market);

// Opens a new chart window of the equity (first 15 characters of the
// argument) and lists it in the Graphs menu.
void SetGraph(const QString &equityID);
// Brings forward the chart window a Graphs item names ("caption Graph");
// with a caption followed by "*", closes the chart windows of the equity
// being removed (EditRecID).
void WindowFocus(const QString &title);
// Closes every chart and stochastic window; nothing while a fetch runs.
void CloseAllGraphs();
// The seven lines of an equity's graph record, joined by carriage
// returns; empty when the equity list holds no row with that id.
QString SetGraphVariables(const QString &equityID);

} // namespace globalStuff
