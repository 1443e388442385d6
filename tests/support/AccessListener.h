#pragma once
// A screen reader that listens, as the program's controls see it. The
// offscreen platform has no accessibility bridge, so Qt drops every event
// and calls nothing back; while a listener lives, each event the platform's
// controls send is seen (and handed to `also` when given), and a table
// change reaches the table's interface as Qt hands it on while a bridge is
// active (QAccessibleTableInterface::modelChange).

#include "platform/ui/AccessEvents.h"

#include <QAccessible>
#include <functional>

class AccessListener {
public:
    explicit AccessListener(std::function<void(QAccessibleEvent *)> also = nullptr)
    {
        plat::setAccessEventWatcher([also = std::move(also)](QAccessibleEvent *event) {
            if (also)
                also(event);
            if (event->type() != QAccessible::TableModelChanged)
                return;
            QAccessibleInterface *table = event->accessibleInterface();
            if (table && table->tableInterface())
                table->tableInterface()->modelChange(static_cast<QAccessibleTableModelChangeEvent *>(event));
        });
    }
    ~AccessListener() { plat::setAccessEventWatcher(nullptr); }
    AccessListener(const AccessListener &) = delete;
    AccessListener &operator=(const AccessListener &) = delete;
};
