// The platform's own message box, for a text with a word too long for Qt's.

#include "platform/ui/WholeTextBox.h"

#include "platform/ui/Access.h"
#include "platform/ui/AccessEvents.h"
#include "platform/ui/AccessInterfaces.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// The width a message box's label takes for a long text: 80 average letters.
int labelRoom(const QFontMetrics &fm) { return fm.averageCharWidth() * 80; }

// A box's text laid out as a label lays it out, broken at word boundaries,
// but where a word is wider than the box, broken inside it too.
// Selectable, as a selectable label is.
class WholeText : public QTextEdit {
public:
    WholeText(const QString &text, QWidget *parent) : QTextEdit(parent)
    {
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
    // As wide as its longest line, up to the width a label takes.
    QSize sizeHint() const override
    {
        const int width = std::min(int(std::ceil(laidOut(-1).width())), labelRoom(fontMetrics()));
        return {width, heightForWidth(width)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

QStyle::StandardPixmap pixmapFor(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::Critical: return QStyle::SP_MessageBoxCritical;
    case QMessageBox::Question: return QStyle::SP_MessageBoxQuestion;
    case QMessageBox::Warning: return QStyle::SP_MessageBoxWarning;
    default: return QStyle::SP_MessageBoxInformation;
    }
}

} // namespace

bool HasWordTooLong(const QString &text, const QFont &font)
{
    const QFontMetrics fm(font);
    const int room = labelRoom(fm);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = text.split(blanks, Qt::SkipEmptyParts);
    return std::any_of(words.begin(), words.end(),
                       [&](const QString &word) { return fm.horizontalAdvance(word) > room; });
}

WholeTextBox::WholeTextBox(const QString &text, QMessageBox::Icon icon, QWidget *parent) : QDialog(parent)
{
    // The box reads as an alert through the platform's interface, not
    // through one Qt made for the dialog before the factory came in.
    installAccessFactory();
    dropMadeAccess(this);
    setObjectName(QStringLiteral("messageBox"));
    auto *grid = new QGridLayout(this);
    int textColumn = 0;
    if (icon != QMessageBox::NoIcon) {
        auto *picture = nameControl(new QLabel(this), QStringLiteral("messageIcon"), QString());
        const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        picture->setPixmap(style()->standardIcon(pixmapFor(icon), nullptr, this).pixmap(side, side));
        grid->addWidget(picture, 0, 0, Qt::AlignTop);
        textColumn = 1;
    }
    auto *field = nameControl(new WholeText(text, this), QStringLiteral("messageText"), QStringLiteral("Message"));
    field->setFixedSize(field->sizeHint());
    grid->addWidget(field, 0, textColumn);
    m_field = field;

    m_bar = nameControl(new QDialogButtonBox(this), QStringLiteral("messageButtons"), QString());
    m_bar->setCenterButtons(style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
    connect(m_bar, &QDialogButtonBox::clicked, this, [this](QAbstractButton *button) {
        m_clicked = button;
        accept();
    });
    grid->addWidget(m_bar, 1, 0, 1, textColumn + 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

QString WholeTextBox::text() const { return m_field->toPlainText(); }

// Qt gives the standard buttons and the roles of its message box the
// values of those of its button box.
QPushButton *WholeTextBox::addButton(QMessageBox::StandardButton button)
{
    return m_bar->addButton(QDialogButtonBox::StandardButton(int(button)));
}

QPushButton *WholeTextBox::addButton(const QString &caption, QMessageBox::ButtonRole role)
{
    return m_bar->addButton(caption, QDialogButtonBox::ButtonRole(int(role)));
}

void WholeTextBox::setDefaultButton(QPushButton *button)
{
    if (!button)
        return;
    button->setDefault(true);
    button->setFocus();
}

void WholeTextBox::setEscapeButton(QAbstractButton *button) { m_escape = button; }

void WholeTextBox::reject()
{
    if (m_escape)
        m_escape->click();
}

void WholeTextBox::closeEvent(QCloseEvent *event)
{
    if (!m_escape) {
        event->ignore();
        return;
    }
    if (isVisible())
        m_escape->click();
    event->accept();
}

void WholeTextBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QAccessibleEvent alert(this, QAccessible::Alert);
    sendAccessEvent(&alert);
}

} // namespace plat
