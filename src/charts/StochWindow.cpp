#include "charts/StochWindow.h"

#include "app/Pictures.h"
#include "charts/stockCanvasClass.h"
#include "platform/text/Text.h"
#include "platform/ui/Access.h"
#include "platform/ui/Fitting.h"
#include "platform/ui/Graphics.h"
#include "store/globalStuff.h"

#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

#include <algorithm>

namespace {

struct Legend {
    int left, top, width, height;
    const char *text;
    const char *colour;
};

// The legend's texts end as written: four blanks after the first, a
// carriage return after the second. The labels were laid out for narrower
// letters: each reaches to kLegendRight, two pixels short of the buttons'
// column, so the first two keep to their two lines and the rest to one.
constexpr int kLegendRight = 216;
const Legend kLegends[] = {
    {16, 169, 177, 26, "%K Fast = %K formula presented above using 14 periods    ", "#0700C1"},
    {16, 198, 175, 29, "%D Fast (%K Slow) =  3-day SMA of %K Fast\r", "#FF0000"},
    {16, 226, 185, 17, "%D Slow = 3-day SMA of %K Slow", "#0DB106"},
    {16, 246, 177, 17, "%K Full = 3-day SMA of %K Fast", "#00D3E9"},
    {16, 266, 177, 17, "%D Full = 3-day SMA of %K Full", "#747474"},
};

struct Choice {
    int top, width;
    const char *caption;
};

const Choice kChoices[] = {
    {169, 177, "Fast Stochastic %K(14) %D(3)"},
    {193, 177, "Slow Stochastic %K(14) %D(3)"},
    {217, 184, "Full Schotastic %K(14,3) %D(3)"},
};

} // namespace

StochWindow::StochWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("StochWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setModal(false);
    setFixedSize(kWidth, kHeight);
    setAccessibleName(QStringLiteral("Stochastic Chart"));
    _CreateControls0();
    // Placed over the chart before it is shown, so the window system gets
    // the sheet with its place. Left to the dialog's own showing, the place
    // comes after the window is made, and a window manager may leave Qt
    // holding 0,0 for the second sheet over a chart while it shows over the
    // chart, which is where a screen reader then looks for it.
    adjustPosition(parentWidget());
    show();
}

StochWindow::~StochWindow() = default;

void StochWindow::_CreateControls0()
{
    const QFont font11 = plat::ProgramFont(11);
    stochastic = plat::nameControl(new stockCanvasClass(this), QStringLiteral("stochastic"),
                                   QStringLiteral("Stochastic chart"));
    stochastic->setFocusPolicy(Qt::NoFocus);
    stochastic->stochHistory = true;
    stochastic->setGeometry(16, 7, 390, 163);
    // The canvas opens before the buttons select the starting view.
    stochastic->openOnce();

    m_group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto *b = plat::nameControl(new QRadioButton(QString::fromUtf8(kChoices[i].caption), this),
                                    QStringLiteral("cbStoch"), QString());
        b->setFont(font11);
        b->setGeometry(218, kChoices[i].top, kChoices[i].width, 19);
        m_group->addButton(b, i);
        cbStoch[size_t(i)] = b;
    }
    fitChoices();
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            cbStoch_Action(id);
    });
    for (int i = 0; i < 5; ++i) {
        if (i == 4) {
            stochBevel =
                plat::nameControl(new QToolButton(this), QStringLiteral("stochBevel"), QStringLiteral("Close"));
            stochBevel->setGeometry(218, 246, 177, 31);
            stochBevel->setIcon(QPixmap::fromImage(Pictures::orNull(Pictures::esclarge())));
            stochBevel->setIconSize(QSize(60, 24));
            connect(stochBevel, &QToolButton::clicked, this, [this] { stochBevel_Action(); });
        }
        auto *l = plat::nameControl(new QLabel(this), QStringLiteral("stochLegend"), QString());
        l->setFont(font11);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A line break at the very end closes the last line: the label
        // shows no empty line after it.
        QString text = plat::CrToLf(QString::fromUtf8(kLegends[i].text));
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        l->setText(text);
        l->setGeometry(kLegends[i].left, kLegends[i].top,
                       std::max(kLegends[i].width, kLegendRight - kLegends[i].left), kLegends[i].height);
        stochLegend[size_t(i)] = l;
    }
    for (int i = 0; i < 3; ++i)
        cbStoch_Open(i);
    for (int i = 0; i < 5; ++i)
        stochLegend_Open(i);
    // The window takes every key first, so the radio buttons' own arrow
    // handling never runs.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

// The three captions share one size: the largest, up to their own, at
// which each fits beside its button's indicator.
void StochWindow::fitChoices()
{
    int size = cbStoch[0]->font().pixelSize();
    for (QRadioButton *b : cbStoch) {
        QStyleOptionButton option;
        option.initFrom(b);
        option.text = b->text();
        const QRect room = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, b);
        size = std::min(size, plat::FittingTextSize(b->font(), size, b->text(), room.size(), Qt::TextSingleLine));
    }
    for (QRadioButton *b : cbStoch)
        b->setFont(plat::ProgramFont(size));
}

void StochWindow::cbStoch_Open(int index)
{
    if (index == globalStuff::setStoch)
        cbStoch[size_t(index)]->setChecked(true);
}

void StochWindow::stochLegend_Open(int index)
{
    stochLegend[size_t(index)]->setStyleSheet(QStringLiteral("color: %1").arg(QString::fromUtf8(kLegends[index].colour)));
}

void StochWindow::cbStoch_Action(int index)
{
    stochastic->stochCB[0] = stochastic->stochCB[1] = stochastic->stochCB[2] = false;
    stochastic->stochCB[size_t(index)] = true;
    // The first choice is the one made at opening: the first paint must
    // still read the file.
    if (!opened)
        stochastic->stochHistory = false;
    stochastic->update();
    opened = false;
}

void StochWindow::stochBevel_Action()
{
    close();
}

int StochWindow::selectedView() const
{
    return m_group->checkedId();
}

void StochWindow::selectView(int index)
{
    cbStoch[size_t(index)]->setChecked(true);
}

bool StochWindow::Event_KeyDown(int key)
{
    const int selected = selectedView();
    switch (key) {
    case Qt::Key_Escape:
        close();
        break;
    case Qt::Key_Up:
        if (selected >= 0)
            selectView((selected + 2) % 3);
        stochastic->update();
        break;
    case Qt::Key_Down:
        if (selected >= 0)
            selectView((selected + 1) % 3);
        stochastic->update();
        break;
    default:
        break;
    }
    return false;
}

void StochWindow::Event_Deactivate()
{
    stochastic->stochHistory = false;
}

bool StochWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Up || key == Qt::Key_Down) {
            Event_KeyDown(key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void StochWindow::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape || key == Qt::Key_Up || key == Qt::Key_Down) {
        Event_KeyDown(key);
        return;
    }
    QDialog::keyPressEvent(event);
}

void StochWindow::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        Event_Deactivate();
}
