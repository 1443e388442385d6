// The NotePad half of a tab's page hand-over: the note editor's text and
// cursor line go into the tab when its page is left and come back when it
// is shown again. The editor is the NotePad's "nbEditField", a plain or a
// rich text area; its lines are the document's blocks.

#include "controls/NoteTab.h"

#include "controls/NoteHost.h"
#include "platform/text/Text.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// The few editor operations the hand-over needs, over either kind of text
// area.
struct Editor {
    QPlainTextEdit *plain = nullptr;
    QTextEdit *rich = nullptr;

    explicit Editor(QWidget *w)
        : plain(qobject_cast<QPlainTextEdit *>(w)), rich(qobject_cast<QTextEdit *>(w)) {}
    bool valid() const { return plain || rich; }
    QTextDocument *document() const { return plain ? plain->document() : rich->document(); }
    QTextCursor cursor() const { return plain ? plain->textCursor() : rich->textCursor(); }
    QString text() const { return plain ? plain->toPlainText() : rich->toPlainText(); }
    void setText(const QString &t) const { plain ? plain->setPlainText(t) : rich->setPlainText(t); }
    void setCursor(const QTextCursor &c) const { plain ? plain->setTextCursor(c) : rich->setTextCursor(c); }
    int lineOf(int position) const { return document()->findBlock(position).blockNumber(); }

    // Scrolls so that the line is the first shown.
    void scrollToLine(int line) const
    {
        // A line past the text shows the last one.
        QTextBlock block = document()->findBlockByNumber(line);
        if (!block.isValid())
            block = document()->lastBlock();
        line = block.blockNumber();
        if (plain) {
            plain->verticalScrollBar()->setValue(line);
        } else {
            const QRectF r = document()->documentLayout()->blockBoundingRect(block);
            rich->verticalScrollBar()->setValue(int(r.top()));
        }
    }
};

QWidget *noteEditor()
{
    const NoteHost *host = NoteHost::current();
    return host ? host->noteEditor() : nullptr;
}

} // namespace

void NoteTab::keepNote()
{
    const Editor editor(noteEditor());
    if (!editor.valid())
        return;
    labelEditField = plat::LfToCr(editor.text().trimmed());
    labelCursor = editor.lineOf(editor.cursor().position());
}

void NoteTab::showNote()
{
    const Editor editor(noteEditor());
    if (!editor.valid())
        return;
    const QString kept = labelEditField.trimmed();
    editor.setText(kept.isEmpty() ? QString() : plat::CrToLf(kept + plat::kCR));

    QTextCursor cursor(editor.document());
    cursor.movePosition(QTextCursor::End);
    const int endLine = editor.lineOf(cursor.position());
    if (labelCursor == 0) {
        labelCursor = endLine + 1;
    } else if (labelCursor != endLine) {
        const QTextBlock block = editor.document()->findBlockByNumber(labelCursor);
        // A line past the text (the note was shortened elsewhere) keeps the
        // cursor at the end.
        if (block.isValid())
            cursor.setPosition(std::min(block.position() + 1, editor.document()->characterCount() - 1));
    }
    editor.setCursor(cursor);
    editor.scrollToLine(labelCursor);
}
