// The layout checker's look at a window's menus: it finds a separator that
// draws a text, an item's text cut by the menu's edge and a text on no item,
// opens each menu from its bar and each submenu, and stays quiet where every
// item is drawn whole.

#include "support/LayoutCheck.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A menu that draws something of its own over what it shows.
class OverdrawnMenu : public QMenu {
public:
    explicit OverdrawnMenu(const QString &title) : QMenu(title) {}
    std::function<void(QMenu *, QPainter &)> over;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QMenu::paintEvent(event);
        if (over) {
            QPainter p(this);
            over(this, p);
        }
    }
};

struct MenuCase {
    const char *what;
    std::function<void(OverdrawnMenu *)> spoil;
    std::vector<const char *> faults; // a part of each fault's line, in order
};

} // namespace

TEST(LayoutCheckMenus, FindsWhatAMenuDrawsAmiss)
{
    const std::vector<MenuCase> cases = {
        {"every item drawn whole", [](OverdrawnMenu *) {}, {}},
        {"a separator's text",
         [](OverdrawnMenu *m) {
             for (QAction *a : m->actions())
                 if (a->isSeparator())
                     a->setText(QStringLiteral("-"));
         },
         {"separator: draws \"-\""}},
        {"an item's text past the menu's edge",
         [](OverdrawnMenu *m) {
             m->over = [](QMenu *menu, QPainter &p) {
                 const QRect line = menu->actionGeometry(menu->actions().at(0));
                 p.drawText(QPoint(menu->width() - 12, line.center().y() + 4), QStringLiteral("Open"));
             };
         },
         {"\"Open\" cut by the menu's edge"}},
        {"a text on no item",
         [](OverdrawnMenu *m) {
             m->over = [](QMenu *menu, QPainter &p) {
                 p.drawText(QPoint(4, menu->height() - 1), QStringLiteral("stray"));
             };
         },
         {"draws \"stray\""}},
        {"a submenu's separator",
         [](OverdrawnMenu *m) {
             QMenu *sub = m->actions().at(3)->menu();
             sub->actions().at(1)->setText(QStringLiteral("-"));
         },
         {"menu \"File\" > Recent > separator: draws \"-\""}},
    };
    for (const MenuCase &c : cases) {
        SCOPED_TRACE(c.what);
        QMainWindow window;
        auto *menu = new OverdrawnMenu(QStringLiteral("&File"));
        menu->addAction(QStringLiteral("&Open"), QKeySequence(QStringLiteral("Ctrl+O")));
        menu->addSeparator();
        menu->addAction(QStringLiteral("Save && Close"));
        QMenu *recent = menu->addMenu(QStringLiteral("Recent"));
        recent->addAction(QStringLiteral("One"));
        recent->addSeparator();
        recent->addAction(QStringLiteral("Two"));
        window.menuBar()->addMenu(menu);
        window.resize(300, 200);
        window.show();
        c.spoil(menu);
        QApplication::processEvents();

        const std::vector<testsupport::LayoutFault> faults = testsupport::menuFaults(&window);
        const QString found = testsupport::describe(faults);
        ASSERT_EQ(faults.size(), c.faults.size()) << found.toStdString();
        for (size_t i = 0; i < faults.size(); ++i)
            EXPECT_TRUE((faults[i].widget + QStringLiteral(": ") + faults[i].what).contains(QLatin1String(c.faults[i])))
                << found.toStdString();
        EXPECT_FALSE(menu->isVisible()) << "closed again";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        delete menu;
    }
}
