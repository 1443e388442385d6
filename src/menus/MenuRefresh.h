#pragma once
// The menu refresh's stages, shared by its files. Each setter skips an item
// the menus do not hold, with a log line, so one missing item never stops
// the rest of the refresh.

#include <QString>

class QAction;
class QImage;
class mainWindow;

namespace menurefresh {

void setEnabled(QAction *item, bool on);
void setVisible(QAction *item, bool on);
void setText(QAction *item, const QString &text);
void setChecked(QAction *item, bool on);
// Sets the icon only when its picture differs from the one it shows.
void setIcon(QAction *item, const QImage &picture);

// "A fetch runs": either progress wheel shown (hidden state, not the
// window's visibility, so a hidden main window still counts).
bool fetchRuns(const mainWindow *w);

// Stage 3, the icons; stage 4, the items always hidden.
void menuIcons();
void hiddenItems();
// Part of the refresh that follows the equity list: the XML item and
// multiple-selection mode, then the settings lock. Returns false when
// multiple-selection mode ends the refresh early.
bool selectionRules(mainWindow *w);
// The equity tab's rules.
void equityTab(mainWindow *w);
// The update tab's rules.
void updateTab(mainWindow *w);
// Both tabs: notes, tables, settings marks, archive XML texts.
void sharedTail(mainWindow *w);
// With a window other than the main one in front: the Info and Graphs
// items that name an equity name that window's.
void frontWindowEquity(mainWindow *w);

// The name of a row: the text before the first marker, trimmed, without
// "*".
QString rowName(const QString &text, const QString &marker);

} // namespace menurefresh
