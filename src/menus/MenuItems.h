#pragma once
// The menu items by name: one accessor per name the program uses, looking
// the item up afresh in the shared menus on every call (arrays change while
// the program runs). nullptr when the menus hold no such item. Menu titles
// and submenu parents are their menus' own actions. Quit, Preferences,
// About, the currency and window-height arrays and the separators have no
// accessor.

class QAction;

namespace menus {

QAction *store(int index);
QAction *multiM();
QAction *mrsM(int index);
QAction *recordMenu();
QAction *erec(int index);
QAction *fetchauto(int index);
QAction *notesMenu();
QAction *noteM(int index);
QAction *tablesMenu();
QAction *tableM(int index);
QAction *graphsMenu();
QAction *mkgrph();
QAction *grClose();
QAction *AddThis(int index);
QAction *infoMenu();
QAction *infoM();
QAction *indicesMenu();
QAction *indM(int index);
QAction *currencyMenu();
QAction *archiveMenu();
QAction *archM(int index);
QAction *mirrorBase(int index);
QAction *SettingsMenu();
QAction *sCaption();
QAction *sheight();
QAction *sscrn();
QAction *sHolidays();
QAction *sMarket();
QAction *sInternet();
QAction *sTimeperiod();
QAction *sHistory();
QAction *setM(int index);
QAction *xmlSet();

// Check marks: the item becomes checkable the first time it is marked.
void setChecked(QAction *item, bool on);
// The check mark the program last put on the item. Choosing a checkable
// item flips Qt's own state before its command runs; a command that turns a
// setting over reads this instead.
bool checkMark(const QAction *item);

} // namespace menus
