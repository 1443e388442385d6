#pragma once
// The manual price and volume entry window, as far as the Records menu
// prepares and shows it: the equity's title and the heading in stET, the
// market's flag in cvInfoEdit and the month calendar cal. One window,
// made on first use.

#include "platform/ui/SingleWindow.h"

#include <QDialog>
#include <array>

class cvInfo;
namespace plat {
class StaticText;
}

class Editwindow : public QDialog, public plat::SingleWindow<Editwindow> {
    Q_OBJECT
    friend class plat::SingleWindow<Editwindow>;

public:
    // 0 the equity's title, 1 the calendar's date, 2 the heading.
    std::array<plat::StaticText *, 3> stET{};
    cvInfo *cvInfoEdit = nullptr;
    QWidget *cal = nullptr;

    // Shows the window modally; returns when it has closed.
    void ShowModal();

private:
    Editwindow();
};
