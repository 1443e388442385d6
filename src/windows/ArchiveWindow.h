#pragma once
// The archive window: so far its toolbar TBArchive1 and the part of its
// opening, activation and closing that the toolbar's captions and help tags
// follow. The archive's own work completes it.

#include "platform/ui/SingleWindow.h"

#include <QToolBar>
#include <QWidget>

class QAction;

// The archive toolbar: items TA1 "Remove", TA2 "Restore && Remove", TA3
// "Restore", TA4 "Make XML File", TA6 "Import XML File", TA7 "Create
// Mirror", the spacer ToolItem1 and TA5 "Close", in that order.
class TBArchive : public QToolBar {
    Q_OBJECT
public:
    explicit TBArchive(QWidget *parent = nullptr);
    QAction *TA1 = nullptr;
    QAction *TA2 = nullptr;
    QAction *TA3 = nullptr;
    QAction *TA4 = nullptr;
    QAction *TA6 = nullptr;
    QAction *TA7 = nullptr;
    QAction *ToolItem1 = nullptr;
    QAction *TA5 = nullptr;
};

class ArchiveWindow : public QWidget, public plat::SingleWindow<ArchiveWindow> {
    Q_OBJECT
    friend class plat::SingleWindow<ArchiveWindow>;

public:
    TBArchive *TBArchive1 = nullptr;

    // Used by the Settings, Archives and window-height commands -------------
    // While true, the XML exchange carries each equity's cost and note.
    bool totalbase = false;
    // Six archive rows taller (true) or shorter (false), within the screen.
    void ChangeHeight(bool longer);
    // Flips the check of the xmlSet item and globalStuff::saveload with it.
    void ArchAsFrm();
    void MakeXMLFile();
    void LoadXMLFile();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    ArchiveWindow();
    void Event_Open();
    bool m_opened = false;
};
