#pragma once
// The platform's own message box, for a text Qt's message box would cut:
// its label breaks lines only between words, so a word wider than any box
// (an address) is shown cut at the box's edge. The own box shows the text
// in a read-only field that breaks such a word too, selectable so the
// address can be copied. It is set up with the calls of Qt's box, so it
// gets the same title, icon, buttons and keys, and a screen reader reads
// it as it reads Qt's box: an alert whose value is its text.

#include <QDialog>
#include <QMessageBox>
#include <QString>

class QAbstractButton;
class QCloseEvent;
class QDialogButtonBox;
class QPushButton;
class QShowEvent;
class QTextEdit;

namespace plat {

// Whether a word of the text (lines joined with line feeds) is wider than
// a message box's label could show in `font`.
bool HasWordTooLong(const QString &text, const QFont &font);

class WholeTextBox : public QDialog {
    Q_OBJECT
public:
    // `text` has its lines joined with line feeds.
    WholeTextBox(const QString &text, QMessageBox::Icon icon, QWidget *parent);

    QString text() const;

    // A button of Qt's set, with the platform's caption.
    QPushButton *addButton(QMessageBox::StandardButton button);
    // A button with the caller's caption.
    QPushButton *addButton(const QString &caption, QMessageBox::ButtonRole role);
    // The button Return presses, which has the keys when the box opens.
    void setDefaultButton(QPushButton *button);
    // The button Esc and the window's close button press; without one,
    // they do nothing and the box waits for a button.
    void setEscapeButton(QAbstractButton *button);
    // The button pressed; null when the box closed without one.
    QAbstractButton *clickedButton() const { return m_clicked; }

    // Esc: the escape button, when the box has one.
    void reject() override;

protected:
    // The window's close button: the escape button, when the box has one.
    void closeEvent(QCloseEvent *event) override;
    // Tells a screen reader that an alert has come up.
    void showEvent(QShowEvent *event) override;

private:
    QTextEdit *m_field = nullptr;
    QDialogButtonBox *m_bar = nullptr;
    QAbstractButton *m_escape = nullptr;
    QAbstractButton *m_clicked = nullptr;
};

} // namespace plat
