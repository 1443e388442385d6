// The bounded wait of a single page request (a quick quote, a lookup, the
// second history service): until the page's handler sets done, a cancel, or
// the internet time-out.

#include "mainwindow/SupportRoutines.h"

#include "mainwindow/HTTPSocket.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Wait.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "quotes/CFReadStream.h"
#include "store/globalStuff.h"

#include <QCoreApplication>
#include <QGroupBox>

namespace globalStuff {

namespace {

int timeoutSeconds()
{
    return (plat::ToInt32(plat::Val(svInt)) + 1) * 15;
}

// A cancelled or timed-out request is released, so its page can no longer
// arrive into a window that has gone back to idle.
void abandonRequest()
{
    CFReadStream::releaseCurrent();
    EscapeFetch();
}

// The quick-quote panel shows an index or a currency: its values are
// cleared by the fetch timer a second after the quote.
bool showsIndexOrCurrency(const mainWindow *w)
{
    const QString caption = plat::Trim(w->quickGB->title());
    QStringList captions{QStringLiteral("DJIA"), QStringLiteral("S&&P/TSX"), QStringLiteral("Amex"),
                         QStringLiteral("Nasdaq"), QStringLiteral("S&&P/ASX"), QStringLiteral("FTSE")};
    const QString local = curSymbol.value(0);
    captions << QStringLiteral("GBP ") + curSymbol.value(1) + QStringLiteral(" =")
             << QStringLiteral("AUD ") + local + QStringLiteral(" =") << QStringLiteral("CAD ") + local + QStringLiteral(" =")
             << QStringLiteral("USD ") + local + QStringLiteral(" =");
    return captions.contains(caption, Qt::CaseInsensitive);
}

constexpr int kPassMs = 20;

} // namespace

void ShowTimeoutBox()
{
    plat::MsgBox(plat::MessageText(
        QStringLiteral("Internet Information"),
        {QStringLiteral("The server you are attempting to reach seems to be unavailable or is busy.  The "
                        "'Timeout Setting' of ")
             + QString::number(timeoutSeconds())
             + QStringLiteral(" seconds has been reached and the connection terminated."),
         QStringLiteral("This setting can be increased from the Main Menu....... 'Session Settings-Internet "
                        "Timeout Setting' to a maximum of 45 seconds."),
         QStringLiteral("This preference can be permanently set to 15, 30 or 45 seconds in Brackwell-Preferences")}));
}

void CallWait()
{
    mainWindow *w = mainWindow::instance();
    w->timeOver = false;
    w->internetTimer->setMode(plat::Timer::ModeSingle);
    w->internetTimer->setPeriod(timeoutSeconds() * 1000);
    if (!done)
        w->ChangeButtons(false);
    qint64 countedMs = 0;
    while (!done) {
        QCoreApplication::processEvents();
        // A pause that ends as soon as the page's handler sets done.
        plat::WaitUntil([w] { return done || KillFetch || w->timeOver; }, plat::Timer::scaled(kPassMs));
        // The page came and its handler has ended the wait: however long
        // the handler took (a box of its own stays open while the user
        // reads it), a page that has arrived is no time-out.
        if (done)
            break;
        countedMs += kPassMs;
        if (KillFetch)
            abandonRequest();
        if (qint64(timeoutSeconds()) * 1000 < countedMs || w->timeOver) {
            w->histSocket->Disconnect();
            abandonRequest();
            ShowTimeoutBox();
        }
    }
    w->internetTimer->setMode(plat::Timer::ModeOff);
    if (showsIndexOrCurrency(w)) {
        w->FetchTimer->setMode(plat::Timer::ModeSingle);
        w->FetchTimer->setPeriod(1000);
    }
    realClose = false;
    plat::ProcessEventsFor(plat::Timer::scaled(2000));
    w->mbuttonSet();
}

} // namespace globalStuff
