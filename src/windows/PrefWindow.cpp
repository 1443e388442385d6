// The preferences window's build: its attributes and its pool of 35
// controls in creation order (which is also the keyboard order within each
// parent). Positions are window coordinates, mapped into each parent.

#include "windows/PrefWindow.h"

#include "controls/NoteBookContainer.h"
#include "controls/NoteBookHeader.h"
#include "platform/ui/Access.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/StaticText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

// Places a control given in window coordinates inside its parent.
void place(QWidget *control, const QRect &windowRect)
{
    QWidget *parent = control->parentWidget();
    const QPoint at = parent->isWindow() ? windowRect.topLeft()
                                         : parent->mapFrom(parent->window(), windowRect.topLeft());
    control->setGeometry(QRect(at, windowRect.size()));
}

template <typename T>
T *named(T *control, const QString &name, const QRect &windowRect, const QString &spokenName = QString())
{
    plat::nameControl(control, name, spokenName);
    place(control, windowRect);
    return control;
}

QString element(const char *name, int index)
{
    return QLatin1String(name) + QString::number(index);
}

// The hidden field that holds the keyboard focus between pages: Qt gives
// no focus to a hidden widget, so it stays shown and draws nothing.
class ParkingField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void paintEvent(QPaintEvent *) override {}
};

plat::Canvas *canvas(QWidget *parent, const QString &name, const QRect &rect)
{
    auto *c = named(new plat::Canvas(parent), name, rect);
    // Each canvas is erased to the window's white before it paints.
    c->setAutoFillBackground(true);
    QPalette pal = c->palette();
    pal.setColor(QPalette::Window, Qt::white);
    c->setPalette(pal);
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

plat::StaticText *staticText(QWidget *parent, const QString &name, const QRect &rect, int size,
                             Qt::Alignment align, const QColor &color, const QString &text)
{
    auto *t = named(new plat::StaticText(parent), name, rect);
    t->setTextSize(size);
    t->setTextColor(color);
    t->setAlignment(align | Qt::AlignTop);
    t->setWordWrap(true);
    t->setText(text);
    return t;
}

QPushButton *button(QWidget *parent, const QString &name, const QRect &rect, int size, const QString &caption)
{
    auto *b = named(new QPushButton(caption, parent), name, rect);
    b->setFont(plat::ProgramFont(size));
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

const QString kServiceName = QStringLiteral("Globe & Mail");

} // namespace

PrefWindow::PrefWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint)
{
    Layout();
    CreateControls();
    Event_Open();
    // The page parks the keys in its hidden field; at the opening they go
    // to the page tabs, which a person sees and a reader says (the tab of
    // the page shown), and which pass the window's keys on as that field.
    nbPref->NBHeader()->setFocus(Qt::OtherFocusReason);
}

void PrefWindow::Layout()
{
    setObjectName(QStringLiteral("PrefWindow"));
    setWindowTitle(QStringLiteral("Brackwell Preferences"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(555, 575);
    setFont(plat::ProgramFont(12));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void PrefWindow::CreateControls()
{
    // The window's own controls (created first, before the notebook they
    // lie over) and the notebook's frame, then the pages' pool.
    prefMvMenu[2] = named(new QComboBox(this), element("prefMvMenu", 2), {87, 370, 80, 20});
    prefMvMenu[2]->setFont(plat::ProgramFont(12));
    prefMvMenu[2]->addItems({QStringLiteral("Fast"), QStringLiteral("Slow"), QStringLiteral("Full")});
    prefMvMenu[2]->hide();
    prefMVStoch = canvas(this, QStringLiteral("prefMVStoch"), {175, 365, 166, 20});
    prefMVStoch->hide();
    createSectorControls();

    nbPref = named(new NoteBookContainer(this), QStringLiteral("nbPref"), {24, 23, 511, 524},
                   QStringLiteral("Preference pages"));
    nbPref->setFocusPolicy(Qt::NoFocus);
    prefMvED = named(new ParkingField(nbPref), QStringLiteral("prefMvED"), {70, 515, 9, 11},
                     QStringLiteral("Preferences"));
    prefMvED->setReadOnly(true);
    prefMvED->setFrame(false);
    prefMvED->setFocusPolicy(Qt::StrongFocus);
    // It draws nothing: to a reader it is not there.
    plat::leaveOutOfAccess(prefMvED);
    GroupBox1 = named(new QGroupBox(nbPref), QStringLiteral("GroupBox1"), {70, 130, 312, 306});
    GroupBox1->setFocusPolicy(Qt::NoFocus);

    createGroupControls();
    createFrameControls();

    // The controls over the notebook's page area stand above it.
    for (QWidget *w : std::initializer_list<QWidget *>{prefMvMenu[2], prefMVStoch, prefMVList, PrefMVEDList,
                                                       PrefMVPBList[0], PrefMVPBList[1], PrefMVPBList[2],
                                                       PrefMVPBList[3], prefMVTList})
        w->raise();
    bindEvents();
}

void PrefWindow::createSectorControls()
{
    prefMVList = named(new plat::Listbox(this), QStringLiteral("prefMVList"), {87, 150, 266, 184},
                       QStringLiteral("Industry Sectors"));
    prefMVList->setTextSize(12);
    prefMVList->setColumnCount(3);
    prefMVList->setHasHeading(true);
    prefMVList->setMultipleSelection(false);
    prefMVList->setDefaultRowHeight(0);
    prefMVList->hide();
    PrefMVEDList = named(new QLineEdit(this), QStringLiteral("PrefMVEDList"), {87, 346, 266, 20},
                         QStringLiteral("Sector name"));
    PrefMVEDList->setFont(plat::ProgramFont(12));
    PrefMVEDList->setMaxLength(45);
    // Creation order: Add and Remove now, Edit and Reset after the title.
    sectorButton(0);
    sectorButton(2);
}

void PrefWindow::sectorButton(int index)
{
    static const char *captions[4] = {"Add", "Edit", "Remove", "Reset"};
    static const QRect places[4] = {{91, 402, 49, 22}, {152, 402, 55, 22}, {219, 402, 68, 22}, {298, 402, 55, 22}};
    PrefMVPBList[size_t(index)] =
        button(this, element("PrefMVPBList", index), places[index], 12, QLatin1String(captions[index]));
    PrefMVPBList[size_t(index)]->setFocusPolicy(Qt::NoFocus);
}

void PrefWindow::createGroupControls()
{
    QWidget *g = GroupBox1;
    const QColor black(Qt::black);
    auto check = [&](const QString &name, const QRect &rect) {
        auto *box = named(new QCheckBox(g), name, rect);
        box->setFont(plat::ProgramFont(12));
        return box;
    };
    auto menu = [&](int index, const QRect &rect) {
        prefMvMenu[size_t(index)] = named(new QComboBox(g), element("prefMvMenu", index), rect);
        prefMvMenu[size_t(index)]->setFont(plat::ProgramFont(12));
    };
    auto separator = [&](int index, const QRect &rect) {
        auto *line = named(new QFrame(g), element("prefMvSP", index), rect);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        prefMvSP[size_t(index)] = line;
    };
    prefMvText[0] = staticText(g, element("prefMvText", 0), {87, 280, 266, 60}, 12, Qt::AlignHCenter, black,
                               QStringLiteral("Identifcation flags appear on the Main window, the Graph windows, "
                                              "the Update Equities Utility window, the NotePad window, the Table "
                                              "window and the Archive window."));
    prefMvText[0]->setTextFont(QStringLiteral("Helvetica"));
    prefMVCanvas = canvas(g, QStringLiteral("prefMVCanvas"), {102, 220, 244, 17});
    prefMvCB[0] = check(element("prefMvCB", 0), {88, 249, 17, 20});
    prefMvCBText[0] = canvas(g, element("prefMvCBText", 0), {117, 249, 229, 23});
    prefMvCBText[1] = canvas(g, element("prefMvCBText", 1), {117, 175, 229, 23});
    prefMvCB[1] = check(element("prefMvCB", 1), {88, 175, 17, 20});
    prefMvText[1] = staticText(g, element("prefMvText", 1), {102, 150, 244, 12}, 12, Qt::AlignLeft, black, {});
    separator(0, {82, 206, 264, 4});
    separator(1, {82, 342, 264, 4});
    prefMvText[2] = staticText(g, element("prefMvText", 2), {107, 365, 244, 12}, 12, Qt::AlignLeft, black, {});
    prefMvCBText[2] = canvas(g, element("prefMvCBText", 2), {180, 389, 168, 33});
    menu(1, {90, 249, 256, 20});
    prefMVHelp = check(QStringLiteral("prefMVHelp"), {87, 175, 21, 20});
    prefMVHelp->hide();
    prefMvCBText[3] = canvas(g, element("prefMvCBText", 3), {113, 140, 255, 61});
    prefMvCBText[3]->hide();
    prefMVpb[2] = button(g, element("prefMVpb", 2), {85, 377, 51, 21}, 11, QStringLiteral("Clean"));
    prefMVpb[2]->hide();
    prefMVpb[2]->setEnabled(false);
    prefMVRH = canvas(g, QStringLiteral("prefMVRH"), {300, 220, 53, 16});
    prefMVRH->hide();
    menu(0, {88, 392, 80, 20});
    prefMvMenu[0]->addItems({QStringLiteral("15 secs"), QStringLiteral("30 secs"), QStringLiteral("45 secs")});
    prefMvCBText[4] = canvas(g, element("prefMvCBText", 4), {143, 367, 229, 56});
    prefMvCBText[4]->hide();
    // On the help page the group's heading lies over the top of the help
    // tags' caption canvas, which draws its caption lower down and would
    // otherwise erase the heading.
    prefMvText[1]->raise();
    for (plat::StaticText *t : prefMvText)
        t->setTextFont(QStringLiteral("Helvetica"));
}

void PrefWindow::createFrameControls()
{
    QWidget *nb = nbPref;
    prefST[0] = staticText(nb, element("prefST", 0), {92, 448, 279, 45}, 11, Qt::AlignHCenter, QColor(255, 0, 0),
                           QStringLiteral("Pressing the <spacebar> and an Undelined letter will highlight that "
                                          "particular tab, toggle that particular checkbox or cycle through a "
                                          "listbox list."));
    prefST[1] = staticText(nb, element("prefST", 1), {75, 81, 312, 37}, 12, Qt::AlignHCenter, QColor(48, 129, 189),
                           QStringLiteral("See 'Session Settings' of the appropriate menu to override these saved "
                                          "Preference values during normal usage."));
    prefST[1]->setTextFont(QStringLiteral("Helvetica"));
    prefMVpb[0] = button(nb, element("prefMVpb", 0), {138, 505, 80, 21}, 11, QStringLiteral("Cancel"));
    prefMVpb[1] = button(nb, element("prefMVpb", 1), {231, 505, 131, 21}, 11, QStringLiteral("Save Preferences"));
    prefNBTitle = canvas(nb, QStringLiteral("prefNBTitle"), {60, 53, 292, 31});
    // The note's place begins three pixels above the title's foot: it lies
    // above the title, whose erased background would cut its first line.
    prefST[1]->raise();
    sectorButton(1);
    sectorButton(3);
    PrefMVPBList[3]->hide();
    prefMVTList = staticText(this, QStringLiteral("prefMVTList"), {87, 370, 265, 24}, 9, Qt::AlignHCenter,
                             Qt::black,
                             QStringLiteral("Add a Sector, Edit or Remove the highlighted sector or Reset to the ")
                                 + kServiceName + QStringLiteral(" defaults. Drag row to reorder list."));
    prefMVTList->setShowsDoubledAmpersandsOnce(false);
    prefMVTList->setTextFormat(Qt::PlainText);
    prefMVTList->hide();
}
