// The modal message box: a button set chosen by number, answered by number.

#include "platform/ui/MessageBox.h"

#include "platform/text/Text.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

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

int showBox(const QString &text, int buttons, const QString &title)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title.isEmpty() ? QStringLiteral("Brackwell") : title);
    box.setText(CrToLf(text));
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
    box.setText(CrToLf(text));
    box.setWindowModality(Qt::WindowModal);
    QList<QAbstractButton *> buttons;
    for (const QString &caption : captions)
        buttons << box.addButton(caption, QMessageBox::AcceptRole);
    if (buttons.isEmpty())
        buttons << box.addButton(QMessageBox::Ok);
    box.setDefaultButton(qobject_cast<QPushButton *>(buttons.first()));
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
