#pragma once
// The archive window: so far its toolbar TBArchive1 and the part of its
// opening, activation and closing that the toolbar's captions and help tags
// follow. The archive's own work completes it.

#include "menus/TBArchive.h"
#include "platform/ui/SingleWindow.h"

#include <QWidget>

class QAction;
namespace plat {
class Listbox;
}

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

    // Used by the Archives menu commands (stand-ins record their calls) -----
    // The archive list; the Archives menu sets its first column's heading.
    plat::Listbox *archLB = makeArchLB();
    // 1: StoreArchive writes the dump "charts archive.xml"; anything else:
    // StoreArchive rebuilds the archive database from it.
    int StoreIN = 0;
    // Brings the window to the front; closes it at once.
    void Show();
    void Close();
    // The toolbar off (false) or on as the list allows (true).
    void buttonSet(bool enable);
    void CreateMirror();
    void StoreArchive();
    void ExpandCollapse();
    void SelectAll();
    void SelectIDV();
    void RemoveCheck();
    void RestoreCheck();
    void RemoveRestoreCheck();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    ArchiveWindow();
    plat::Listbox *makeArchLB();
    void Event_Open();
    bool m_opened = false;
};
