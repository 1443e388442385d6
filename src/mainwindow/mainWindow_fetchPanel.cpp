// The fetch panel's paint: the white face, the button strip (or the wait
// text while a fetch runs), the saving notice, the logo and the frame; the
// quote detail box is in mainWindow_fetchDetail.cpp. Also the rule that
// ends timed auto-fetch when its button cannot be used, and the save bar's
// place.

#include "mainwindow/mainWindow.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "app/Reachability.h"
#include "mainwindow/FetchButtons.h"
#include "mainwindow/Icons.h"
#include "mainwindow/SupportRoutines.h"
#include "platform/text/Text.h"
#include "platform/ui/Fitting.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"

#include <QProgressBar>

namespace {

const QColor kDisabledGrey(0x90, 0x90, 0x90);

// The save bar's left edge in window coordinates, and how far left of it
// the saving notice starts.
constexpr int kBarLeft = 486;
constexpr int kSmallBarLeft = 446;
// The logo's width: it is centred on the panel at half its width less 45.
constexpr int kLogoWidth = 90;

const QStringList kHistoryWait = {
    QStringLiteral("  Please wait, the historical data is being"),
    QStringLiteral("     retrieved. This can take some time."),
    QStringLiteral("Be Patient.  The Notes, Tables, Graph and"),
    QStringLiteral("        Info icons are active while the"),
    QStringLiteral("       historical data is being fetched."),
};
const QStringList kFetchWait = {
    QStringLiteral("Please wait while the data is being retrieved."),
    QStringLiteral("     This can take some time.  Be Patient."),
    QStringLiteral("       If a fetched row is highlighted, its"),
    QStringLiteral("      information will appear to the right."),
    QStringLiteral("  The Notes, Tables, Graph and Info icons"),
    QStringLiteral("                         are active."),
};

QImage picture(int id)
{
    const size_t i = size_t(fetchbuttons::at(id).picture);
    return i < globalStuff::buttonpic.size() ? globalStuff::buttonpic[i] : QImage();
}

QPoint origin(int id)
{
    const fetchbuttons::Button &b = fetchbuttons::at(id);
    return fetchbuttons::captionLayout() ? b.withCaptions : b.iconsOnly;
}

enum class Look { Normal, Pressed, Disabled };

void drawPicture(plat::Graphics &g, int id, Look look)
{
    QImage p = picture(id);
    if (p.isNull())
        return;
    const QPoint at = origin(id);
    if (look == Look::Pressed)
        g.DrawPicture(globalStuff::makePressedIcon(p), at.x(), at.y());
    else if (look == Look::Disabled)
        g.DrawPicture(globalStuff::makeDisabledIcon(p), at.x(), at.y());
    else
        g.DrawPicture(p, at.x(), at.y());
}

// A caption drawn straight on the face, without a box.
void drawCaption(plat::Graphics &g, int id)
{
    const fetchbuttons::Button &b = fetchbuttons::at(id);
    g.DrawString(QString::fromLatin1(b.line1), b.captionX, b.base1);
    g.DrawString(QString::fromLatin1(b.line2), b.captionX, b.base2);
}

} // namespace

void mainWindow::fetchBkgrnd_Paint(plat::Graphics &g)
{
    g.setTextFont(QStringLiteral("System"));
    globalStuff::netconnected = Reachability::networkUp();
    // The first test of a paint finds the window's screen afresh.
    globalStuff::WhichWindow();
    const bool small = onSmallScreen();
    g.setTextSize(small ? 10 : 11);
    const int W = fetchLB->width();
    const int H = fetchBkgrnd->height();
    if (!savedailyfetch) {
        g.ClearRect(0, 0, W, H);
        g.setForeColor(Qt::white);
        g.FillRoundRect(0, 0, W - 1, H - 1, 12, 12);
        g.setForeColor(Qt::black);
        if (!fetchPW1->isHidden())
            paintWaitText(g, small);
        else
            paintFetchStrip(g, small);
    }
    g.setTextSize(small ? 10 : 11);
    const int row = fetchLB->ListIndex();
    if (row >= 0 && !stInfo[0][0].isEmpty()) {
        paintDetailBox(g, small);
    } else {
        if (!pbA->isHidden())
            paintSavingNotice(g, small);
        paintLogo(g, plat::ToInt32(W / 2.0 - 45));
    }
    g.setForeColor(Qt::black);
    g.DrawRoundRect(0, 0, W - 1, H - 1, 12, 12);
}

void mainWindow::paintFetchStrip(plat::Graphics &g, bool small)
{
    using namespace fetchbuttons;
    g.setBold(false);
    const bool net = globalStuff::netconnected;
    const bool autoUsable = net && !globalStuff::countRecords.empty();
    const bool historyUsable = net && SaveOn();
    const bool captions = captionLayout();
    const auto look = [this](int id) { return m_pressedFetchButton == id ? Look::Pressed : Look::Normal; };
    // A held button's caption is drawn in its box, bold, where the click
    // draws it; bold goes off again for the captions after it.
    const auto caption = [&](int id) {
        if (!captions)
            return;
        if (m_pressedFetchButton != id) {
            drawCaption(g, id);
            return;
        }
        const Button &b = at(id);
        drawButtonText(g, true, b.pressTop, QString::fromLatin1(b.line1), QString::fromLatin1(b.line2), b.pressY1,
                       b.pressY2, b.pressLeft, pressWidth(id, small));
        g.setBold(false);
    };
    const auto drawButton = [&](int id) {
        drawPicture(g, id, look(id));
        caption(id);
    };
    const int order[] = {FetchHistory, AllEquities, Canadian, American, Australian, British};
    for (int id : order) {
        if (isMarket(id) && !globalStuff::FlagsOn)
            continue;
        g.setForeColor(Qt::black);
        if (id == FetchHistory && !historyUsable) {
            drawPicture(g, id, Look::Disabled);
            g.setForeColor(kDisabledGrey);
            if (captions)
                drawCaption(g, id);
            continue;
        }
        drawButton(id);
    }
    // Auto Fetch last: its caption box is cleared and filled white.
    g.setForeColor(autoUsable ? QColor(Qt::black) : kDisabledGrey);
    const bool on = autoUsable && globalStuff::autofetch;
    drawPicture(g, AutoFetch, autoUsable ? (on ? Look::Pressed : Look::Normal) : Look::Disabled);
    const Button &a = at(AutoFetch);
    drawButtonText(g, on, a.pressTop, QString::fromLatin1(a.line1), QString::fromLatin1(a.line2), a.pressY1,
                   a.pressY2, a.pressLeft, pressWidth(AutoFetch, small));
    g.setBold(false);
    g.setForeColor(Qt::black);
    endUnusableAutofetch();
}

void mainWindow::paintWaitText(plat::Graphics &g, bool small)
{
    g.setTextSize(11);
    if (small)
        g.setTextFont(QStringLiteral("Helvetica"));
    const int x = small ? 15 : 30;
    const bool history = globalStuff::gthist;
    const QStringList &lines = history ? kHistoryWait : kFetchWait;
    int y = history ? (small ? 23 : 18) : (small ? 18 : 14);
    // One text joined by line separators: each line one text line lower.
    for (const QString &line : lines) {
        g.DrawString(line, x, y);
        y += g.TextHeight();
    }
    g.setTextFont(QStringLiteral("System"));
}

void mainWindow::paintSavingNotice(plat::Graphics &g, bool small)
{
    SaveFetchButtons(g);
    paintLogo(g, plat::ToInt32(fetchLB->width() / 2.0 - 45));
    savedailyfetch = false;
    g.setForeColor(Qt::black);
    const int barLeft = small ? kSmallBarLeft : kBarLeft;
    g.DrawString(QStringLiteral("Please wait while the data is being saved...."), barLeft - (small ? 28 : 16), 18);
}

void mainWindow::paintLogo(plat::Graphics &g, int x)
{
    // Centred on the panel (x is half its width less 45), the logo has 90
    // pixels; beside the quote detail box, at least as many.
    if (const QImage *logo = Pictures::dunmorrowarch())
        plat::DrawPictureIn(g, *logo, QRect(x, 8, kLogoWidth, fetchBkgrnd->height() - 16));
}

void mainWindow::endUnusableAutofetch()
{
    // The strip is not on show while a fetch runs or a save's first paint
    // is due: nothing of it is decided then.
    if (!fetchPW1->isHidden() || savedailyfetch || globalStuff::onSleep)
        return;
    // Usable: the network up and something left to fetch.
    if (Reachability::networkUp() && !globalStuff::countRecords.empty() && fetchLB->ListCount() > 0)
        return;
    // Only a running schedule is ended: with auto-fetch off the fetch timer
    // may carry the window's deferred close or a quick quote's tick, and the
    // status line another run's outcome.
    if (!globalStuff::autofetch)
        return;
    // A run under way took the checked equities as its work list, and its
    // end decides whether the schedule goes on: a time-out's status stays.
    if (runActive())
        return;
    globalStuff::autofetch = false;
    dt->setText(QString());
    internetTimer->setMode(plat::Timer::ModeOff);
    FetchTimer->setMode(plat::Timer::ModeOff);
}

void mainWindow::placeSaveBar()
{
    // On a compact screen the bar stands further left, beside its notice.
    for (Placement &p : m_placements)
        if (p.control == pbA)
            p.rect.moveLeft(onSmallScreen() ? kSmallBarLeft : kBarLeft);
}
