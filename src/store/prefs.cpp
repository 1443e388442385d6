#include "store/prefs.h"

#include "store/MyDB.h"
#include "store/globalStuff.h"

#include <QRegularExpression>

namespace globalStuff {

namespace {

const QString kSelectChoices = QStringLiteral("select * from choices");

// What a first run stores, and what a token that is missing or not a digit
// falls back to, position by position.
const QString kDefaultHolidays = QStringLiteral("1 0 0 0 0 0 1");
const QString kDefaultPosition = QStringLiteral("0 0");
constexpr int kDefaultSizeStep = 5;
constexpr int kDefaultTimeout = 0;
constexpr int kDefaultCaptions = 1;
constexpr int kDefaultDayHist = 5;
constexpr int kDefaultAutoTime = 2;
constexpr int kDefaultFlags = 1;
constexpr int kDefaultSaveLoad = 0;
constexpr int kDefaultSync = 0;
constexpr int kDefaultTags = 0;
constexpr int kDefaultGraphLow = 0;
constexpr int kDefaultStoch = 0;
constexpr int kDefaultClose = 1;

int lastToken(const QString &text, int fallback)
{
    return PrefToken(text, int(text.size()), fallback);
}

// Top and left in pixels, one or more spaces between.
bool isPosition(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^-?\\d+ +-?\\d+$"));
    return form.match(text).hasMatch();
}

void readHolidayTokens(const QString &stored)
{
    holidays = stored;
    switch (stored.trimmed().size()) {
    case 13:
        setTagsOn = PrefToken(stored, 7, kDefaultTags);
        setgraphlow = PrefToken(stored, 9, kDefaultGraphLow);
        setStoch = PrefToken(stored, 11, kDefaultStoch);
        closeforreal = lastToken(stored, kDefaultClose) == 1;
        break;
    case 11: // the older form without the stochastic token
        setTagsOn = PrefToken(stored, 7, kDefaultTags);
        setgraphlow = PrefToken(stored, 9, kDefaultGraphLow);
        setStoch = 0;
        closeforreal = lastToken(stored, kDefaultClose) == 1;
        break;
    default:
        setTagsOn = 1;
        setgraphlow = 0;
        setStoch = 0;
        closeforreal = false;
        break;
    }
    if (PrefToken(stored, 5, kDefaultSync) >= 1)
        setsynchtable = true;
}

// Start-up raises an automatic-fetch period of 0 to 1; the close's second
// reading keeps what is stored.
void readSizeTokens(const QString &size, const QString &position, bool raiseZeroAutotime = true)
{
    windowsizeposition = QString::number(PrefToken(size, 1, kDefaultSizeStep)) + QLatin1Char(' ')
        + (isPosition(position) ? position : kDefaultPosition);
    svInt = QString::number(PrefToken(size, 3, kDefaultTimeout));
    captionSet = QString::number(PrefToken(size, 5, kDefaultCaptions));
    dayhist = PrefToken(size, 7, kDefaultDayHist);
    autotime = PrefToken(size, 9, kDefaultAutoTime);
    if (autotime == 0 && raiseZeroAutotime)
        autotime = 1;
    FlagsOn = PrefToken(size, 11, kDefaultFlags) == 1;
    saveload = QString::number(lastToken(size, kDefaultSaveLoad));
}

// What the writer stores for a new record.
void setDefaults()
{
    windowsizeposition = QString::number(kDefaultSizeStep) + QLatin1Char(' ') + kDefaultPosition;
    holidays = kDefaultHolidays;
    setsynchtable = false;
    svInt = QStringLiteral("0");
    captionSet = QStringLiteral("1");
    saveload = QStringLiteral("0");
    dayhist = kDefaultDayHist;
    FlagsOn = true;
    autotime = kDefaultAutoTime;
}

} // namespace

int PrefToken(const QString &text, int position, int fallback)
{
    if (position < 1 || position > text.size())
        return fallback;
    const QChar c = text.at(position - 1);
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - u'0' : fallback;
}

void ReadPrefs()
{
    auto cursor = mDb->SqlSelect(kSelectChoices);
    newbase = cursor->RecordCount() == 0;
    if (newbase) {
        cursor.reset();
        setDefaults();
        SavePrefs();
        // The first run reads its new record as every later run will, so it
        // holds exactly the settings stored: above all the close box quits
        // from the first start on, as the stored record says.
        cursor = mDb->SqlSelect(kSelectChoices);
    }
    cursor->FirstRecord();
    readHolidayTokens(cursor->field(QStringLiteral("HolidayDB")));
    readSizeTokens(cursor->field(QStringLiteral("SizeDB")), cursor->field(QStringLiteral("PositionDB")));
}

bool RereadPrefs()
{
    auto cursor = mDb->SqlSelect(kSelectChoices);
    if (!cursor->FirstRecord())
        return false;
    holidays = cursor->field(QStringLiteral("HolidayDB"));
    readSizeTokens(cursor->field(QStringLiteral("SizeDB")), cursor->field(QStringLiteral("PositionDB")),
                   false);
    return true;
}

void SavePrefs()
{
    auto cursor = mDb->SqlSelect(kSelectChoices);
    const QString flags = FlagsOn ? QStringLiteral("1") : QStringLiteral("0");

    // windowsizeposition is "step top left": the step goes into SizeDB, the
    // rest (with whatever spaces separate top and left) into PositionDB.
    const qsizetype space = windowsizeposition.indexOf(QLatin1Char(' '), 2);
    const QString top = space < 0 ? windowsizeposition.mid(2) : windowsizeposition.mid(2, space - 2);
    const QString left = space < 0 ? QString() : windowsizeposition.mid(space + 1);
    // Stored whole, however long: PositionDB keeps its texts uncut.
    const QString position = top + QLatin1Char(' ') + left;

    const QString sp = QStringLiteral(" ");
    const QString size = windowsizeposition.left(1) + sp + svInt + sp + captionSet + sp
        + QString::number(dayhist) + sp + QString::number(autotime) + sp + flags + sp + saveload;

    if (cursor->RecordCount() > 0) {
        cursor->FirstRecord();
        cursor->setField(QStringLiteral("PositionDB"), position);
        cursor->setField(QStringLiteral("HolidayDB"), holidays);
        cursor->setField(QStringLiteral("SizeDB"), size);
        cursor->UpdateRecord();
        mDb->Flush();
    } else {
        Choices *prefs = mDb->mPrf;
        prefs->SetBlank();
        prefs->dbposition->setString(position);
        prefs->dbholiday->setString(holidays);
        prefs->dbsize->setString(size);
        prefs->AddRecord();
        prefs->Flush();
    }
}

QString ReplacePrefToken(const QString &tokens, int position, int digit)
{
    return tokens.left(position - 1).leftJustified(position - 1, QLatin1Char(' ')) + QString::number(digit)
        + tokens.mid(position);
}

} // namespace globalStuff
