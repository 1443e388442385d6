/*
 * Finds menu actions by name in the shared MenuBar1 and keeps the program's own record of each
 * check mark. Every accessor is one find() call with a fixed name, so the literal has to match the
 * name the menus hold, and an index is passed on without a range check here. setChecked() writes a
 * mark twice, to Qt's checked state and to a property on the action. checkMark() reads only the
 * property, so the two may differ between a click and the next setChecked().
 */
#include "menus/MenuItems.h"

#include "menus/MenuBar1.h"
#include <QAction>

namespace menus {

QAction *store(int index) { return MenuBar1::instance().find(QStringLiteral("store"), index); }
QAction *multiM() { return MenuBar1::instance().find(QStringLiteral("multiM")); }
QAction *mrsM(int index) { return MenuBar1::instance().find(QStringLiteral("mrsM"), index); }
QAction *recordMenu() { return MenuBar1::instance().find(QStringLiteral("recordMenu")); }
QAction *erec(int index) { return MenuBar1::instance().find(QStringLiteral("erec"), index); }
QAction *fetchauto(int index) { return MenuBar1::instance().find(QStringLiteral("fetchauto"), index); }
QAction *notesMenu() { return MenuBar1::instance().find(QStringLiteral("notesMenu")); }
QAction *noteM(int index) { return MenuBar1::instance().find(QStringLiteral("noteM"), index); }
QAction *tablesMenu() { return MenuBar1::instance().find(QStringLiteral("tablesMenu")); }
QAction *tableM(int index) { return MenuBar1::instance().find(QStringLiteral("tableM"), index); }
QAction *graphsMenu() { return MenuBar1::instance().find(QStringLiteral("graphsMenu")); }
QAction *mkgrph() { return MenuBar1::instance().find(QStringLiteral("mkgrph")); }
QAction *grClose() { return MenuBar1::instance().find(QStringLiteral("grClose")); }
QAction *AddThis(int index) { return MenuBar1::instance().find(QStringLiteral("AddThis"), index); }
QAction *infoMenu() { return MenuBar1::instance().find(QStringLiteral("infoMenu")); }
QAction *infoM() { return MenuBar1::instance().find(QStringLiteral("infoM")); }
QAction *indicesMenu() { return MenuBar1::instance().find(QStringLiteral("indicesMenu")); }
QAction *indM(int index) { return MenuBar1::instance().find(QStringLiteral("indM"), index); }
QAction *currencyMenu() { return MenuBar1::instance().find(QStringLiteral("currencyMenu")); }
QAction *archiveMenu() { return MenuBar1::instance().find(QStringLiteral("archiveMenu")); }
QAction *archM(int index) { return MenuBar1::instance().find(QStringLiteral("archM"), index); }
QAction *mirrorBase(int index) { return MenuBar1::instance().find(QStringLiteral("mirrorBase"), index); }
QAction *SettingsMenu() { return MenuBar1::instance().find(QStringLiteral("SettingsMenu")); }
QAction *sCaption() { return MenuBar1::instance().find(QStringLiteral("sCaption")); }
QAction *sheight() { return MenuBar1::instance().find(QStringLiteral("sheight")); }
QAction *sscrn() { return MenuBar1::instance().find(QStringLiteral("sscrn")); }
QAction *sHolidays() { return MenuBar1::instance().find(QStringLiteral("sHolidays")); }
QAction *sMarket() { return MenuBar1::instance().find(QStringLiteral("sMarket")); }
QAction *sInternet() { return MenuBar1::instance().find(QStringLiteral("sInternet")); }
QAction *sTimeperiod() { return MenuBar1::instance().find(QStringLiteral("sTimeperiod")); }
QAction *sHistory() { return MenuBar1::instance().find(QStringLiteral("sHistory")); }
QAction *setM(int index) { return MenuBar1::instance().find(QStringLiteral("setM"), index); }
QAction *xmlSet() { return MenuBar1::instance().find(QStringLiteral("xmlSet")); }

namespace {
// Key of the dynamic property; setChecked() and checkMark() must use the same one.
constexpr const char *kCheckMark = "checkMark";
}

void setChecked(QAction *item, bool on)
{
    // Accessors return null for an item the menus lack, so their result can be passed straight in.
    if (!item)
        return;
    // Must come before the mark is set, as Qt shows none on a non-checkable action. Clearing a
    // never-marked item leaves it plain.
    if (on && !item->isCheckable())
        item->setCheckable(true);
    item->setChecked(on);
    // Written on every call, off as well as on. After a mark of true, a click makes isChecked()
    // false while this still says true, so a toggling command works out false from it.
    item->setProperty(kCheckMark, on);
}

bool checkMark(const QAction *item)
{
    // An item never marked has no such property; the invalid QVariant reads as false.
    return item && item->property(kCheckMark).toBool();
}

} // namespace menus
