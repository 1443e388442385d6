#pragma once
// The preferences window, as the Preferences command uses it: one window,
// made on first use, shown modally; it applies and saves the settings
// itself before it closes.

#include "platform/ui/SingleWindow.h"

#include <QDialog>

class PrefWindow : public QDialog, public plat::SingleWindow<PrefWindow> {
    Q_OBJECT
    friend class plat::SingleWindow<PrefWindow>;

public:
    // Shows the window modally; returns when it has closed.
    void ShowModal();

private:
    PrefWindow();
};
