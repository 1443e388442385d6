#include "windows/SplashWindow.h"

#include "app/App.h"
#include "app/HelpRunner.h"
#include "app/Pictures.h"
#include "platform/system/Browser.h"
#include "platform/ui/Access.h"
#include "platform/ui/KeyChar.h"

#include <QBitmap>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace {

QFont sized(int pixels, bool bold = false, bool italic = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QLabel *logo(QWidget *parent, const QRect &place, const QImage *picture)
{
    auto *c = new QLabel(parent);
    c->setGeometry(place);
    c->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (picture)
        c->setPixmap(QPixmap::fromImage(*picture));
    return c;
}

} // namespace

SplashLabel::SplashLabel(int index, QWidget *parent)
    : plat::StaticText(parent)
    , m_index(index)
{
    plat::nameControl(this, QStringLiteral("stA%1").arg(index), QString());
}

void SplashLabel::enterEvent(QEnterEvent *event)
{
    plat::StaticText::enterEvent(event);
    emit MouseEnter(m_index);
}

void SplashLabel::leaveEvent(QEvent *event)
{
    plat::StaticText::leaveEvent(event);
    emit MouseExit(m_index);
}

void SplashLabel::mousePressEvent(QMouseEvent *event)
{
    // Taken here, so a click on a label never reaches the window (which
    // would close).
    event->accept();
    emit MouseDown(m_index);
}

void SplashWindow::closeIfOpen()
{
    if (exists())
        instance()->close();
}

SplashWindow::SplashWindow()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    // The window's artwork paints the program's name.
    plat::nameControl(this, QStringLiteral("SplashWindow"), QStringLiteral("Brackwell"));
    setWindowTitle(QStringLiteral("Splash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(542, 293);
    setFocusPolicy(Qt::StrongFocus);
    CreateControls();
    Event_Open();
}

void SplashWindow::CreateControls()
{
    GroupBox1 = new QGroupBox(QStringLiteral("with thanks..."), this);
    GroupBox1->setGeometry(60, 197, 464, 87);
    GroupBox1->setFont(sized(12, false, true));

    // Logo canvases; those in the group are placed in the group's frame.
    const QPoint g = GroupBox1->pos();
    abtC[4] = logo(GroupBox1, QRect(QPoint(220, 216) - g, QSize(70, 68)), Pictures::mbs());
    abtC[0] = logo(GroupBox1, QRect(QPoint(74, 224) - g, QSize(81, 54)), Pictures::valentina_logo());
    // The framework's credit: this program shows none.
    abtC[2] = logo(GroupBox1, QRect(QPoint(302, 250) - g, QSize(210, 31)), nullptr);
    abtC[1] = logo(GroupBox1, QRect(QPoint(329, 218) - g, QSize(165, 31)), Pictures::helplogic());
    abtC[3] = logo(this, QRect(436, 109, 68, 68), Pictures::graphB());

    for (int i = 0; i < 5; ++i) {
        stA[i] = new SplashLabel(i, i == 0 ? static_cast<QWidget *>(GroupBox1) : this);
        connect(stA[i], &SplashLabel::MouseEnter, this, &SplashWindow::stA_MouseEnter);
        connect(stA[i], &SplashLabel::MouseExit, this, &SplashWindow::stA_MouseExit);
        connect(stA[i], &SplashLabel::MouseDown, this, &SplashWindow::stA_MouseDown);
    }
    stA[0]->setGeometry(QRect(QPoint(123, 224) - g, QSize(85, 33)));
    stA[0]->setText(QStringLiteral("Powered by     SQLite"));
    stA[0]->setFont(sized(12, true, true));
    stA[0]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    stA[0]->setWordWrap(true);
    stA[0]->setTextColor(QColor(0x00, 0x3A, 0x8C));

    const QString email = App::MakerEmail();
    stA[1]->setGeometry(274, 180, 130, 18);
    stA[1]->setText(App::MakerWeb() + QStringLiteral(" "));
    stA[1]->setFont(sized(10));
    stA[1]->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    stA[2]->setGeometry(417, 180, 105, 18);
    stA[2]->setText(QStringLiteral("Contact: ") + email.section(QLatin1Char('@'), 0, 0)
                    + QStringLiteral("@....."));
    stA[2]->setFont(sized(10));
    stA[2]->setAlignment(Qt::AlignRight | Qt::AlignTop);

    stA[3]->setGeometry(418, 74, 76, 17);
    stA[3]->setText(QStringLiteral("version 4.3"));
    stA[3]->setFont(sized(10));
    stA[3]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    stA[4]->setGeometry(254, 92, 175, 87);
    stA[4]->setText(QStringLiteral(
        "Brackwell retrieves & stores equity information from two finance services for the "
        "TSX, NYSE, AMEX, Nasdaq, ASX and LSE exchanges. "
        "Charts are displayed in both graph and table formats."));
    // The label shows the two sentences at the largest size up to this one
    // at which they fit its place.
    stA[4]->setFont(sized(11));
    stA[4]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    stA[4]->setWordWrap(true);

    // Coloured through their palettes, not style sheets: a style sheet puts
    // a label under a style of its own, slower to polish and to paint.
    for (int i = 1; i < 5; ++i)
        stA[i]->setTextColor(Qt::black);

    // The group and the logos are controls: a click on them is not a click
    // on the background.
    GroupBox1->installEventFilter(this);
    for (QLabel *c : abtC)
        c->installEventFilter(this);
}

bool SplashWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        return true;
    return QWidget::eventFilter(watched, event);
}

void SplashWindow::Event_Open()
{
    // The artwork with the mask as its alpha: white in the mask is cut away.
    const QImage *art = Pictures::splashpageMasked();
    if (!art)
        return;
    cgimage = *art;
    setMask(QBitmap::fromImage(cgimage.createAlphaMask()));
}

void SplashWindow::paintEvent(QPaintEvent *)
{
    if (cgimage.isNull())
        return;
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRect(0, 0, width(), height() + 10), Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(0, 0, cgimage);
}

bool SplashWindow::Event_KeyDown(int key)
{
    if (key == 3 || key == 13)
        HelpRunner::OpenHelpMachO(QString(), QString());
    close();
    return false;
}

void SplashWindow::keyPressEvent(QKeyEvent *event)
{
    Event_KeyDown(plat::KeyChar(event->key(), event->text()).unicode());
}

void SplashWindow::mousePressEvent(QMouseEvent *)
{
    // Only clicks outside the labels get here.
    close();
}

void SplashWindow::stA_MouseEnter(int index)
{
    if (index == 1 || index == 2)
        stA[index]->setCursor(Qt::PointingHandCursor);
}

void SplashWindow::stA_MouseExit(int index)
{
    if (index >= 1 && index <= 4 && QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(Qt::ArrowCursor);
}

bool SplashWindow::stA_MouseDown(int index)
{
    if (index == 1)
        plat::OpenURL(QUrl::fromUserInput(App::MakerWeb()));
    else if (index == 2)
        plat::OpenURL(QUrl(QStringLiteral("mailto:") + App::MakerEmail()));
    return false;
}

void SplashWindow::closeEvent(QCloseEvent *event)
{
    forgetInstance();
    QWidget::closeEvent(event);
}
