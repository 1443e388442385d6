#include "menus/MenuBand.h"

#include "menus/MenuBar1.h"

#include <QMenuBar>
#include <QRect>
#include <QWidget>

#include <algorithm>

MenuBand::MenuBand(QWidget *window) : m_window(window)
{
    m_bar = new QMenuBar(window);
    m_bar->setObjectName(QStringLiteral("MenuBar1"));
    MenuBar1::instance().installIn(m_bar);
    // One row whatever the window's width: the bar closes its menus up and
    // takes a smaller size rather than hide any (see installIn); its height
    // stays the one measured here.
    m_barHeight = m_bar->sizeHint().height();
    m_content = new QWidget(window);
    m_content->setObjectName(QStringLiteral("content"));
    fit();
}

// From the window's size, which a resize sets at once, even while the window
// is hidden and its resize event still pending.
QSize MenuBand::contentSize() const
{
    return QSize(m_window->width(), std::max(0, m_window->height() - m_barHeight));
}

void MenuBand::resizeContent(int width, int height)
{
    m_window->resize(width, height + m_barHeight);
    fit();
}

void MenuBand::setContentMinimumSize(int width, int height)
{
    m_window->setMinimumSize(width, height + m_barHeight);
}

void MenuBand::setContentMaximumSize(int width, int height)
{
    m_window->setMaximumSize(width, height + m_barHeight);
}

void MenuBand::setContentMinimumHeight(int height) { m_window->setMinimumHeight(height + m_barHeight); }

void MenuBand::fit()
{
    const QSize area = contentSize();
    m_bar->setGeometry(0, 0, area.width(), m_barHeight);
    m_content->setGeometry(QRect(QPoint(0, m_barHeight), area));
}
