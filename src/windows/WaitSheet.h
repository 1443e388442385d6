#pragma once
// The wait sheet: a red message and up to three buttons, shown modally
// within a parent window. Its uses are told apart by the title: the clean-up
// of the old data folder ("Cleanup of Unnecessary Files") does its work in
// the sheet; the two restore warnings ("Old Record Warning for Symbol: ...",
// "Duplicate Warning for Symbol: ...") leave the answer in
// globalStuff::WaitStop and in the caller's continue flag. Destroyed when it
// closes, so every use starts from the design values.

#include "platform/ui/SingleWindow.h"

#include <QDialog>
#include <array>
#include <functional>

class QPushButton;
namespace plat {
class StaticText;
}

class WaitSheet : public QDialog, public plat::SingleWindow<WaitSheet> {
    Q_OBJECT
    friend class plat::SingleWindow<WaitSheet>;

public:
    // instance() creates the sheet (hidden buttons, design values) when none
    // exists.

    plat::StaticText *st1 = nullptr;
    std::array<QPushButton *, 3> pbw{};

    // Where the answers go that belong to the calling window: the archive
    // window's continue flag (true = button 0, false = button 1) and the
    // enabled state of the preferences window's clean-up button.
    std::function<void(bool)> setContinue;
    std::function<void(bool)> setCleanupEnabled;

    // Shows the sheet modally within parent; returns when it has closed.
    void ShowModalWithin(QWidget *parent);

    // Handlers.
    void pbw_Action(int index);
    bool Event_KeyDown(int key);

    // The old data folder the clean-up removes (a setting).
    static QString oldDataFolder();
    // The five lines of the clean-up message, joined with App::cr.
    static QString cleanupText();

    static int textSizeFor(const QSize &available);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    WaitSheet();
    void Event_Open();
    int m_textSize = 12;
};
