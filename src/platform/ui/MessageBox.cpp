// The modal message box: a button set chosen by number, answered by number.

#include "platform/ui/MessageBox.h"

#include "platform/text/Text.h"
#include "platform/ui/WholeTextBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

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

// The buttons of a set with their answers.
QList<Choice> choicesFor(int buttons)
{
    using B = QMessageBox;
    switch (buttons & 0x0F) {
    case 1: return {{B::Ok, AnswerOK}, {B::Cancel, AnswerCancel}};
    case 3: return {{B::Yes, AnswerYes}, {B::No, AnswerNo}, {B::Cancel, AnswerCancel}};
    case 4: return {{B::Yes, AnswerYes}, {B::No, AnswerNo}};
    default: return {{B::Ok, AnswerOK}};
    }
}

int indexOf(const QList<Choice> &choices, QMessageBox::StandardButton button)
{
    for (int i = 0; i < choices.size(); ++i)
        if (choices.at(i).button == button)
            return i;
    return -1;
}

// A button of Qt's set (its caption the platform's), or, when `standard`
// is NoButton, one with the caller's caption.
struct BoxButton {
    QMessageBox::StandardButton standard = QMessageBox::NoButton;
    QString caption;
};

// All of a box but its text: the window it is modal over, its title and
// icon, and its buttons, with the default and the one Esc presses.
struct BoxParts {
    QWidget *parent = nullptr;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::WindowModality modality = Qt::ApplicationModal;
    QList<BoxButton> buttons;
    int defaultIndex = 0;
    // The button Esc and the window's close button press; -1: they do
    // nothing, the box waits for a button.
    int escapeIndex = -1;
};

// Sets up Qt's box or the platform's own one, which takes the same calls,
// and shows it; the index of the button pressed, -1 when none was.
template <class Box>
int runWithParts(Box &box, const BoxParts &parts)
{
    box.setWindowTitle(parts.title);
    box.setWindowModality(parts.modality);
    QList<QPushButton *> buttons;
    for (const BoxButton &b : parts.buttons)
        buttons << (b.standard != QMessageBox::NoButton ? box.addButton(b.standard)
                                                        : box.addButton(b.caption, QMessageBox::AcceptRole));
    box.setDefaultButton(buttons.value(parts.defaultIndex));
    if (parts.escapeIndex >= 0)
        box.setEscapeButton(buttons.value(parts.escapeIndex));
    box.exec();
    return int(buttons.indexOf(box.clickedButton()));
}

// Shows the box; the index of the button pressed, -1 when none was. A text
// with a word no label could show whole goes into the platform's own box.
int runBox(const BoxParts &parts, const QString &text)
{
    const QString shown = CrToLf(text);
    if (HasWordTooLong(shown, QApplication::font("QMessageBox"))) {
        WholeTextBox box(shown, parts.icon, parts.parent);
        return runWithParts(box, parts);
    }
    QMessageBox box(parts.parent);
    // The icon lays the box out afresh: the text goes in after it.
    box.setIcon(parts.icon);
    box.setText(shown);
    return runWithParts(box, parts);
}

int showBox(const QString &text, int buttons, const QString &title)
{
    const QList<Choice> choices = choicesFor(buttons);
    BoxParts parts;
    parts.parent = QApplication::activeWindow();
    parts.title = title.isEmpty() ? QStringLiteral("Brackwell") : title;
    parts.icon = iconFor(buttons);
    for (const Choice &c : choices)
        parts.buttons << BoxButton{c.button, QString()};
    // The first button is the default unless the caller asks for the
    // second (+256).
    parts.defaultIndex = (buttons & 256) && choices.size() > 1 ? 1 : 0;
    // Esc: the one button, else Cancel, else No.
    const int cancel = indexOf(choices, QMessageBox::Cancel);
    parts.escapeIndex = choices.size() == 1 ? 0 : cancel >= 0 ? cancel : indexOf(choices, QMessageBox::No);
    const int pressed = runBox(parts, text);
    if (pressed >= 0)
        return choices.at(pressed).answer;
    // Closed without a button: Cancel's answer, else the default's.
    return cancel >= 0 ? AnswerCancel : choices.at(parts.defaultIndex).answer;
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
    BoxParts parts;
    parts.parent = parent ? parent : QApplication::activeWindow();
    parts.title = QStringLiteral("Brackwell");
    parts.modality = Qt::WindowModal;
    for (const QString &caption : captions)
        parts.buttons << BoxButton{QMessageBox::NoButton, caption};
    if (parts.buttons.isEmpty())
        parts.buttons << BoxButton{QMessageBox::Ok, QString()};
    // Esc closes a box of one button; of several, the box waits for one.
    if (parts.buttons.size() == 1)
        parts.escapeIndex = 0;
    const int i = runBox(parts, text);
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
