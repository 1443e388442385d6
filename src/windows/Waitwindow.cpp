#include "windows/Waitwindow.h"

#include "mainwindow/SupportRoutines.h"
#include "mainwindow/mainWindow.h"
#include "platform/ui/Access.h"
#include "platform/ui/KeyChar.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Screens.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <algorithm>

namespace {

constexpr int kToolbarHeight = 61;
constexpr int kDesignWidth = 431;
constexpr int kSt1Left = 76, kSt1Width = 291;
// The least room st1 leaves at either side of the window.
constexpr int kSt1Side = 12;
// Desktops draw window titles bold at about 11 points (15 px), with room
// at either end for the bar's own margins.
constexpr int kTitleSize = 15;
constexpr int kTitleMargin = 32;

} // namespace

Waitwindow::Waitwindow()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Waitwindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    st1 = plat::nameControl(new plat::StaticText(this), QStringLiteral("st1"), QString());
    st1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    st1->setWordWrap(true);
    QPalette pal = st1->palette();
    pal.setColor(QPalette::WindowText, QColor(249, 0, 42));
    st1->setPalette(pal);
    st1->setTextSize(13);
    st1_Open();
    TBRemove1 = new TBRemove(this);
    connect(TBRemove1, &TBRemove::Action, this, &Waitwindow::TBRemove1_Action);
    Event_Open();
}

int Waitwindow::textSizeFor(const QSize &available)
{
    return available.width() < 1200 || available.height() < 900 ? 10 : 12;
}

void Waitwindow::st1_Open()
{
    const int screen = std::clamp(globalStuff::whichscreen, 0, std::max(0, plat::ScreenCount() - 1));
    st1->setTextSize(textSizeFor(plat::ScreenAvailableRect(screen).size()));
}

void Waitwindow::Event_Open()
{
    globalStuff::waitwindowopen = true;
    globalStuff::makeHelp();
    const bool captions = globalStuff::captionSet != QStringLiteral("0");
    Toolbar::setCaption(TBRemove1->TR1, captions ? QStringLiteral("Remove") : QString());
    Toolbar::setCaption(TBRemove1->TR2, captions ? QStringLiteral("Remove && Archive") : QString());
    Toolbar::setCaption(TBRemove1->TR3, captions ? QStringLiteral("Archive Only") : QString());
    Toolbar::setCaption(TBRemove1->TR4, captions ? QStringLiteral("Close") : QString());
    m_top = 175;
    if (!TBRemove1->isHidden())
        m_width -= 80;
    mainWindow *w = mainWindow::instance();
    // Centred on the main window; the half pixel is dropped.
    m_left = w->geometry().left() + w->geometry().width() / 2 - 215;
    applyGeometry();
}

void Waitwindow::setContentWidth(int width)
{
    m_width = width;
    applyGeometry();
}

void Waitwindow::setContentHeight(int height)
{
    m_height = std::max(0, height);
    applyGeometry();
}

void Waitwindow::setLeftTop(int left, int top)
{
    m_left = left;
    m_top = top;
    applyGeometry();
}

void Waitwindow::setSt1Top(int top)
{
    m_st1Top = top;
    applyGeometry();
}

void Waitwindow::applyGeometry()
{
    const int bar = TBRemove1->isHidden() ? 0 : kToolbarHeight;
    TBRemove1->setGeometry(0, 0, m_width, bar);
    // st1 is anchored to all four edges of the 431 x 115 design, but keeps
    // its design width where the window is narrower (it is 80 pixels
    // narrower from its creation), centred in the free room at its sides:
    // the plain form's sentences then keep to one line each.
    const int anchored = std::max(0, kSt1Width + m_width - kDesignWidth);
    const int width = std::max(anchored, std::min(kSt1Width, m_width - 2 * kSt1Side));
    st1->setGeometry(width == anchored ? kSt1Left : (m_width - width) / 2, bar + m_st1Top, width,
                     std::max(0, 70 + m_height - 115));
    setFixedSize(m_width, bar + m_height);
    setGeometry(m_left, m_top, m_width, bar + m_height);
}

int Waitwindow::titleRoom(const QString &title)
{
    QFont font = plat::ProgramFont(kTitleSize);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + 2 * kTitleMargin;
}

void Waitwindow::ShowModal()
{
    hide();
    // The removal form shows its toolbar whole and its title unelided: the
    // window grows to the width they take where its own is less (the
    // toolbar with captions, the title in a desktop's bold title font).
    setContentWidth(std::max({m_width, TBRemove1->sizeHint().width(), titleRoom(windowTitle())}));
    setWindowModality(Qt::ApplicationModal);
    exec();
}

void Waitwindow::TBRemove1_Action(QAction *item)
{
    const QString name = item->objectName();
    if (name.compare(QStringLiteral("TR2"), Qt::CaseInsensitive) == 0)
        globalStuff::EditRecID += QStringLiteral("*");
    else if (name.compare(QStringLiteral("TR3"), Qt::CaseInsensitive) == 0)
        globalStuff::EditRecID += QStringLiteral("^");
    else if (name.compare(QStringLiteral("TR4"), Qt::CaseInsensitive) == 0)
        globalStuff::EditRecID.clear();
    globalStuff::waitwindowopen = false;
    close();
}

bool Waitwindow::Event_KeyDown(int key)
{
    if (!windowTitle().contains(QStringLiteral("Removing an Equity and its associated Records")))
        return false;
    if (key == 27) {
        globalStuff::EditRecID.clear();
        close();
    } else if (key == 3 || key == 13) {
        globalStuff::EditRecID += QStringLiteral("*");
        close();
    }
    return false;
}

void Waitwindow::keyPressEvent(QKeyEvent *event)
{
    // Every key goes to the window's own handler: the dialog's default
    // Esc and Return handling would close the plain form.
    const QChar key = plat::KeyChar(event->key(), event->text());
    if (!key.isNull())
        Event_KeyDown(key.unicode());
    event->accept();
}

void Waitwindow::Event_Close()
{
    globalStuff::waitwindowopen = false;
}

void Waitwindow::closeEvent(QCloseEvent *event)
{
    Event_Close();
    forgetInstance();
    QDialog::closeEvent(event);
}
