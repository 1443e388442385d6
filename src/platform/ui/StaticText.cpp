#include "platform/ui/StaticText.h"

#include "platform/text/Text.h"
#include "platform/ui/Access.h"
#include "platform/ui/AccessEvents.h"
#include "platform/ui/AccessInterfaces.h"
#include "platform/ui/Graphics.h"

#include <QAccessible>
#include <QFont>
#include <QPalette>

namespace plat {

StaticText::StaticText(QWidget *parent)
    : QLabel(parent)
{
    installAccessFactory();
    setTextFormat(Qt::PlainText);
    setTextSize(m_textSize);
}

StaticText::StaticText(const QString &text, QWidget *parent)
    : StaticText(parent)
{
    setText(text);
}

void StaticText::setText(const QString &text)
{
    m_text = text;
    QLabel::setText(CrToLf(m_ampersandsOnce ? ReplaceAllB(text, QStringLiteral("&&"), QStringLiteral("&")) : text));
    // A text named for what it shows (a status line) reads its text as its
    // name (see the platform's interfaces): the name changed.
    if (!accessibleName().isEmpty() && accessEventsHeard()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        sendAccessEvent(&event);
    }
}

void StaticText::setShowsDoubledAmpersandsOnce(bool on)
{
    m_ampersandsOnce = on;
    setText(m_text);
}

void StaticText::setTextSize(int pixels)
{
    m_textSize = pixels;
    applyFont();
}

void StaticText::setBold(bool bold)
{
    m_bold = bold;
    applyFont();
}

void StaticText::setTextColor(const QColor &color)
{
    m_color = color;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void StaticText::applyFont()
{
    QFont f = ProgramFont(m_textSize);
    f.setBold(m_bold);
    setFont(f);
}

} // namespace plat
