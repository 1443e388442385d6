// The modal message box: a button set chosen by number, answered by number.

#include "platform/ui/MessageBox.h"

#include "platform/text/Text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

MessageHandler g_handler;
CaptionsHandler g_captionsHandler;
int g_beeps = 0;

enum Answer { AnswerOK = 1, AnswerCancel = 2, AnswerYes = 6, AnswerNo = 7 };

QMessageBox::Icon iconFor(int buttons)
{
    switch (buttons & 0x30) {
    case 16: return QMessageBox::Critical;
    case 32: return QMessageBox::Question;
    case 48: return QMessageBox::Warning;
    default: return QMessageBox::NoIcon;
    }
}

struct Choice {
    QMessageBox::StandardButton button;
    int answer;
};

// The buttons of a set with their answers; the first is the default unless
// the caller asks for the second (+256).
QList<Choice> choicesFor(int buttons)
{
    switch (buttons & 0x0F) {
    case 1: return {{QMessageBox::Ok, AnswerOK}, {QMessageBox::Cancel, AnswerCancel}};
    case 3:
        return {{QMessageBox::Yes, AnswerYes},
                {QMessageBox::No, AnswerNo},
                {QMessageBox::Cancel, AnswerCancel}};
    case 4: return {{QMessageBox::Yes, AnswerYes}, {QMessageBox::No, AnswerNo}};
    default: return {{QMessageBox::Ok, AnswerOK}};
    }
}

// A box's text laid out as a label lays it out, broken at word boundaries,
// but where a word (an address) is wider than the box, broken inside it
// too: Qt's label cannot break a word, and shows a long one cut at the
// box's edge. Selectable, as the label is, so an address can be copied.
class WholeText : public QTextEdit {
public:
    WholeText(const QString &text, QWidget *parent) : QTextEdit(parent)
    {
        setObjectName(QStringLiteral("wholeText"));
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        document()->setDocumentMargin(0);
        setPlainText(text);
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // As a selectable label: a click puts the keys there, Tab does not,
        // so the buttons keep the keys the box opens with.
        setFocusPolicy(Qt::ClickFocus);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // The text's size laid out in `width`, or unbroken but at its own line
    // breaks for -1 (the field's own layout follows its present width).
    QSizeF laidOut(int width) const
    {
        QTextDocument doc;
        doc.setDefaultFont(font());
        doc.setDocumentMargin(0);
        doc.setDefaultTextOption(document()->defaultTextOption());
        doc.setPlainText(toPlainText());
        doc.setTextWidth(width);
        return doc.size();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return int(std::ceil(laidOut(width).height())); }
    // As wide as its longest line, up to the width a label takes for a long
    // text (80 average letters).
    QSize sizeHint() const override
    {
        const int width = std::min(int(std::ceil(laidOut(-1).width())), fontMetrics().averageCharWidth() * 80);
        return {width, heightForWidth(width)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// Whether a word of the text is wider than a box's label could show.
bool hasWordTooLong(const QString &text, const QFont &font)
{
    const QFontMetrics fm(font);
    const int room = fm.averageCharWidth() * 80;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = text.split(blanks, Qt::SkipEmptyParts);
    return std::any_of(words.begin(), words.end(),
                       [&](const QString &word) { return fm.horizontalAdvance(word) > room; });
}

// The box's text: the label's, or in its place one that also breaks a word
// too long for any box.
void setBoxText(QMessageBox &box, const QString &text)
{
    const QString shown = CrToLf(text);
    box.setText(shown);
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!label || !grid || !hasWordTooLong(shown, label->font()))
        return;
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    auto *whole = new WholeText(shown, &box);
    whole->setFont(label->font());
    grid->addWidget(whole, row, column, rows, columns);
    label->hide();
}

int showBox(const QString &text, int buttons, const QString &title)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title.isEmpty() ? QStringLiteral("Brackwell") : title);
    box.setIcon(iconFor(buttons));
    const QList<Choice> choices = choicesFor(buttons);
    for (const Choice &c : choices)
        box.addButton(c.button);
    const int defaultIndex = (buttons & 256) && choices.size() > 1 ? 1 : 0;
    box.setDefaultButton(choices.at(defaultIndex).button);
    if (choices.size() == 1)
        box.setEscapeButton(choices.first().button);
    else if (box.button(QMessageBox::Cancel))
        box.setEscapeButton(QMessageBox::Cancel);
    // The icon lays the box out afresh: the text goes in after it.
    setBoxText(box, text);
    box.exec();
    const QAbstractButton *clicked = box.clickedButton();
    for (const Choice &c : choices) {
        if (clicked && box.button(c.button) == clicked)
            return c.answer;
    }
    // Closed without a button: the escape answer, else the default's.
    return box.button(QMessageBox::Cancel) ? AnswerCancel : choices.at(defaultIndex).answer;
}

} // namespace

int MsgBox(const QString &text, int buttons, const QString &title)
{
    if (g_handler)
        return g_handler(text, buttons, title);
    return showBox(text, buttons, title);
}

int MsgBoxCaptions(const QString &text, const QStringList &captions, QWidget *parent)
{
    if (g_captionsHandler)
        return g_captionsHandler(text, captions);
    if (g_handler)
        return g_handler(text, 0, QString());
    QMessageBox box(parent ? parent : QApplication::activeWindow());
    box.setWindowTitle(QStringLiteral("Brackwell"));
    box.setWindowModality(Qt::WindowModal);
    QList<QAbstractButton *> buttons;
    for (const QString &caption : captions)
        buttons << box.addButton(caption, QMessageBox::AcceptRole);
    if (buttons.isEmpty())
        buttons << box.addButton(QMessageBox::Ok);
    box.setDefaultButton(qobject_cast<QPushButton *>(buttons.first()));
    setBoxText(box, text);
    box.exec();
    const int i = int(buttons.indexOf(box.clickedButton()));
    return i >= 0 ? i + 1 : 1;
}

QString MessageText(const QString &heading, const QStringList &sentences)
{
    return QStringLiteral("Brackwell") + kCR + heading + kCR + kCR + sentences.join(kCR);
}

MessageHandler SetMessageHandler(MessageHandler handler)
{
    std::swap(g_handler, handler);
    return handler;
}

CaptionsHandler SetCaptionsHandler(CaptionsHandler handler)
{
    std::swap(g_captionsHandler, handler);
    return handler;
}

void Beep()
{
    ++g_beeps;
    QApplication::beep();
}

int BeepCount() { return g_beeps; }

} // namespace plat
