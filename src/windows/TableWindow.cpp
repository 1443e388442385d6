#include "windows/TableWindow.h"

#include "controls/TabPanelContainer.h"
#include "mainwindow/cvInfo.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"
#include "windows/WindowIcons.h"

TableWindow::TableWindow()
    : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("TableWindow"));
    setWindowTitle(QStringLiteral("Brackwell Tables"));
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(620, 460);
    tp = new TabPanelContainer(this);
    tp->setObjectName(QStringLiteral("tp"));
    tp->setGeometry(10, 10, 600, 440);
    dayList = new plat::Listbox(tp);
    dayList->setObjectName(QStringLiteral("alb"));
    dayList->setGeometry(10, 40, 580, 390);
    cvInfoTable = windowicons::make(tp, QStringLiteral("cvInfoTable"), {374, 75, 15, 15});
    cvTableGraph = windowicons::make(tp, QStringLiteral("cvTableGraph"), {394, 76, 13, 13});
    cvInfoFlag = windowicons::make(tp, QStringLiteral("cvInfoFlag"), {394, 49, 12, 12});
    windowicons::setTag(cvTableGraph, QStringLiteral("Opens an instance of the active equity's graph (cmd+G)"));
    windowicons::setTag(cvInfoTable, QStringLiteral("Launches the browser and searches the Globe & Mail for the "
                                                    "active equity's Information (cmd+I)"));
}

void TableWindow::FillBoxETP(const QString &id, const QString &year, int market)
{
    TmpID = id + QString::number(market);
    ytext = year;
    cvInfoTable->setBackdrop(windowicons::information());
    cvTableGraph->setBackdrop(globalStuff::graphicon);
    cvInfoFlag->setBackdrop(windowicons::flag(QString::number(market)));
    show();
}

void TableWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    globalStuff::tablewinopen = true;
}

void TableWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    globalStuff::tablewinopen = false;
}
