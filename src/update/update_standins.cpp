// Stand-ins for routines of later parts of the program that the history
// routines call. Each does only what its callers here rely on.

#include "update/History.h"

#include "mainwindow/SupportRoutines.h"
#include "platform/system/Timer.h"
#include "platform/system/Wait.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "quotes/CFReadStream.h"
#include "store/globalStuff.h"

namespace globalStuff {

// Stand-in: the main-window support routines' bounded page wait (internet timer, buttons, full time-out box) replaces it.
void CallWait()
{
    const int seconds = (plat::ToInt32(plat::Val(svInt)) + 1) * 15;
    const bool ended = plat::WaitUntil([] { return done || KillFetch; }, plat::Timer::scaled(seconds * 1000));
    if (KillFetch) {
        EscapeFetch();
    } else if (!ended) {
        CFReadStream::releaseCurrent();
        EscapeFetch();
        plat::MsgBox(plat::MessageText(
            QStringLiteral("Internet Information"),
            {QStringLiteral("The server you are attempting to reach seems to be unavailable or is busy.  "
                            "The 'Timeout Setting' of %1 seconds has been reached and the connection terminated.")
                 .arg(seconds)}));
    }
}

} // namespace globalStuff
