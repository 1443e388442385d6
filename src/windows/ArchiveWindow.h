#pragma once
// The archive window: so far its toolbar TBArchive1 and the part of its
// opening, activation and closing that the toolbar's captions and help tags
// follow. The archive's own work completes it.

#include "menus/TBArchive.h"
#include "platform/ui/SingleWindow.h"

#include <QWidget>

class QAction;

class ArchiveWindow : public QWidget, public plat::SingleWindow<ArchiveWindow> {
    Q_OBJECT
    friend class plat::SingleWindow<ArchiveWindow>;

public:
    TBArchive *TBArchive1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    ArchiveWindow();
    void Event_Open();
    bool m_opened = false;
};
