#pragma once
// A multi-line text area. The program's text joins its lines with the
// carriage return; the area shows them as Qt's line breaks (CrToLf, the one
// conversion) and hands typed text back the same way. Lines are the
// document's text blocks and positions count characters from 0, both ways
// (a note's cursor line is kept in one count and put back in the same).
// Tab and Shift-Tab are not typed: they go on to the window.

#include <QPlainTextEdit>

namespace plat {

class TextArea : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextArea(QWidget *parent = nullptr);

    // The program's text, lines joined with the carriage return.
    QString text() const;
    void setText(const QString &text);

    int SelStart() const;
    void setSelStart(int position);
    // Puts the text in place of the selection, or at the insertion point.
    void insert(const QString &text);

    // The line that holds a position, and the position a line starts at;
    // both clamp to the text.
    int LineNumAtCharPos(int position) const;
    int CharPosAtLineNum(int line) const;
    int LineCount() const;
    int Length() const;

    // The first line shown; a line past the text shows the last one.
    int ScrollPosition() const;
    void setScrollPosition(int line);

    void setTextSize(int pixels);
    int textSize() const { return m_textSize; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_textSize = 12;
};

} // namespace plat
