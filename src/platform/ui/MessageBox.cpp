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

BoxIcon iconFor(int buttons)
{
    switch (buttons & 0x30) {
    case 16: return BoxIcon::Stop;
    case 32: return BoxIcon::Question;
    case 48: return BoxIcon::Caution;
    default: return BoxIcon::None;
    }
}

struct Choice {
    QDialogButtonBox::StandardButton button;
    int answer;
};

// The buttons of a set with their answers.
QList<Choice> choicesFor(int buttons)
{
    using B = QDialogButtonBox;
    switch (buttons & 0x0F) {
    case 1: return {{B::Ok, AnswerOK}, {B::Cancel, AnswerCancel}};
    case 3: return {{B::Yes, AnswerYes}, {B::No, AnswerNo}, {B::Cancel, AnswerCancel}};
    case 4: return {{B::Yes, AnswerYes}, {B::No, AnswerNo}};
    default: return {{B::Ok, AnswerOK}};
    }
}

int indexOf(const QList<Choice> &choices, QDialogButtonBox::StandardButton button)
{
    for (int i = 0; i < choices.size(); ++i)
        if (choices.at(i).button == button)
            return i;
    return -1;
}

QMessageBox::Icon messageIcon(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::Stop: return QMessageBox::Critical;
    case BoxIcon::Question: return QMessageBox::Question;
    case BoxIcon::Caution: return QMessageBox::Warning;
    case BoxIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton messageButton(QDialogButtonBox::StandardButton button)
{
    switch (button) {
    case QDialogButtonBox::Ok: return QMessageBox::Ok;
    case QDialogButtonBox::Cancel: return QMessageBox::Cancel;
    case QDialogButtonBox::Yes: return QMessageBox::Yes;
    case QDialogButtonBox::No: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

// Qt's message box, for a text its label shows whole.
int runMessageBox(const BoxSpec &spec, const QString &shown)
{
    QMessageBox box(spec.parent);
    box.setWindowTitle(spec.title);
    box.setWindowModality(spec.modality);
    box.setIcon(messageIcon(spec.icon));
    QList<QAbstractButton *> buttons;
    for (const BoxButton &b : spec.buttons)
        buttons << (b.standard != QDialogButtonBox::NoButton
                        ? static_cast<QAbstractButton *>(box.addButton(messageButton(b.standard)))
                        : box.addButton(b.caption, QMessageBox::AcceptRole));
    box.setDefaultButton(qobject_cast<QPushButton *>(buttons.value(spec.defaultIndex)));
    if (spec.escapeIndex >= 0)
        box.setEscapeButton(buttons.value(spec.escapeIndex));
    box.setText(shown);
    box.exec();
    return int(buttons.indexOf(box.clickedButton()));
}

// Shows the box; the index of the button pressed, -1 when none was. A text
// with a word no label could show whole goes into the platform's own box.
int runBox(const BoxSpec &spec, const QString &text)
{
    const QString shown = CrToLf(text);
    if (HasWordTooLong(shown, QApplication::font("QMessageBox")))
        return WholeTextBox(spec, shown).run();
    return runMessageBox(spec, shown);
}

int showBox(const QString &text, int buttons, const QString &title)
{
    const QList<Choice> choices = choicesFor(buttons);
    BoxSpec spec;
    spec.parent = QApplication::activeWindow();
    spec.title = title.isEmpty() ? QStringLiteral("Brackwell") : title;
    spec.icon = iconFor(buttons);
    for (const Choice &c : choices)
        spec.buttons << BoxButton{c.button, QString()};
    // The first button is the default unless the caller asks for the
    // second (+256).
    spec.defaultIndex = (buttons & 256) && choices.size() > 1 ? 1 : 0;
    // Esc: the one button, else Cancel, else No.
    const int cancel = indexOf(choices, QDialogButtonBox::Cancel);
    spec.escapeIndex = choices.size() == 1 ? 0 : cancel >= 0 ? cancel : indexOf(choices, QDialogButtonBox::No);
    const int pressed = runBox(spec, text);
    if (pressed >= 0)
        return choices.at(pressed).answer;
    // Closed without a button: Cancel's answer, else the default's.
    return cancel >= 0 ? AnswerCancel : choices.at(spec.defaultIndex).answer;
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
    BoxSpec spec;
    spec.parent = parent ? parent : QApplication::activeWindow();
    spec.title = QStringLiteral("Brackwell");
    spec.modality = Qt::WindowModal;
    for (const QString &caption : captions)
        spec.buttons << BoxButton{QDialogButtonBox::NoButton, caption};
    if (spec.buttons.isEmpty())
        spec.buttons << BoxButton{QDialogButtonBox::Ok, QString()};
    // Esc closes a box of one button; of several, the box waits for one.
    if (spec.buttons.size() == 1)
        spec.escapeIndex = 0;
    const int i = runBox(spec, text);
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
