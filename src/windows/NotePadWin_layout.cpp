// The NotePad fitted to its screen: a small screen (available width under
// 1200 or height under 900) gets smaller text, shorter buttons and a
// smaller window.

#include "windows/NotePadWin.h"

#include "app/Pictures.h"
#include "controls/NoteBookContainer.h"
#include "menus/MenuBand.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Screens.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TextArea.h"

#include <algorithm>

namespace {

// A screen index no longer there (a display removed) measures screen 0.
int measuredScreen(int index)
{
    return index >= 0 && index < plat::ScreenCount() ? index : 0;
}

} // namespace

void NotePadWin::RePaintNotes()
{
    if (plat::ScreenCount() == 0)
        return;
    const int screen = measuredScreen(NotePfocus);
    const QRect avail = plat::ScreenAvailableRect(screen);
    // One short side is enough: 1440 by 877 available counts as small.
    const bool small = avail.width() < 1200 || avail.height() < 900;
    // The title's font tells the journal page from an equity's, so the page must be set up before
    // this runs, as activateNote does.
    const bool jazz = titlecontent->TextFont().compare(QStringLiteral("Jazz LET"), Qt::CaseInsensitive) == 0;
    m_sizeoftext = small ? 11 : 12;
    nbEditField->setTextSize(m_sizeoftext);
    titlecontent->setTextSize(jazz ? (small ? 13 : 16) : m_sizeoftext);
    const int buttonHeight = small ? 36 : 40;
    if (small) {
        m_band->setContentMinimumSize(428, 300);
        m_band->resizeContent(428, 325);
    } else {
        m_band->setContentMinimumSize(kWidth, 400);
        // A larger screen keeps a window the user enlarged and only raises what is too small: 500
        // by 380 becomes 500 by 400. The small branch asks for one fixed size at each call.
        m_band->resizeContent(std::max(width(), kWidth), std::max(contentSize().height(), 400));
    }
    for (Placed &p : m_placed)
        if (qobject_cast<QToolButton *>(p.control))
            p.rect.setHeight(buttonHeight);
    for (plat::BevelButton *b : nbbv)
        b->setTextSize(m_sizeoftext);
    // Button 1 is left out because its picture shows whether the note is saved.
    setButtonPicture(0, Pictures::nbdateall());
    setButtonPicture(2, Pictures::nbremoveall());
    setButtonPicture(3, Pictures::escall());

    NoteBookHeader &h = strip();
    h.hdrLabelSize = m_sizeoftext;
    // stepTab sets this mark to spare the labels one refit; it is used up here, so the next call
    // refits them.
    if (tabClicked)
        tabClicked = false;
    else if (!h.tabList.isEmpty())
        h.setLabelSize(m_sizeoftext);

    const QRect full = plat::ScreenRect(screen);
    if (full.width() < width())
        m_band->resizeContent(kWidth, contentSize().height());
    // Keeps 100 pixels spare: on a screen 900 high, a content height of 850 exceeds 800 and
    // returns to 433.
    if (full.height() - 100 < contentSize().height())
        m_band->resizeContent(width(), small ? 325 : kHeight);
    // Comes last, since it needs the new button heights and the final window size.
    placeControls();
    update();
}
