#include "platform/ui/StaticText.h"

#include "platform/text/Text.h"
#include "platform/ui/Access.h"
#include "platform/ui/AccessEvents.h"
#include "platform/ui/AccessInterfaces.h"
#include "platform/ui/Fitting.h"
#include "platform/ui/Graphics.h"

#include <QAccessible>
#include <QEvent>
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
    const bool changed = text != m_text;
    m_text = text;
    QLabel::setText(CrToLf(m_ampersandsOnce ? ReplaceAllB(text, QStringLiteral("&&"), QStringLiteral("&")) : text));
    fit();
    // A text named for what it shows (a status line) reads its text as its
    // name (see the platform's interfaces): the name changed.
    if (!accessibleName().isEmpty() && accessEventsHeard()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        sendAccessEvent(&event);
    }
    if (changed)
        emit textChanged(m_text);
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

bool StaticText::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
        // A font set on the label itself is the font asked for.
        // (A change that keeps the size the label chose, as one passed on
        // from its parent, keeps the size asked for.)
        if (!m_fitting) {
            const int asked = m_asked.pixelSize();
            const bool sizeKept = font().pixelSize() == m_shownSize;
            m_asked = font();
            if (sizeKept && asked > 0)
                m_asked.setPixelSize(asked);
            fit();
        }
        break;
    case QEvent::Resize:
    case QEvent::ContentsRectChange:
        fit();
        break;
    case QEvent::Show:
        fitNow();
        break;
    default:
        break;
    }
    return QLabel::event(event);
}

void StaticText::applyFont()
{
    m_asked = ProgramFont(m_textSize);
    m_asked.setBold(m_bold);
    fit();
}

void StaticText::fit()
{
    // A hidden label takes the font asked for and is fitted when shown:
    // while a window is being made its labels get their place, text, size
    // and wrapping one at a time, and only the state they are shown in is
    // worth a size search (each size tried makes a font of its own).
    if (isVisible())
        fitNow();
    else
        showIn(m_asked);
}

void StaticText::fitNow()
{
    QFont f = m_asked;
    const QString shown = QLabel::text();
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    if (!shown.isEmpty() && room.isValid() && f.pixelSize() > 0) {
        const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0)
            | (buddy() ? Qt::TextShowMnemonic : 0);
        FitAsked asked{shown, f, room.size(), flags};
        if (m_fitFound == 0 || !(asked == m_fitAsked)) {
            m_fitFound = FittingTextSize(f, f.pixelSize(), shown, room.size(), flags);
            m_fitAsked = std::move(asked);
        }
        f.setPixelSize(m_fitFound);
    }
    showIn(f);
}

void StaticText::showIn(const QFont &f)
{
    m_shownSize = f.pixelSize();
    if (f == font())
        return;
    m_fitting = true;
    setFont(f);
    m_fitting = false;
}

} // namespace plat
