#pragma once
// What a message box shows and how it answers, and the platform's own box
// for a text Qt's message box would cut: its label breaks lines only
// between words, so a word wider than any box (an address) is shown cut at
// the box's edge. The own box shows the text in a read-only field that
// breaks such a word too, selectable so the address can be copied, with
// the same title, icon, buttons and keys.

#include <QDialog>
#include <QDialogButtonBox>
#include <QList>
#include <QString>

class QAbstractButton;
class QCloseEvent;

namespace plat {

enum class BoxIcon { None, Stop, Question, Caution };

// A button of the platform's set (its caption the platform's), or, when
// `standard` is NoButton, one with the caller's caption.
struct BoxButton {
    QDialogButtonBox::StandardButton standard = QDialogButtonBox::NoButton;
    QString caption;
};

struct BoxSpec {
    QWidget *parent = nullptr;
    QString title;
    BoxIcon icon = BoxIcon::None;
    Qt::WindowModality modality = Qt::ApplicationModal;
    QList<BoxButton> buttons;
    int defaultIndex = 0;
    // The button Esc and the window's close button press; -1: they do
    // nothing, the box waits for a button.
    int escapeIndex = -1;
};

// Whether a word of the text (lines joined with line feeds) is wider than
// a message box's label could show in `font`.
bool HasWordTooLong(const QString &text, const QFont &font);

class WholeTextBox : public QDialog {
public:
    WholeTextBox(const BoxSpec &spec, const QString &text);

    // Shows the box modally; the index of the button pressed, -1 when it
    // closed without one.
    int run();

    // Esc: the escape button, when the box has one.
    void reject() override;

protected:
    // The window's close button: the escape button, when the box has one.
    void closeEvent(QCloseEvent *event) override;

private:
    void press(int index);

    QList<QAbstractButton *> m_buttons;
    int m_escape = -1;
    int m_pressed = -1;
};

} // namespace plat
