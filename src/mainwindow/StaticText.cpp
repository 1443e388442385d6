/*
 * Shows its text literally, never as markup, in a font sized in pixels, and keeps the caller's
 * string apart from the displayed one.
 */
#include "mainwindow/StaticText.h"

#include <QFont>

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
    QString shown = text;
    // Each carriage return becomes a line break, so "a\rb" shows on two lines.
    shown.replace(QChar(u'\r'), QChar(u'\n'));
    QLabel::setText(shown);
}

void StaticText::setTextSize(int pixels)
{
    m_textSize = pixels;
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    setFont(f);
}
