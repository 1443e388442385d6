#pragma once
// The NotePad: one tab per open note plus the journal, in the notebook nb,
// with the note editor nbEditField over its page. So far it holds what the
// note opener fills; the NotePad's own work completes it.

#include "platform/ui/SingleWindow.h"

#include <QWidget>

class NoteBookContainer;
class QPlainTextEdit;

class NotePadWin : public QWidget, public plat::SingleWindow<NotePadWin> {
    Q_OBJECT
    friend class plat::SingleWindow<NotePadWin>;

public:
    NoteBookContainer *nb = nullptr;
    QPlainTextEdit *nbEditField = nullptr;
    // The id of the note shown.
    QString ntmpID;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    NotePadWin();
};
