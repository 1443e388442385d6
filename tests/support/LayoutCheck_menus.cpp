// The layout checker's look at the menus: every item of a menu drawn
// whole, and nothing drawn that is no item's.

#include "support/LayoutCheck.h"

#include "support/DrawnTexts.h"

#include "platform/ui/Access.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace testsupport {

namespace {

// Allows half a pixel of slack on every side for smoothed edges: against an edge from 0 to 100,
// ink from -0.4 to 100.4 still fits, ink to 100.6 does not.
bool inside(const QRectF &inner, const QRectF &outer)
{
    return outer.adjusted(-0.5, -0.5, 0.5, 0.5).contains(inner);
}

// The texts drawn on an item's line, marked as placed, in runs from left to
// right: a run is one text drawn in pieces that touch (an underlined
// shortcut letter is a piece of its own).
std::vector<std::vector<const DrawnText *>> runsOn(const QRect &line, const std::vector<DrawnText> &texts,
                                                   std::vector<bool> &placed)
{
    // These pointers lead into `texts`, so the caller must keep that vector alive and unchanged
    // for as long as it uses the runs.
    std::vector<const DrawnText *> on;
    for (size_t i = 0; i < texts.size(); ++i) {
        // The vertical centre decides, so tall glyphs that reach past the line still count.
        // QRect::bottom() is one less than the true edge, hence the + 1: a line with top 20 and
        // height 24 has bottom() 43 and ends at 44.
        const QRectF &box = texts[i].box;
        // On the line, from where it starts: a text running past the
        // menu's edge is the item's still.
        if (box.center().y() >= line.top() && box.center().y() <= line.bottom() + 1 && box.left() >= line.left()
            && box.left() < line.right() + 1) {
            // Flags are set here and never cleared, so after a call for every visible item the
            // ones still false are texts that no item claimed.
            placed[i] = true;
            on.push_back(&texts[i]);
        }
    }
    // The joining below compares a piece only with the last one of the last run, so it needs the
    // pieces from left to right, whatever order they were drawn in.
    std::sort(on.begin(), on.end(),
              [](const DrawnText *a, const DrawnText *b) { return a->box.left() < b->box.left(); });
    std::vector<std::vector<const DrawnText *>> runs;
    // A piece joins the run when its left edge is within a pixel of the previous right edge and
    // the bottoms agree as closely. Pieces at 10 to 14 and 14.3 to 40 make one run; a shortcut
    // starting at 120 opens another.
    for (const DrawnText *t : on) {
        if (!runs.empty() && std::abs(t->box.left() - runs.back().back()->box.right()) < 1.0
            && std::abs(t->box.bottom() - runs.back().back()->box.bottom()) < 1.0)
            runs.back().push_back(t);
        else
            runs.push_back({t});
    }
    return runs;
}

} // namespace

// Draws the menu once, matches the drawn texts to the items by position, reports what is left
// over, then calls itself for each submenu. The caller opens `menu` beforehand and closes it
// afterwards; submenus are opened and hidden here.
std::vector<LayoutFault> openMenuFaults(QMenu *menu, const QString &path)
{
    std::vector<LayoutFault> faults;
    const Drawing drawing = drawingOf(menu);
    std::vector<bool> placed(drawing.texts.size(), false);
    const QRectF edge = menu->rect();
    for (QAction *item : menu->actions()) {
        if (!item->isVisible())
            continue;
        const QRect line = menu->actionGeometry(item);
        const QString wanted = plat::shownItemText(item->text());
        const QString where = path + QStringLiteral(" > ")
                              + (item->isSeparator() ? QStringLiteral("separator")
                                                     : QStringLiteral("\"%1\"").arg(wanted));
        const QString keys = item->shortcut().toString(QKeySequence::NativeText);
        bool textDrawn = false;
        // Starts out true when no shortcut is to be expected, so that its absence is not reported
        // below.
        bool keysDrawn = keys.isEmpty() || !item->isShortcutVisibleInContextMenu();
        for (const std::vector<const DrawnText *> &run : runsOn(line, drawing.texts, placed)) {
            QString text;
            for (const DrawnText *piece : run)
                text += piece->text;
            text = text.trimmed();
            // A shortened text differs from `wanted`, so it gives two faults: this one, and "not
            // drawn whole" after the loop because textDrawn stays false.
            if (item->isSeparator() || (text != wanted && text != keys)) {
                faults.push_back({where, QStringLiteral("draws \"%1\", no text of the item's").arg(text)});
                continue;
            }
            (text == wanted ? textDrawn : keysDrawn) = true;
            // Each piece is measured on its own, first against the menu and then against its clip,
            // so a piece that fails both is reported once.
            for (const DrawnText *t : run) {
                if (!inside(t->ink, edge))
                    faults.push_back({where, QStringLiteral("\"%1\" cut by the menu's edge: its ink from x %2 to %3, "
                                                            "the menu %4 wide")
                                                 .arg(text).arg(t->ink.left()).arg(t->ink.right()).arg(edge.width())});
                else if (t->clip && !inside(t->ink, *t->clip))
                    faults.push_back({where, QStringLiteral("\"%1\" cut by its clip: its ink from x %2 to %3, "
                                                            "the clip from %4 to %5")
                                                 .arg(text).arg(t->ink.left()).arg(t->ink.right())
                                                 .arg(t->clip->left()).arg(t->clip->right())});
            }
        }
        if (!item->isSeparator() && !wanted.isEmpty() && !textDrawn)
            faults.push_back({where, QStringLiteral("its text is not drawn whole")});
        if (!item->isSeparator() && !keysDrawn)
            faults.push_back({where, QStringLiteral("its shortcut \"%1\" is not drawn").arg(keys)});
    }
    for (size_t i = 0; i < drawing.texts.size(); ++i)
        if (!placed[i])
            faults.push_back({path, QStringLiteral("draws \"%1\" at y %2, on no item")
                                        .arg(drawing.texts[i].text)
                                        .arg(drawing.texts[i].box.center().y())});
    // Each submenu, opened beside its item.
    for (QAction *item : menu->actions()) {
        // Submenus come last, when the drawing of this menu has been taken and judged.
        QMenu *sub = item->menu();
        if (!sub || !item->isVisible())
            continue;
        // popup() returns at once, where exec() would block until the menu closed. Hiding the
        // submenu after its check clears the way for the next one.
        sub->popup(menu->mapToGlobal(menu->actionGeometry(item).topRight()));
        const std::vector<LayoutFault> inSub =
            openMenuFaults(sub, path + QStringLiteral(" > ") + plat::shownItemText(sub->title()));
        faults.insert(faults.end(), inSub.begin(), inSub.end());
        sub->hide();
    }
    return faults;
}

// Bars are searched at any depth below the window, and hidden ones are skipped, so the window has
// to be on screen before the call.
std::vector<LayoutFault> menuFaults(QWidget *window)
{
    std::vector<LayoutFault> faults;
    for (QMenuBar *bar : window->findChildren<QMenuBar *>()) {
        if (!bar->isVisible())
            continue;
        for (QAction *title : bar->actions()) {
            QMenu *menu = title->menu();
            if (!menu || !title->isVisible())
                continue;
            const QString path = QStringLiteral("menu \"%1\"").arg(plat::shownItemText(title->text()));
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
            // Being visible is not enough: the menu must also be the active pop-up, or the key
            // sent below would not test what a user's Escape does.
            if (!menu->isVisible() || QApplication::activePopupWidget() != menu) {
                faults.push_back({path, QStringLiteral("does not open from the bar")});
                continue;
            }
            const std::vector<LayoutFault> inMenu = openMenuFaults(menu, path);
            faults.insert(faults.end(), inMenu.begin(), inMenu.end());
            // The submenus are hidden again by now, so Escape is meant for this menu alone. One
            // that stays open is reported and then hidden, to keep it from disturbing the click on
            // the next title.
            QTest::keyClick(menu, Qt::Key_Escape);
            if (menu->isVisible()) {
                faults.push_back({path, QStringLiteral("stays open after Escape")});
                menu->hide();
            }
        }
    }
    return faults;
}

} // namespace testsupport
