// The Archives menu: each item one operation of the archive window, the
// long ones with the window's toolbar off while they run.

#include "app/App.h"

#include "platform/ui/Listbox.h"
#include "windows/ArchiveWindow.h"

#include <functional>

namespace {

// The accessor is asked afresh for every step: an operation may close the
// window, and the next step then works on a new one.
ArchiveWindow *archive() { return ArchiveWindow::instance(); }

// Toolbar off, the operation, toolbar back as the list now allows.
void bracketed(const std::function<void()> &operation)
{
    archive()->buttonSet(false);
    operation();
    archive()->buttonSet(true);
}

} // namespace

bool App::_archM_Action(int index)
{
    switch (index) {
    case 0:
        archive()->archLB->setHeading(0, QStringLiteral("Symbol - Company Name & Available Records"));
        archive()->Show();
        break;
    case 1:
        bracketed([] { archive()->MakeXMLFile(); });
        break;
    case 2:
        bracketed([] { archive()->LoadXMLFile(); });
        break;
    case 3:
        bracketed([] { archive()->CreateMirror(); });
        break;
    case 4:
        // Always the rebuild from the dump, whatever the last store was.
        bracketed([] {
            archive()->StoreIN = 0;
            archive()->StoreArchive();
        });
        break;
    case 5:
        archive()->ExpandCollapse();
        break;
    case 6:
        archive()->SelectAll();
        break;
    case 7:
        archive()->SelectIDV();
        break;
    case 8:
        bracketed([] { archive()->RemoveCheck(); });
        break;
    case 9:
        bracketed([] { archive()->RestoreCheck(); });
        break;
    case 10:
        bracketed([] { archive()->RemoveRestoreCheck(); });
        break;
    case 13:
        archive()->Close();
        break;
    default: // 11 and 12 are separators
        break;
    }
    return true;
}
