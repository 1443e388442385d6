#include "windows/NotePadWin.h"

#include "app/Reachability.h"
#include "controls/NoteBookContainer.h"
#include "mainwindow/cvInfo.h"
#include "store/globalStuff.h"
#include "store/journal.h"
#include "windows/WindowIcons.h"

#include <QPlainTextEdit>

NotePadWin::NotePadWin()
    : QWidget(nullptr, Qt::Window)
{
    // The notebook lays out the NotePad's page by this title.
    setObjectName(QStringLiteral("NotePadWin"));
    setWindowTitle(QStringLiteral("Brackwell NotePad"));
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(560, 440);
    nb = new NoteBookContainer(this);
    nb->setObjectName(QStringLiteral("nb"));
    nb->setGeometry(0, 0, width(), height());
    nbEditField = new QPlainTextEdit(this);
    nbEditField->setObjectName(QStringLiteral("nbEditField"));
    nbEditField->setGeometry(70, 40, 400, 380);
    cvNoteTable = windowicons::make(nb, QStringLiteral("cvNoteTable"), {284, 85, 14, 13});
    cvNoteInfo = windowicons::make(nb, QStringLiteral("cvNoteInfo"), {304, 84, 15, 15});
    cvNoteGraph = windowicons::make(nb, QStringLiteral("cvNoteGraph"), {324, 85, 13, 13});
    cvNoteFlag = windowicons::make(nb, QStringLiteral("cvNoteFlag"), {324, 38, 12, 12});
    windowicons::setTag(cvNoteInfo, QStringLiteral("Launches the browser and searches the Globe & Mail for the "
                                                   "active equity's Information (cmd+I)"));
    windowicons::setTag(cvNoteTable, QStringLiteral("Opens the Table for selected equity (cmd+T)"));
    windowicons::setTag(cvNoteGraph, QStringLiteral("Opens an instance of the active equity's graph (cmd+G)"));
}

void NotePadWin::noteActivated()
{
    const NoteBookHeader &strip = *nb->NBHeader();
    if (!strip.validIndex(strip.hdrActiveTab))
        return;
    const NoteTab &tab = *strip.tabList[strip.hdrActiveTab];
    ntmpID = tab.labelID.toString();
    const bool journal = ntmpID == globalStuff::kJournalID;
    for (cvInfo *icon : {cvNoteTable, cvNoteInfo, cvNoteGraph})
        icon->setEnabled(!journal);
    if (journal) {
        for (cvInfo *icon : {cvNoteTable, cvNoteInfo, cvNoteGraph, cvNoteFlag})
            icon->setBackdrop(QImage());
        return;
    }
    cvNoteTable->setBackdrop(globalStuff::pageicon);
    cvNoteInfo->setBackdrop(windowicons::information());
    cvNoteGraph->setBackdrop(globalStuff::graphicon);
    cvNoteFlag->setBackdrop(windowicons::flag(tab.labelMkt));
}

void NotePadWin::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    nb->setGeometry(0, 0, width(), height());
}

void NotePadWin::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    globalStuff::notewinopen = true;
}

void NotePadWin::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    globalStuff::notewinopen = false;
}
