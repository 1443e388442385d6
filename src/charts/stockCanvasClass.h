#pragma once
// The canvas on which a chart window shows its chart (and, named
// "stochastic", the stochastic window its oscillator). The window sets the
// public properties and repaints; every paint sets a renderer up for the
// canvas's size, copies the series into it, works out the value range and
// draws. Clicks open the equity's table, note, information page or
// stochastic chart, or show a read-out of the value under the pointer until
// the mouse moves.

#include "charts/graphClass.h"
#include "platform/system/Date.h"
#include "platform/ui/Access.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plat {
class Graphics;
}

class stockCanvasClass : public QWidget {
    Q_OBJECT
public:
    explicit stockCanvasClass(QWidget *parent = nullptr);
    ~stockCanvasClass() override;

    // ---- Properties set by the chart window (grf and MouseClick are below) ----
    std::vector<double> stockValue;
    QString yLabel;
    int xSeg = 0;
    std::vector<double> volumeValue;
    std::vector<double> updateValue;
    QString winTitle;
    int align = 0;
    bool monthLabel = true;
    QStringList daysofMonths;
    std::vector<double> stockDop;
    std::optional<plat::Date> stockDate;
    double stockCost = 0.0;
    double stockTarget = 0.0;
    QImage stockFlag;
    std::vector<double> highValue;
    std::vector<double> lowValue;
    int popChoice = 0;
    std::array<int, 3> grPixel{0, 0, 0};
    QString stockNote = QStringLiteral("false");
    QString titleText;
    int rowEX = 0;
    QString stockID;
    QString properGrfDatatext;
    QString stockYear;
    // One row per day of the stochastic history, newest first: the date
    // ("MM DD YYYY"), the close as written, an empty field, and %K.
    std::vector<std::array<QString, 4>> stochHist;
    bool stochHistory = true;
    std::array<bool, 5> stochCB{false, false, false, false, false};
    bool stochON = false;

    // ---- Events ----
    void Event_Paint(plat::Graphics &g);
    // True only when the click made the information request.
    bool Event_MouseDown(int x, int y);
    void Event_MouseMove(int x, int y);
    void Event_Open();
    // Runs Event_Open the first time only (the window that makes a canvas
    // may open it before it is shown).
    void openOnce();

    // Widens the value range for the cost, the target and a month's day
    // ranges, and supplies defaults when nothing gave a range.
    virtual void checkHighLow();

    // The renderer of the last paint (none before the first), for the
    // window's statistics and for tests.
    const graphClass *renderer() const { return grf.get(); }
    // Whether a read-out is shown.
    bool mouseClick() const { return MouseClick; }

    // The symbol of the stochastic chart from a chart title: the text before
    // its first " - ", its first "*" removed. The chart window's S key and
    // menu use it too.
    static QString stochSymbolOf(const QString &title);

    // The painted buttons a screen reader finds in the price chart, each
    // where a click hits it, pressed as a click presses it: the S button of
    // the stochastic chart, the note, information and price table pictures.
    void exposePaintedButtons();

    // The network state a click reads; the system's by default. Tests
    // replace it.
    static std::function<bool()> networkState;

    // ---- The stochastic path ----
    // Reads the history file into stochHist, highValue and lowValue, works
    // out %K and deletes the file.
    void LoadStochHistory(const QString &folder);
    // Fills the renderer's stochastic series from stochHist.
    void LoadStochValues();
    // The one stochastic download (see charts::GetStochData).
    static QString GetStochData(const QString &symbol, int market);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void drawCanvasGraph(plat::Graphics &g);
    void SetGraphPrefs();
    void LoadCoordinates();
    void doMouse(int x, int y);
    void computeHighLow();
    void drawStochGraph(plat::Graphics &g);
    void SetStochPrefs();

    bool isStochastic() const;
    bool IsContextualClick() const { return m_contextual; }
    bool clickIcons(int x, int y, bool &handled);
    // Where clicks hit the painted buttons, from the last paint's geometry:
    // the S button, and the picture strip at the bottom right of the plot
    // with its pictures (the note's empty without a note).
    QRect stochButton() const;
    bool offersStochastic() const;
    struct IconPlaces {
        QRect strip, table, info, note;
    };
    IconPlaces iconPlaces() const;
    std::vector<plat::AccessPart> paintedButtons() const;
    bool informationRequest();
    void openTable();
    void openNote();

    std::unique_ptr<graphClass> grf;
    bool MouseClick = false;

    bool m_contextual = false;
    bool m_opened = false;
};
