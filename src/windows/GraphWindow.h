#pragma once
// A chart window: one per call of SetGraph, visible from its creation, its
// opening run inside the creation. So far it takes over what the chart
// opener hands it (its Graphs item, the graph record, the title, the
// screen) and gives its registry entries and item back when it closes; the
// chart windows' own work shows the chart.

#include <QWidget>

class stockCanvasClass;

class GraphWindow : public QWidget {
    Q_OBJECT

public:
    // Chart windows are told from other windows by this minimum height.
    static constexpr int kMinWidth = 655;
    static constexpr int kMinHeight = 440;

    GraphWindow();

    // The Graphs item of this window, handed over through Removemenu.
    int Closemenu = 0;
    // The window's handle in the chart registry (graphWdow).
    int handle() const { return m_handle; }
    // The canvas that draws the chart, holding the graph record's values.
    stockCanvasClass *stockCanvas = nullptr;
    // The year field: the first year shown.
    QString year;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Event_Open();
    void WindowClose();
    int m_handle = 0;
};
