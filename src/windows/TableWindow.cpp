#include "windows/TableWindow.h"

#include "controls/TabPanelContainer.h"
#include "platform/ui/Listbox.h"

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
}

void TableWindow::FillBoxETP(const QString &id, const QString &year, int market)
{
    TmpID = id + QString::number(market);
    ytext = year;
    show();
}
