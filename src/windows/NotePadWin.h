#pragma once
// The NotePad: one tab per open note plus the journal, in the notebook nb,
// with the note editor nbEditField over its page. So far it holds what the
// note opener fills; the NotePad's own work completes it.

#include "platform/ui/SingleWindow.h"

#include <QWidget>

class NoteBookContainer;
class QPlainTextEdit;
class cvInfo;

class NotePadWin : public QWidget, public plat::SingleWindow<NotePadWin> {
    Q_OBJECT
    friend class plat::SingleWindow<NotePadWin>;

public:
    NoteBookContainer *nb = nullptr;
    QPlainTextEdit *nbEditField = nullptr;
    // The id of the note shown.
    QString ntmpID;

    // The page's icons: the equity's price table, information page and
    // chart, and its market's flag.
    cvInfo *cvNoteTable = nullptr;
    cvInfo *cvNoteInfo = nullptr;
    cvInfo *cvNoteGraph = nullptr;
    cvInfo *cvNoteFlag = nullptr;
    // Follows the active tab: its id, and its icons (none on the journal).
    Q_INVOKABLE void noteActivated();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    NotePadWin();
};
