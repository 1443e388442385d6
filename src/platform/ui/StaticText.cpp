#include "platform/ui/StaticText.h"

#include "platform/text/Text.h"
#include "platform/ui/Graphics.h"

#include <QFont>
#include <QPalette>

namespace plat {

StaticText::StaticText(QWidget *parent)
    : QLabel(parent)
{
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
    // A text named for what it shows (a status line) tells what it shows
    // now as its description.
    if (!accessibleName().isEmpty())
        setAccessibleDescription(QLabel::text());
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
