// Stand-in for the manual price entry window: its controls and its modal
// show, without the entry itself.

#include "windows/Editwindow.h"

#include "mainwindow/cvInfo.h"
#include "platform/ui/StaticText.h"

// Stand-in: the manual price entry window replaces it.
Editwindow::Editwindow()
    : QDialog(nullptr)
{
    setObjectName(QStringLiteral("Editwindow"));
    setWindowTitle(QStringLiteral("Edit Cost/Volume"));
    for (int i = 0; i < int(stET.size()); ++i) {
        stET[i] = new plat::StaticText(this);
        stET[i]->setObjectName(QStringLiteral("stET"));
        stET[i]->setGeometry(10, 10 + 24 * i, 300, 20);
    }
    cvInfoEdit = new cvInfo(this);
    cvInfoEdit->setObjectName(QStringLiteral("cvInfoEdit"));
    cvInfoEdit->setGeometry(320, 10, 12, 12);
    cal = new QWidget(this);
    cal->setObjectName(QStringLiteral("cal"));
    cal->setFocusPolicy(Qt::StrongFocus);
    cal->setGeometry(10, 90, 200, 150);
    resize(360, 260);
}

// Stand-in: the manual price entry window replaces it.
void Editwindow::ShowModal()
{
    setWindowModality(Qt::ApplicationModal);
    exec();
}
