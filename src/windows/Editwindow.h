#pragma once
// The manual price and volume entry window: a light-yellow rounded panel
// without a title bar, with a month calendar for the day, the equity's
// name and flag, a price field and a volume field (the volume in
// hundreds), "Save Entry" and a cancel button. Return or Enter saves, Esc
// cancels; Ctrl keys typed in the fields move the calendar.
//
// One window at a time, made by instance() and destroyed when it closes,
// so every opening starts afresh with today chosen and "0.00" and "0".

#include "platform/system/Date.h"
#include "platform/ui/SingleWindow.h"

#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QToolButton>
#include <array>
#include <optional>

class calendar;
class cvInfo;
namespace plat {
class Graphics;
class StaticText;
}

class Editwindow : public QDialog, public plat::SingleWindow<Editwindow> {
    Q_OBJECT
    friend class plat::SingleWindow<Editwindow>;

public:
    // The two entry fields: 0 the share price, 1 the volume.
    class hedit : public QLineEdit {
    public:
        hedit(int index, Editwindow *owner);
        int index() const { return m_index; }

    protected:
        bool event(QEvent *event) override;
        void keyPressEvent(QKeyEvent *event) override;

    private:
        Editwindow *m_owner;
        int m_index;
    };
    // The two buttons: 0 cancel, 1 "Save Entry".
    class editBV : public QToolButton {
    public:
        editBV(int index, QWidget *parent);
        int index() const { return m_index; }

    private:
        int m_index;
    };

    // Controls, in creation order (which is also the focus order).
    std::array<hedit *, 2> hedits{};
    // 0 the equity's title, 1 the chosen day, 2 the heading, 3 the help.
    std::array<plat::StaticText *, 4> stET{};
    // 0 "Share Price", 1 "Vol/100".
    std::array<plat::StaticText *, 2> stE{};
    std::array<editBV *, 2> editBVs{};
    calendar *cal = nullptr;
    cvInfo *cvInfoEdit = nullptr;

    // The rounded panel, made once per opening.
    QImage cgimageEdit;
    // The day to save: a copy of the calendar's chosen day.
    std::optional<plat::Date> calDate;

    // Shows the window modally; returns when it has closed.
    void ShowModal();

    // Handlers.
    // The entry fields' key filter: true consumes the key. `command` is the
    // Ctrl key held with it.
    bool hedit_KeyDown(int index, QChar key, bool command);
    void hedit_Open();
    void editBV_Action(int index);
    void editBV_Open(int index);
    void cal_Paint(plat::Graphics &g);
    // key: the character code (27 Esc, 13 Return, 3 Enter); true consumes it.
    bool Event_KeyDown(QChar key);
    void Event_Open();
    void Event_Paint(QPainter &p);

    // The text size of the name, the chosen day, the fields, their labels
    // and "Save Entry" on a screen of that available size.
    static int textSizeFor(const QSize &available);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    Editwindow();
    void SetCalendarPrefs();
    void saveStep();
    void SaveEntry();
    void calendarKey(QChar key);
    void refreshTable();
    void makePanel();
};
