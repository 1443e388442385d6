// Stand-ins for the window openers' routines that the tab strip calls.

#include "controls/controls_standins.h"

#include "platform/text/Text.h"
#include "store/MyDB.h"
#include "store/globalStuff.h"

namespace globalStuff {

QString GetDynNote(const QString &equityID) // the window openers' GetDynNote replaces this
{
    if (!mDb)
        return {};
    auto cursor = mDb->SqlSelect(QStringLiteral("select NoteDB from equity where equityIDDB = ?"), {equityID});
    if (cursor->RecordCount() == 0)
        return {};
    cursor->FirstRecord();
    return plat::Trim(cursor->field(QStringLiteral("NoteDB")));
}

} // namespace globalStuff
