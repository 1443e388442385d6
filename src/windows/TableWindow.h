#pragma once
// The price table window "Brackwell Tables": one tab per open equity in the
// tab panel tp, and the shared page below the strip with the active
// equity's flag, title text, chart and information icons and its day list
// alb for one year. Four buttons step the year, remove the active table and
// close the window. One instance, made by instance() and deleted when it
// closes; the next instance() makes and places a fresh one.

#include "controls/TabPanelContainer.h"
#include "controls/TableHost.h"
#include "platform/ui/BevelButton.h"
#include "platform/ui/SingleWindow.h"

#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class MenuBand;
class QMenuBar;
class TabHeader;
class cvInfo;
namespace plat {
class Graphics;
class StaticText;
} // namespace plat

class TableWindow : public QWidget, public TableHost, public plat::SingleWindow<TableWindow> {
    Q_OBJECT
    friend class plat::SingleWindow<TableWindow>;

public:
    // The one window: made, opened (placed beside the main window) and
    // shown when none exists.
    static TableWindow *instance();

    // The window record.
    int tsizeoftext = 12;
    int TablePfocus = 0; // the screen the window is on
    QString ytext;
    QString TmpID;

    // The tab panel's subclass: the container with its owner window and
    // its index among the window's controls.
    class tpClass : public TabPanelContainer {
    public:
        using TabPanelContainer::TabPanelContainer;
        QWidget *ownerWindow() const { return m_owner; }
        void setOwnerWindow(QWidget *owner) { m_owner = owner; }
        int controlIndex() const { return m_index; }
        void setControlIndex(int index) { m_index = index; }

    private:
        QWidget *m_owner = nullptr;
        int m_index = 0;
    };
    // A member of the button group tbbv: a bevel button that knows its index.
    class tbbv : public plat::BevelButton {
    public:
        tbbv(int index, QWidget *parent);
        int index() const { return m_index; }

    private:
        int m_index;
    };

    // Controls, in creation order.
    tpClass *tp = nullptr;
    plat::Listbox *alb_ = nullptr;
    cvInfo *cvTableGraph = nullptr;
    cvInfo *cvInfoTable = nullptr;
    plat::StaticText *contenttext = nullptr;
    cvInfo *cvInfoFlag = nullptr;
    std::vector<tbbv *> tbbvs; // tbbv members 0 to 3

    // TableHost: what the strip and its tabs ask of the window.
    int hostScreen() const override { return TablePfocus; }
    void FillBoxETP(const QString &id, const QString &year, int country) override;
    plat::Listbox *alb() override { return alb_; }
    void setContentText(const QString &text) override;
    void setFlagBackdrop(const QImage &picture) override;

    // Control handlers.
    bool alb_HeaderPressed(int column);
    void alb_Open();
    bool alb_CellBackgroundPaint(plat::Graphics &g, int row, int column);
    bool alb_CellTextPaint(plat::Graphics &g, int row, int column, int x, int y);
    bool alb_MouseDown(int x, int y);
    bool alb_KeyDown(QChar key);
    void cvTableGraph_Open();
    void cvInfoTable_Open();
    // The tab-jump menu of the other tabs at the pointer, and the jump to
    // the chosen one.
    void contenttext_ContextualMenu();
    void tbbv_Action(int index);
    void tbbv_Open(int index);

    // Window events.
    bool Event_KeyDown(QChar key, bool shift);
    void Event_Open();
    void Event_Close();
    void Event_Moved();
    void Event_Activate();
    // The menu refresh calls this while the window is in front; meanwhile
    // activation and reachability changes do.
    void Event_EnableMenuItems();

    void RepaintTable();
    void tDoCanvasControls(int action);

    TabHeader *strip() const;

    // The area below the shared menu bar that holds the controls; sizes and
    // places of the design are its own.
    QWidget *contentArea() const;
    QSize contentSize() const;
    QMenuBar *menuBar() const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TableWindow();
    ~TableWindow() override;

    struct Placement {
        QWidget *control;
        QRect rect; // design rectangle in the control's parent
        int locks;
    };
    void buildControls();
    std::unique_ptr<MenuBand> m_band;
    void place(QWidget *control, QRect windowRect, int locks, bool inTp);
    void applyLocks();
    void closeSoon();
    bool smallScreen(int index) const;
    void layoutButtons(int textSize, int height);
    void enableYearButtons();

    // The fill's parts (TableWindow_fill.cpp).
    struct FillRange;
    int fillDays(const QString &id, int requested, int country, const FillRange &range);
    void addMonthRows(const QString &dayString, const QString &rangeString, int year, int month, int country,
        int startKey, int endKey);
    void addTodayRow(const QString &id, const QString &year, int requested, int country, int lastMonth);
    void writeCaption(const FillRange &range);

    std::vector<Placement> m_placements;
    bool m_opened = false;
};
