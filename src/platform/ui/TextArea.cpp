/*
 * Puts the program's text, positions and line numbers on top of Qt's plain text document. Text set
 * or inserted goes through CrToLf, and text() turns the breaks back. Positions and lines passed in
 * are clamped first, so one out of range lands on the nearest end.
 */
#include "platform/ui/TextArea.h"

#include "platform/text/Text.h"
#include "platform/ui/Graphics.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>

namespace plat {

TextArea::TextArea(QWidget *parent)
    : QPlainTextEdit(parent)
{
    // While this is off, Qt hands Tab to keyPressEvent instead of moving the focus itself.
    setTabChangesFocus(false);
    setTextSize(m_textSize);
}

QString TextArea::text() const
{
    // Read at every key of a long note: one pass when, as typed text has,
    // no "\r\n" pairs are there to join.
    QString t = toPlainText();
    if (t.contains(u'\r'))
        return LfToCr(t);
    t.replace(u'\n', u'\r');
    return t;
}

void TextArea::setText(const QString &text) { setPlainText(CrToLf(text)); }

// Qt counts the closing paragraph separator too: an empty document has 1 character and gives 0,
// "ab" has 3 and gives 2.
int TextArea::Length() const { return document()->characterCount() - 1; }

int TextArea::SelStart() const { return textCursor().selectionStart(); }

void TextArea::setSelStart(int position)
{
    // textCursor() returns a copy, so the move shows only once it is set back.
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(position, 0, Length()));
    setTextCursor(c);
}

void TextArea::insert(const QString &text) { textCursor().insertText(CrToLf(text)); }

int TextArea::LineCount() const { return document()->blockCount(); }

int TextArea::LineNumAtCharPos(int position) const
{
    return document()->findBlock(std::clamp(position, 0, Length())).blockNumber();
}

int TextArea::CharPosAtLineNum(int line) const
{
    return document()->findBlockByNumber(std::clamp(line, 0, LineCount() - 1)).position();
}

int TextArea::ScrollPosition() const { return verticalScrollBar()->value(); }

void TextArea::setScrollPosition(int line)
{
    // The plain text area scrolls by lines (blocks of unwrapped text).
    verticalScrollBar()->setValue(std::clamp(line, 0, LineCount() - 1));
}

void TextArea::setTextSize(int pixels)
{
    m_textSize = pixels;
    setFont(ProgramFont(pixels));
}

void TextArea::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace plat
