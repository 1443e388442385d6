#pragma once
// The table window: one tab per open equity table in the tab panel tp, and
// the day list alb of the selected tab's year. So far it holds what the
// table opener fills; the table window's own work fills the day list.

#include "controls/TableHost.h"
#include "platform/ui/SingleWindow.h"

#include <QWidget>

class TabPanelContainer;
class cvInfo;

class TableWindow : public QWidget, public TableHost, public plat::SingleWindow<TableWindow> {
    Q_OBJECT
    friend class plat::SingleWindow<TableWindow>;

public:
    TabPanelContainer *tp = nullptr;
    plat::Listbox *dayList = nullptr;
    // The year the table shows.
    QString ytext;
    // The equity id followed by the country code of the table shown.
    QString TmpID;

    int TablePfocus() const override { return 0; }
    // Takes the equity, year and country code of the table to show and
    // shows the window.
    void FillBoxETP(const QString &id, const QString &year, int market) override;
    plat::Listbox *alb() override { return dayList; }

    // The page's icons: the equity's information page and chart, and its
    // market's flag.
    cvInfo *cvInfoTable = nullptr;
    cvInfo *cvTableGraph = nullptr;
    cvInfo *cvInfoFlag = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    TableWindow();
};
