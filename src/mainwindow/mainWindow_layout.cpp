// The equity tab's two layouts: compact for a screen under 1200 x 900
// available pixels, expanded otherwise. Only left edges, widths and text
// sizes change; the anchored controls follow the window by themselves.

#include "mainwindow/mainWindow.h"

#include "mainwindow/SupportRoutines.h"
#include "mainwindow/cvInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// Keep: a value the layout leaves alone.
constexpr int K = -1;

struct Spot {
    int left, width;
};

// A control already in the size is left alone: setting a font sends every
// control inside it a font change (a combo box lays out its whole list
// again), even when their own fonts stay as they were.
void setPixelSize(QWidget *w, int pixels)
{
    if (w->font().pixelSize() == pixels)
        return;
    QFont f = w->font();
    f.setPixelSize(pixels);
    w->setFont(f);
}

// The room a label's text keeps before the control it names.
constexpr int kLabelGap = 3;

// A label's place may reach up to or over the left edge of the control it
// names: its text keeps clear of that edge (the label draws nothing else).
void keepTextClearOf(QWidget *label, const QWidget *named)
{
    const int over = label->geometry().right() + 1 - named->x();
    label->setContentsMargins(0, 0, over > -kLabelGap ? over + kLabelGap : 0, 0);
}

} // namespace

void mainWindow::setLeftAndWidth(QWidget *control, int left, int width)
{
    for (Placement &p : m_placements)
        if (p.control == control) {
            if (left != K)
                p.rect.moveLeft(left);
            if (width != K)
                p.rect.setWidth(width);
        }
}

int mainWindow::layoutTextSize()
{
    return onSmallScreen() ? 11 : 12;
}

void mainWindow::ShrinkExpand()
{
    const bool compact = onSmallScreen();
    const int s = layoutTextSize();
    const std::pair<QWidget *, Spot> spots[] = {
        {editGB, compact ? Spot{K, 487} : Spot{K, 542}},
        {ed[0], compact ? Spot{109, 55} : Spot{113, 66}},
        {editCB[0], compact ? Spot{172, 225} : Spot{189, 250}},
        {editCB[1], compact ? Spot{405, 105} : Spot{449, 115}},
        {cvInfoMain, compact ? Spot{127, K} : Spot{136, K}},
        {ed[1], compact ? Spot{151, 179} : Spot{162, 211}},
        {edittext[6], compact ? Spot{338, K} : Spot{380, K}},
        {edittext[2], compact ? Spot{406, 50} : Spot{450, 55}},
        {ed[2], compact ? Spot{455, 56} : Spot{507, 57}},
        {ed[3], compact ? Spot{95, 48} : Spot{100, 57}},
        {edittext[4], compact ? Spot{153, K} : Spot{167, K}},
        {ed[4], compact ? Spot{190, 48} : Spot{207, 57}},
        {targCB, compact ? Spot{240, K} : Spot{265, K}},
        {edittext[5], compact ? Spot{266, K} : Spot{293, K}},
        {editCB[2], compact ? Spot{311, 200} : Spot{342, 222}},
        {quickGB, compact ? Spot{525, 170} : Spot{585, 190}},
        {cv1, compact ? Spot{525, 170} : Spot{585, 190}},
        {fetchPW0, compact ? Spot{617, K} : Spot{689, K}},
        {fetchEsc0, compact ? Spot{626, K} : Spot{706, K}},
        {fetchPW1, compact ? Spot{617, K} : Spot{689, K}},
        {fetchEsc1, compact ? Spot{626, K} : Spot{706, K}},
    };
    for (const auto &[control, spot] : spots)
        setLeftAndWidth(control, spot.left, spot.width);
    applyLocks();

    const std::pair<QWidget *, QWidget *> named[] = {{edittext[0], ed[0]}, {edittext[1], cvInfoMain},
                                                     {edittext[2], ed[2]},  {edittext[3], ed[3]},
                                                     {edittext[4], ed[4]},  {edittext[5], editCB[2]}};
    for (const auto &[label, control] : named)
        keepTextClearOf(label, control);

    setPixelSize(equityTP, s);
    for (int i = 0; i <= 5; ++i) {
        if (i < 3)
            setPixelSize(editCB[size_t(i)], s);
        if (i < 5)
            setPixelSize(ed[size_t(i)], s);
        edittext[size_t(i)]->setTextSize(s);
    }
    setPixelSize(quickGB, s - 2);
    setPixelSize(editGB, s - 2);
    fetchEsc0->setTextSize(s - 1);
    fetchEsc1->setTextSize(s - 1);
    exchngText->setTextSize(s - 2);
    dt->setTextSize(s - 1);
    dt1->setTextSize(s - 1);
    edittext[6]->setTextSize(s - 2);
    equityLB->setTextSize(s);
    fetchLB->setTextSize(s);
}
