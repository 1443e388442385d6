#pragma once
// The month calendar of the manual entry window: a title band with the
// month (or today's date) between a previous- and a next-month arrow, the
// weekday names and one numbered circle per day. A click picks a business
// day of the selected equity's market; the arrows, Ctrl-clicks, the title
// and a context menu of the months move the month on display.
//
// Drawing writes the model: every month drawn sets globalMonth and
// globalYear to that month and records where each day's circle went
// (dayClick), and a click can hit only a day the last drawing placed.

#include "platform/system/Date.h"
#include "platform/ui/Canvas.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class QAction;
class QMenu;

namespace plat {
class Graphics;
}

class calendar : public plat::Canvas {
    Q_OBJECT
public:
    explicit calendar(QWidget *parent = nullptr);

    // The years the navigation shows: never before this one, never after
    // the year after the current one (globalStuff::mSetyear + 1).
    static constexpr int kFirstYear = 2003;

    int globalMonth = 0; // 1 to 12; 0 asks the next drawing for today's month
    int globalYear = 0;
    // Row m: the name of month m + 1 and its number of days, as text.
    std::array<std::array<QString, 2>, 12> Monthdays;
    std::optional<plat::Date> selectedDay;
    bool daySelect = false;
    bool changeTime = false; // kept as a setting; nothing reads it
    bool useMetal = false;
    QColor colorBackground{0xEB, 0xE9, 0x5D};
    QColor colorBlack{0, 0, 0};
    QColor colorSelectedDate{0, 0, 0xFF};
    QColor colorToday{0x05, 0xA3, 0x49};
    QColor colorWhite{0xFF, 0xFF, 0xFF};
    QColor colorTodayText{0xFF, 0xFF, 0xFF};
    QColor colorSelectedText{0xFF, 0xFF, 0xFF};
    bool displaySelected = true;
    bool standAlone = false;

    // Where a day's circle was drawn: the top-left corner of the square of
    // side dayDiameter around it. Entry i belongs to day i + 1.
    struct DayPlace {
        double x = 0;
        int y = 0;
    };
    const std::vector<DayPlace> &dayClick() const { return m_dayClick; }
    int dayofmonth() const { return m_dayofmonth; }
    double dayDiameter() const { return m_dayDiameter; }
    // The picture of the last drawing.
    const QImage &offScreenBuffer() const { return m_offScreenBuffer; }

    // Events.
    void Event_Open();
    bool Event_MouseDown(int X, int Y);
    void Event_ConstructContextualMenu(QMenu &base, int x, int y);
    bool Event_ContextualMenuAction(const QAction *hitItem);

    // Draws the month that holds d (today's month without one) onto g at
    // (0, 0) through the off-screen picture. The flag is the caller's and
    // changes nothing: the selection comes from selectedDay.
    virtual void drawBufferedImage(plat::Graphics &g, std::optional<plat::Date> d, bool flag);
    // 188 by 176 pixels, day circles of 19.
    void setCalendarSize();

    // Asks for the keyboard; a calendar that takes no focus keeps out of it.
    void SetFocus();
    // Draws the month globalMonth of globalYear now (today's month while
    // globalMonth is 0).
    void Refresh();

    // The month steps of the arrows (and of the entry window's Ctrl keys):
    // never before January 2004, never after December of the year after the
    // current one.
    void previousMonth();
    void nextMonth();
    // Before the first drawing, and after a request for today's month,
    // globalMonth is 0: this makes it today's month and year, so a step
    // starts from the month the next drawing would show.
    void settleMonth();

    // The day in the system's long date form (QLocale()'s long format):
    // "Tuesday, March 4, 2008" in en_US.
    static QString LongDate(const plat::Date &d);

    // Model routines.
    static int isLeap(const QString &yearText);
    static double triangleArea(int x1, int y1, int x2, int y2, int x3, int y3);
    static bool insideTriangle(int px, int py, int ax, int ay, int bx, int by, int cx, int cy);
    void loadMosDays(const plat::Date &d);
    // Whether (X, Y) falls inside the circle of a day placed at `place`.
    bool hitsDay(const DayPlace &place, int X, int Y) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Drawing.
    void resetDrawBuffer(int width, int height);
    void renderMonth(std::optional<plat::Date> d, bool selecting);
    void drawNow(const plat::Date &d, bool selecting);
    void drawMonth(plat::Graphics &g, std::optional<plat::Date> d, bool selecting);
    void drawTitle(plat::Graphics &g, const std::optional<plat::Date> &d, const plat::Date &today);
    void drawWeekdays(plat::Graphics &g, double columnWidth);
    void drawDays(plat::Graphics &g, int cw, int rh, int c, int r, const std::optional<plat::Date> &d);
    void dayChoice(plat::Graphics &g, const QString &dayText, double x, double y, const plat::Date &d);
    void makeMask();
    void drawBackground(plat::Graphics &g);

    // The arrows, the title, the days and the strip that brings back the
    // chosen day's month, as the last drawing placed them.
    std::vector<plat::AccessPart> clickParts() const;

    // Clicks.
    void yearStep(int X);
    void titleClick();
    void arrowClick(int X, int Y);
    void dayAreaClick(int X, int Y);
    void pickDay(const plat::Date &candidate);

    int m_dayofmonth = 0;
    std::vector<DayPlace> m_dayClick;
    QImage m_offScreenBuffer;
    double m_dayDiameter = 26.0;
    // A click drew the month into the buffer; the next paint shows it.
    bool m_blitPending = false;
};
