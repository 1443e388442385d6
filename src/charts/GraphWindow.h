#pragma once
// A chart window: one per call of SetGraph, visible from its creation, its
// opening run inside the creation. The upper part is the chart canvas, the
// lower a group box with the period menu, the year and month arrows, the
// legend and the statistics, with the Close button beside it.
//
// Every paint of the window loads the chosen period's prices into the
// canvas, which then paints in the same pass; a change of period, year, size
// or place reaches the chart through the repaint that follows it, and a
// repaint of the canvas alone repaints the window under it first.

#include "platform/db/Database.h"
#include "platform/system/Date.h"
#include "platform/ui/Access.h"
#include "platform/ui/Graphics.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QGroupBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QToolButton;
class stockCanvasClass;

namespace plat {
class Canvas;
class Graphics;
class StaticText;
class UpDownArrows;
} // namespace plat

class GraphWindow : public QWidget {
    Q_OBJECT

public:
    // Chart windows are told from other windows by this minimum height.
    static constexpr int kMinWidth = 655;
    static constexpr int kMinHeight = 440;
    // The design size, from which the locks move the controls.
    static constexpr int kDesignWidth = 690;
    static constexpr int kDesignHeight = 698;

    GraphWindow();
    ~GraphWindow() override;

    // The Graphs item of this window, handed over through Removemenu.
    int Closemenu = 0;
    // The month view has been entered and sized.
    bool OnOnce = false;
    // The window's handle in the chart registry (graphWdow).
    int handle() const { return m_handle; }

    // ---- Controls, in the order of creation ----
    QGroupBox *cb = nullptr;
    std::array<plat::StaticText *, 2> stg{};
    QComboBox *PUMtime = nullptr;
    QLineEdit *year = nullptr;
    plat::UpDownArrows *sb2 = nullptr;
    plat::UpDownArrows *sb1 = nullptr;
    plat::Canvas *legend = nullptr;
    plat::Canvas *stats = nullptr;
    QToolButton *bv = nullptr;
    QMenu *GCM = nullptr;
    stockCanvasClass *stockCanvas = nullptr;
    QMenuBar *menuBar() const { return m_menuBar; }

    // ---- Handlers (public so the stochastic and key work reach them) ----
    void PUMtime_Change();
    void sb2_Down() { SetYear(0); }
    void sb2_Up() { SetYear(1); }
    void sb1_Up() { SetView(0); }
    void sb1_Down() { SetView(1); }
    void bv_Action();
    void legend_Paint(plat::Graphics &g);
    void stats_Paint(plat::Graphics &g);

    // ---- Window events ----
    void Event_EnableMenuItems();
    void Event_Activate();
    void Event_Paint();
    void Event_Close();
    void Event_Moved();
    void Event_Maximize();
    void Event_Restore();

    void updateToday();

    // The load request and the keep-size flag, for tests and the key work.
    bool loadRequested() const { return bycode; }
    bool keepsSize() const { return leavealone; }

    // ---- Keys, wheel and contextual menu ----
    // The key table: true only for the keys it marks handled (Esc, and "V"
    // or "v" in the month view). Shift comes from the modifiers, so a "V"
    // typed with Caps Lock alone does nothing.
    bool Event_KeyDown(const QString &key, Qt::KeyboardModifiers modifiers);
    // One size step per event: up for a positive delta, down otherwise.
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);
    // A contextual click rebuilds and shows GCM; true then.
    bool Event_MouseDown(int x, int y, bool contextual);
    void GCM_Action(const QString &row);
    // Fills GCM for the window's present state (Event_MouseDown shows it).
    void buildGCM();
    // Downloads the equity's history and opens a stochastic window.
    void openStochastic();
    void growStep();
    void shrinkStep();

    // Parses one month's day texts into the four per-day lists (close,
    // volume, first and second range number), one entry per day of the
    // month: the text between the marker "/DD" and the next "/", a day
    // without its marker empty.
    static void AppendMonth(const QString &days, const QString &daysHL, int dayCount,
                            std::array<std::vector<double>, 4> &lists);

protected:
    void SetWindow();
    void WindowClose();
    void SetYear(int direction);
    void SetView(int direction);
    void ResizeText();
    void GetGraphData(int endYear, int yearsBack, int loadMode);

    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void Layout();
    void _CreateControls0();
    void createPanelControls();
    void openControls();
    void Event_Open();
    void applyLocks();
    void place(QWidget *control, int left, int top, int width, int height, int locks);
    // The latest trading day of the canvas's market on or before the date.
    plat::Date latestTradingDay(plat::Date d) const;
    // Width rule: keeps a width of Ceil(W x f), else sets it.
    void setWidthFactor(double factor);
    void setWindowSize(int width, int height);
    void focusMainWindow();
    void watchKeys();
    void openMonths(bool setYear);
    QString ownMenuName() const;
    void updateStats();
    // False when a query failed (its year reads as one without records).
    bool loadYears(int endYear, int yearsBack, int loadMode, std::array<std::vector<double>, 4> &lists);
    void fillSeries(int endYear, int yearsBack, int loadMode, const std::array<std::vector<double>, 4> &lists);

    enum Lock { L = 1, T = 2, R = 4, B = 8 };
    struct Placement {
        QWidget *control;
        QRect rect; // window coordinates at the design size
        int locks;
    };
    std::vector<Placement> m_placements;

    QMenuBar *m_menuBar = nullptr;
    std::unique_ptr<plat::db::Cursor> rsGr;
    // The last load: what it was read from and what it gave the canvas, the
    // dates at the start of their days. A paint that finds everything the
    // load reads unchanged hands the same series over again instead.
    struct Loaded {
        struct Key {
            int endYear, yearsBack, loadMode, period, fieldYear, market, year, month, day;
            bool holidays;
            QString id, label;
            plat::db::Database::ContentMark data;
            bool operator==(const Key &) const = default;
        } key;
        std::vector<double> close, volume, high, low, dayStart;
    };
    std::optional<Loaded> m_loaded;
    std::optional<Loaded::Key> loadKey(int endYear, int yearsBack, int loadMode) const;
    // The statistics panel with its boxes, as last drawn.
    plat::Graphics::KeptDrawing statsPicture;
    // The statistics panel's texts as last drawn, for a screen reader.
    std::vector<plat::AccessPart> statsRead;
    bool bycode = false;
    bool leavealone = false;
    bool m_closing = false;
    bool m_maximized = false;
    int m_handle = 0;
};
