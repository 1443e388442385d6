// The manual entry window: its controls, its opening, its panel, its keys
// and its buttons.

#include "windows/Editwindow.h"

#include "app/Pictures.h"
#include "mainwindow/SupportRoutines.h"
#include "mainwindow/cvInfo.h"
#include "platform/ui/Access.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/KeyChar.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"
#include "windows/calendar.h"

#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>

namespace {

constexpr int kWidth = 499;
constexpr int kHeight = 237;
constexpr int kPanelCorner = 12;
const QColor kPanelColor(0xFF, 0xFF, 0xEE);

const QString kHelp = QStringLiteral(
    "Use the mouse to select a day by clicking on the circle of the particular date.  Click on the "
    "'Triangles' or \"CMD+Left/Right' arrow keys for Previous/Next Month. Use the 'CMD+Up/Down' arrows "
    "for Previous/Next year. Right click mouse to display particular month. Cmd+T = Today.");

plat::StaticText *label(QWidget *parent, const QString &name, const QRect &place, const QString &text, int size,
                        bool bold, Qt::Alignment alignment)
{
    auto *t = new plat::StaticText(parent);
    t->setObjectName(name);
    t->setGeometry(place);
    t->setTextFont(QStringLiteral("Helvetica"));
    t->setTextSize(size);
    t->setBold(bold);
    t->setAlignment(alignment | Qt::AlignVCenter);
    t->setText(text);
    return t;
}

} // namespace

// The index goes with each key to hedit_KeyDown, which lets a decimal point into field 0 alone.
// Seven characters is the longest entry, such as 1234.56.
Editwindow::hedit::hedit(int index, Editwindow *owner)
    : QLineEdit(owner), m_owner(owner), m_index(index)
{
    setMaxLength(7);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFont(plat::ProgramFont(12));
    setFocusPolicy(Qt::StrongFocus);
    // The key filter decides what a field may hold: no pasting or dropping
    // around it.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setDragEnabled(false);
}

Editwindow::editBV::editBV(int index, QWidget *parent)
    : QToolButton(parent), m_index(index)
{
    // A click on a button leaves the keyboard focus in the entry field, so typing can go on there.
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(false);
}

// Builds the controls first and runs the opening handlers last, since Event_Open reaches into the
// fields, labels, buttons and calendar and would meet null pointers any earlier.
Editwindow::Editwindow()
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Editwindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(kWidth, kHeight);
    setSizeGripEnabled(false);

    hedits[0] = plat::nameControl(new hedit(0, this), QStringLiteral("hedit0"), QStringLiteral("Share price"));
    hedits[0]->setGeometry(270, 76, 80, 20);
    hedits[0]->setText(QStringLiteral("0.00"));
    hedits[1] = plat::nameControl(new hedit(1, this), QStringLiteral("hedit1"), QStringLiteral("Volume in hundreds"));
    hedits[1]->setGeometry(405, 75, 80, 20);
    hedits[1]->setText(QStringLiteral("0"));
    const auto centred = Qt::AlignHCenter;
    stET[0] = label(this, QStringLiteral("stET"), {233, 42, 259, 16}, {}, 12, true, centred);
    stE[1] = label(this, QStringLiteral("stE"), {361, 78, 43, 17}, QStringLiteral("Vol/100"), 12, false,
                   Qt::AlignLeft);
    stET[1] = label(this, QStringLiteral("stET"), {233, 117, 252, 16}, {}, 12, true, centred);
    stE[0] = label(this, QStringLiteral("stE"), {233, 75, 36, 23},
                   QStringLiteral("Share") + QChar(13) + QStringLiteral("Price"), 12, false, Qt::AlignLeft);
    stE[0]->setWordWrap(true);
    plat::linkLabel(stE[0], hedits[0]);
    plat::linkLabel(stE[1], hedits[1]);
    editBVs[0] = plat::nameControl(new editBV(0, this), QStringLiteral("editBV0"), QStringLiteral("Cancel"));
    editBVs[0]->setGeometry(416, 151, 69, 29);
    const QImage esc = Pictures::orNull(Pictures::escall());
    editBVs[0]->setIcon(QIcon(QPixmap::fromImage(esc)));
    editBVs[0]->setIconSize(esc.size());
    stET[2] = label(this, QStringLiteral("stET"), {233, 14, 259, 16}, {}, 12, true, centred);
    QFont heading = stET[2]->font();
    heading.setUnderline(true);
    stET[2]->setFont(heading);
    cal = plat::nameControl(new calendar(this), QStringLiteral("cal"), QStringLiteral("Calendar"));
    cal->setGeometry(14, 16, 165, 150);
    cal->colorBackground = QColor(235, 233, 93);
    // The calendar's own Event_Open still runs with these two colours and displaySelected, but
    // SetCalendarPrefs replaces all three before the window shows. A lasting change to them
    // belongs there.
    cal->colorSelectedDate = QColor(0x88, 0x5D, 0x02);
    cal->colorToday = QColor(0x05, 0xA3, 0x49);
    cal->displaySelected = true;
    cal->Paint = [this](plat::Graphics &g) { cal_Paint(g); };
    editBVs[1] = plat::nameControl(new editBV(1, this), QStringLiteral("editBV1"), QString());
    editBVs[1]->setGeometry(296, 151, 108, 29);
    editBVs[1]->setText(QStringLiteral("Save Entry"));
    QFont save = plat::ProgramFont(12);
    save.setBold(true);
    editBVs[1]->setFont(save);
    // The help keeps the box of the design. The program's font is wider than
    // the one that box was made for: at 11 pixels the text needs four lines
    // (52 pixels) where the box holds 33, so it is set at 9, the size at
    // which all of it fits in three.
    stET[3] = label(this, QStringLiteral("stET"), {17, 199, 468, 33}, kHelp, 9, false, centred);
    stET[3]->setWordWrap(true);
    cvInfoEdit = plat::nameControl(new cvInfo(this), QStringLiteral("cvInfoEdit"), QStringLiteral("Market"));
    cvInfoEdit->setGeometry(473, 27, 12, 12);
    cvInfoEdit->setFocusPolicy(Qt::NoFocus);

    for (editBV *b : editBVs)
        connect(b, &QToolButton::clicked, this, [this, b] { editBV_Action(b->index()); });

    // The controls' openings, then the window's.
    cal->Event_Open();
    // Called once per field; either call ends with the price field selected and focused.
    hedit_Open();
    hedit_Open();
    editBV_Open(0);
    editBV_Open(1);
    Event_Open();
}

void Editwindow::ShowModal()
{
    setWindowModality(Qt::ApplicationModal);
    // Because WA_DeleteOnClose is set, exec() deletes the window before it returns, so no member
    // may be used after this line.
    exec();
}

void Editwindow::Event_Open()
{
    const plat::Date today = plat::Clock::now();
    const int size = globalStuff::IsCompactScreen(globalStuff::whichscreen) ? 11 : 12;
    // Two passes cover both fields, both field labels, and the equity's title and chosen day in
    // stET 0 and 1. The heading and the help keep the sizes the constructor gave them.
    for (int i = 0; i < 2; ++i) {
        hedits[i]->setFont(plat::ProgramFont(size));
        stE[i]->setTextSize(size);
        stET[i]->setTextSize(size);
    }
    // Changing a copy of the button's current font keeps the bold set in the constructor.
    QFont save = editBVs[1]->font();
    save.setPixelSize(size);
    editBVs[1]->setFont(save);
    makePanel();
    SetCalendarPrefs();
    // Today counts as chosen from the start, so Save Entry passes the check in saveStep without a
    // click on the calendar.
    cal->selectedDay = today;
    stET[1]->setText(calendar::LongDate(today));
}

// The light-yellow panel with rounded corners; outside it the window is
// transparent, and where nothing composites the window the mask cuts the
// corners off.
void Editwindow::makePanel()
{
    cgimageEdit = QImage(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels; without this fill the corners outside the rounded
    // shape could show garbage.
    cgimageEdit.fill(Qt::transparent);
    {
        QPainter p(&cgimageEdit);
        plat::Graphics g(p, kWidth, kHeight);
        g.setForeColor(kPanelColor);
        g.FillRoundRect(0, 0, kWidth, kHeight, kPanelCorner, kPanelCorner);
    }
    QPainterPath shape;
    // addRoundedRect takes radii, so the corner of 12 is halved to 6 here.
    shape.addRoundedRect(QRectF(0, 0, kWidth, kHeight), kPanelCorner / 2.0, kPanelCorner / 2.0);
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

void Editwindow::SetCalendarPrefs()
{
    cal->daySelect = true;
    cal->changeTime = true;
    cal->useMetal = true;
    cal->standAlone = false;
    cal->displaySelected = false;
    cal->colorSelectedDate = QColor(255, 0, 0);
    cal->colorToday = QColor(0, 0, 255);
}

void Editwindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Event_Paint(p);
}

void Editwindow::Event_Paint(QPainter &p)
{
    if (cgimageEdit.isNull())
        return;
    // Source mode writes the transparent pixels over whatever was there; under SourceOver a fully
    // transparent fill would change nothing. The panel is then blended onto the cleared area.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(rect(), Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(0, 0, cgimageEdit);
}

// The month to show: globalMonth of globalYear, or today's while it is 0.
void Editwindow::cal_Paint(plat::Graphics &g)
{
    // The clock is read at each paint, so with globalMonth at 0 the calendar follows the date.
    // Otherwise day 1 merely completes the date: globalYear 2010 and globalMonth 3 give 1 March
    // 2010.
    plat::Date d = plat::Clock::now();
    if (cal->globalMonth != 0)
        d = plat::Date(cal->globalYear, cal->globalMonth, 1);
    cal->drawBufferedImage(g, d, false);
}

// Naming waits for the Show event because the constructor leaves both labels empty. Trimming drops
// the joining space when either is still empty, and the event goes on to QDialog in every case.
bool Editwindow::event(QEvent *event)
{
    // The window has no title: a screen reader names it by the heading and
    // the equity's title its opener set.
    if (event->type() == QEvent::Show)
        setAccessibleName(QStringLiteral("%1 %2").arg(stET[2]->text(), stET[0]->text()).trimmed());
    return QDialog::event(event);
}

void Editwindow::hedit_Open()
{
    // With the whole text selected, the first digit typed replaces the initial 0.00 instead of
    // being added to it.
    hedits[0]->setSelection(0, int(hedits[0]->text().size()));
    hedits[0]->setFocus();
}

void Editwindow::editBV_Open(int index)
{
    const bool tags = globalStuff::setTagsOn == 1;
    if (index == 1)
        editBVs[1]->setToolTip(
            tags ? QStringLiteral("Saves the values entered above to the database on the selected date (<CR>)")
                 : QString());
    else
        editBVs[0]->setToolTip(tags ? QStringLiteral("Cancels and Closes the Editwindow. (<esc>)") : QString());
}

void Editwindow::editBV_Action(int index)
{
    if (index == 0)
        close();
    else
        saveStep();
}

// Save Entry, Return and Enter: a day must be chosen.
void Editwindow::saveStep()
{
    // SaveEntry dereferences calDate without a check of its own, so a missing day has to stop
    // here, before the copy below.
    if (!cal->selectedDay) {
        plat::MsgBox(plat::MessageText(QStringLiteral("Missing Information"),
                                       {QStringLiteral("Please select a date on the Calendar..."),
                                        QStringLiteral("...by clicking on the particular day.")}));
        return;
    }
    calDate = cal->selectedDay;
    SaveEntry();
}

// Every key reaches the window's own handler, so the dialog's own Esc and
// default-button handling never act.
void Editwindow::keyPressEvent(QKeyEvent *event)
{
    // Keys typed in a field arrive here when the field leaves them unhandled: hedit_KeyDown lets
    // codes below 32 through, and QLineEdit passes Return and Esc on to its parent. A key that
    // gives a null character is accepted without further effect.
    const QChar key = plat::KeyChar(event->key(), event->text());
    if (!key.isNull())
        Event_KeyDown(key);
    event->accept();
}

// Esc closes without saving. Return and Enter share saveStep, which can leave the window open
// after a message. keyPressEvent accepts the event whatever comes back, so the result makes no
// difference there.
bool Editwindow::Event_KeyDown(QChar key)
{
    switch (key.unicode()) {
    case 27:
        close();
        return true;
    case 13:
    case 3:
        saveStep();
        return false;
    default:
        return false;
    }
}

void Editwindow::closeEvent(QCloseEvent *event)
{
    // The instance is forgotten as part of closing, so the next opening builds a new window
    // instead of reaching this one, which WA_DeleteOnClose destroys.
    forgetInstance();
    QDialog::closeEvent(event);
}
