#include "menus/GraphsMenu.h"

#include "app/App.h"
#include "mainwindow/WindowOpeners.h"
#include "mainwindow/mainWindow.h"
#include "platform/ui/ProgressWheel.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

GraphsMenu &GraphsMenu::instance()
{
    static GraphsMenu menu;
    return menu;
}

GraphsMenu::GraphsMenu()
{
    // Lives as long as the program; the menu bars that show it do not own it.
    m_menu = new QMenu(QStringLiteral("Graphs"));
    m_menu->setObjectName(QStringLiteral("Graphs"));
    m_heading = m_menu->addAction(QStringLiteral("      Opened Graphs"));
    m_heading->setEnabled(false);
    m_separator = m_menu->addSeparator();
    m_close = new QAction(QStringLiteral("Close All Graphs"), m_menu);
    m_close->setObjectName(QStringLiteral("grClose"));
    QObject::connect(m_close, &QAction::triggered, [] { globalStuff::CloseAllGraphs(); });
    m_menu->addAction(m_close);
    for (QAction *a : {m_heading, m_separator, m_close})
        a->setVisible(false);
}

int GraphsMenu::newItem()
{
    const int index = m_next++;
    auto *a = new QAction(m_menu);
    a->setObjectName(QStringLiteral("AddThis"));
    QObject::connect(a, &QAction::triggered, [a] {
        // A chart item does nothing while a fetch runs.
        if (!mainWindow::exists() || mainWindow::instance()->fetchPW0->isHidden())
            globalStuff::WindowFocus(a->text());
    });
    m_menu->insertAction(m_close, a);
    m_items[index] = a;
    return index;
}

QAction *GraphsMenu::item(int index) const
{
    const auto it = m_items.find(index);
    return it == m_items.end() ? nullptr : it->second;
}

void GraphsMenu::closeItem(int index)
{
    const auto it = m_items.find(index);
    if (it == m_items.end())
        return;
    delete it->second;
    m_items.erase(it);
}

QStringList GraphsMenu::itemTexts() const
{
    QStringList texts;
    for (const auto &[index, a] : m_items)
        texts << a->text();
    return texts;
}

bool GraphsMenu::headingShown() const { return m_heading->isVisible(); }

void GraphsMenu::Refresh()
{
    using namespace globalStuff;
    GraphsMenu &m = instance();
    if (isthistrue) {
        while (!activeindex.empty()) {
            m.closeItem(activeindex.back());
            activeindex.pop_back();
        }
    } else if (Removemenu != 0) {
        m.closeItem(Removemenu);
        App::dotrue = false;
        activeindex.erase(std::remove(activeindex.begin(), activeindex.end(), Removemenu), activeindex.end());
        Removemenu = 0;
    }
    m.updateHeading();
}

void GraphsMenu::updateHeading()
{
    const bool shown = !globalStuff::activeindex.empty();
    for (QAction *a : {m_heading, m_separator, m_close})
        a->setVisible(shown);
}

void GraphsMenu::reset()
{
    for (const auto &[index, a] : m_items)
        delete a;
    m_items.clear();
    m_next = 2;
    for (QAction *a : {m_heading, m_separator, m_close})
        a->setVisible(false);
}
