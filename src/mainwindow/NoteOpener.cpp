// The note opener and the stored note's reader.

#include "mainwindow/WindowOpeners.h"

#include "app/App.h"
#include "controls/NoteBookContainer.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ShowInFront.h"
#include "store/MyDB.h"
#include "store/globalStuff.h"
#include "windows/NotePadWin.h"

namespace {

// An open tab at most per equity, and a hundred at most in all.
constexpr int kTabLimit = 100;

} // namespace

namespace globalStuff {

// Titles that are numbers, or end in one (a year, a price), come from
// cells that hold no equity: they open nothing.
bool IsNumericTitle(const QString &title)
{
    return plat::IsNumeric(title, plat::Grouping::None)
        || plat::IsNumeric(plat::Right(title, 4), plat::Grouping::None);
}

// The label of a title's tab: the symbol, its first word.
QString TabLabelOf(const QString &title, const QString &content)
{
    const int p = plat::InStrB(title, QStringLiteral(" "));
    return plat::Trim(p > 0 ? plat::Left(content, p - 1) : content);
}

int CountryCode(const QString &market)
{
    const double v = plat::Val(market);
    if (v < 2)
        return 1;
    if (v < 6)
        return 2;
    return plat::ToInt32(v);
}

void DoDynNotesNB(const QString &title, const QString &equityID, const QString &market,
                  const QString &noteText)
{
    if (IsNumericTitle(title) || plat::Trim(title).isEmpty())
        return;
    NoteBookContainer *nb = NotePadWin::instance()->nb;
    NoteBookHeader *strip = nb->NBHeader();
    if (strip->lastIndex() >= kTabLimit - 1) {
        plat::MsgBox(QStringLiteral("Brackwell") + App::cr + QStringLiteral("Note Limit") + App::cr + App::cr
                     + QStringLiteral("Please remove some of the notes.  There are presently 100 opened "
                                      "notes...this would have been be the 101st."));
        return;
    }
    QString label = title, content;
    if (title.compare(QStringLiteral("Journal"), Qt::CaseInsensitive) != 0) {
        content = plat::Trim(QString(title).remove(QLatin1Char('*')));
        label = TabLabelOf(title, content);
    }
    strip->hdrMkt = market;
    strip->hdrEditfield = noteText;
    strip->hdrCountry = CountryCode(market);
    nb->addHdrTab({label, equityID, content, QStringLiteral("Helvetica"), false, false, false, QString(),
                   QColor(QRgb(0xFFF72A)), QColor(QRgb(0x000000))});
    // Opened from another window (a chart's button, the update list), it
    // comes up in front of it, active.
    if (notewinopen)
        plat::ShowInFront(NotePadWin::instance());
}

QString GetDynNote(const QString &equityID)
{
    if (!mDb)
        return {};
    auto cursor = mDb->SqlSelect(QStringLiteral("select NoteDB from Equity where equityIDDB = ?"), {equityID});
    if (!cursor->FirstRecord())
        return {};
    return plat::Trim(cursor->field(QStringLiteral("NoteDB")));
}

} // namespace globalStuff
