// The preferences window as a screen reader finds it: at its opening the
// keys rest on a control a person sees, and what the page shown leaves
// hidden reads as hidden.

#include "PrefFixture.h"

#include "platform/ui/Listbox.h"

#include <QAccessible>

namespace {

QAccessibleInterface *accessOf(QObject *o) { return QAccessible::queryAccessibleInterface(o); }

// Every node of the tree under i that reads as shown, by its object's name
// (or role), with the widget of the node, or its nearest widget above it.
void shownNodes(QAccessibleInterface *i, QWidget *owner, std::vector<std::pair<QString, QWidget *>> &found,
                int depth = 0)
{
    if (!i || depth > 40 || i->state().invisible)
        return;
    QWidget *w = i->object() && i->object()->isWidgetType() ? static_cast<QWidget *>(i->object()) : owner;
    const QString name = i->object() && i->object() != owner ? i->object()->objectName()
                                                            : QStringLiteral("%1 of %2").arg(int(i->role())).arg(
                                                                  owner ? owner->objectName() : QString());
    found.emplace_back(name, w);
    for (int c = 0; c < i->childCount(); ++c)
        shownNodes(i->child(c), w, found, depth + 1);
}

TEST_F(PrefTest, AtItsOpeningTheKeysRestOnThePageTabs)
{
    open();
    QWidget *focus = p->focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->isVisible()) << focus->objectName().toStdString();
    QAccessibleInterface *a = accessOf(focus);
    EXPECT_FALSE(a->state().invisible);
    EXPECT_EQ(a->role(), QAccessible::PageTabList) << focus->objectName().toStdString();
    // The tab of the page shown is the selected one.
    QStringList selected;
    for (int i = 0; i < a->childCount(); ++i)
        if (a->child(i)->state().selected)
            selected << a->child(i)->text(QAccessible::Name);
    EXPECT_EQ(selected, QStringList{QStringLiteral("Global Preferences")});
}

TEST_F(PrefTest, WhatThePageLeavesHiddenReadsAsHidden)
{
    open();
    for (int index : {int(G), int(O)}) {
        page(index);
        SCOPED_TRACE(index);
        std::vector<std::pair<QString, QWidget *>> shown;
        shownNodes(accessOf(p), nullptr, shown);
        bool sectorHeading = false;
        for (const auto &[name, widget] : shown) {
            // Nothing reads as shown that no one sees: neither a control
            // hidden, nor one that draws nothing.
            EXPECT_TRUE(widget->isVisible()) << name.toStdString();
            EXPECT_NE(widget, p->prefMvED) << name.toStdString();
            sectorHeading = sectorHeading || (widget == p->prefMVList && name.startsWith(QStringLiteral("%1 ").arg(int(QAccessible::ColumnHeader))));
        }
        // The sector table's heading reads only on the sector page, also
        // to a reader that asks the table for its cells.
        EXPECT_EQ(sectorHeading, index == O);
        QAccessibleInterface *table = accessOf(p->prefMVList);
        ASSERT_GT(table->childCount(), 0);
        for (int c = 0; c < table->childCount(); ++c)
            EXPECT_EQ(table->child(c)->state().invisible, index != O)
                << c << " " << table->child(c)->text(QAccessible::Name).toStdString();
    }
}

} // namespace
