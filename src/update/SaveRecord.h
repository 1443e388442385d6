#pragma once
// Saving the equity editor: the equity it holds rewritten in table Equity,
// or added as a new equity with its price history; then the equity list
// reloaded and the edited equity's update-list row brought up to date.

#include <QString>

class mainWindow;

namespace globalStuff {

// Stores the main window's editor (validated by its Save command). An id in
// EditRecID rewrites that equity and retitles its open tabs and charts;
// without one the editor is added as a new equity, whose history is
// downloaded when its symbol is the one last checked. Any error ends in one
// "Information" box; the wheel and history flag are reset on every path.
void SaveRecord();

namespace saverecord {

// What the editor holds, as the save reads it.
struct Editor {
    QString symbol;  // trimmed, upper-cased, without "*"
    QString company; // trimmed
    QString dividend, cost, target; // trimmed
    bool targetMark = false;
    int market = 0;
    QString rating;
};

Editor readEditor(const mainWindow &w);
// "SYMBOL - Company": the equity's caption in lists, tabs and charts.
QString baseCaption(const Editor &e);
// TargDB: the target, marked with "y" when the box is ticked and the target
// is a number other than zero.
QString storedTarget(const Editor &e);
// PerfDB: sector letter, rating, market digit; a long typed rating is cut so
// the market digit always ends the 16 characters.
QString storedPerf(const QString &sector, const Editor &e);
// The same layout from its three parts: the middle is cut so that the
// market digit still ends the field's 16 characters.
QString fittedPerf(const QString &sector, const QString &rating, const QString &market);

// The update path's views: the equity's note and table tabs, its chart
// windows, their Graphs items and the statistics values.
void retitleViews(const QString &id, const Editor &e);

} // namespace saverecord

} // namespace globalStuff
