/*
 * Gives storage and starting values to the variables that the rest of the program shares, and
 * empties them again at the end. Tables of fixed size get their full size here, so code such as
 * LoadHolidays can assign by index without resizing, while the growable lists start with no
 * elements. The databases, the equity-list cursor and the hooks start unset and are filled in
 * while the program runs. ReleaseState lets go of them in a set order, cursor first, and leaves
 * the fixed arrays with no elements, so an index into them is no longer valid afterwards.
 */
#include "store/globalStuff.h"

#include "store/MyDB.h"
#include "store/archivecopy.h"

namespace globalStuff {

namespace {
// The elements are null QStrings, which compare equal to the empty text, and indexes 0 to count -
// 1 can be assigned at once.
QStringList emptyTexts(int count) { return QStringList(count); }
// Rows come first, then columns: emptyTexts(3, 30) makes hist three lists of thirty texts, so its
// last element is hist[2][29].
std::vector<QStringList> emptyTexts(int rows, int columns)
{
    return std::vector<QStringList>(size_t(rows), QStringList(columns));
}
} // namespace

// Databases and cursors
std::unique_ptr<MyDB> mDb;
std::unique_ptr<MyADB> aDb;
QString InDbName;
bool leaveAdbOpen = false;
bool archiveDumpLags = false;
// Defined after the databases, so that at a normal exit it is also destroyed before them, even if
// ReleaseState has not run.
std::unique_ptr<plat::db::Cursor> rsLB;

// Preferences and settings
QString holidays;
QString svInt;
QString saveload;
QString captionSet;
QString windowsizeposition;
bool FlagsOn = false;
int dayhist = 0;
int autotime = 0;
int settimeperiod = 0;
int retrvdays = 0;
bool setsynchtable = false;
int setTagsOn = 0;
int setgraphlow = 0;
int setStoch = 0;
bool closeforreal = false;
bool newbase = true;

// Fetch state and flags
bool done = false;
bool KillFetch = false;
bool gthist = false;
bool qwkOn = false;
bool InfoOn = false;
bool setupFetch = false;
bool localstream = false;
bool autofetch = false;
bool onSleep = false;
std::vector<std::optional<plat::Date>> storetime(2);
bool streamerr = false;
bool stopexchange = true;
bool checkGlobe = false;
bool yahoo = true;
bool testvar = false;
bool netconnected = false;
std::vector<bool> marketupdate(6, false);
std::vector<int> countRecords;
std::vector<int> howmany;
QStringList starTrack;
int whereis = 0;
bool resVal = false;

// The entry being fetched
QPointer<CFReadStream> stream;
QString eqsymbol;
QString eqGlobe;
QString archlbname;
int archlbrow = 0;
QString archnote;
QString controldate;
double targetvalue = 0.0;
std::vector<QStringList> hist = emptyTexts(3, 30);
bool histMarked = false;

// Quick quote and editor
QStringList quickVars = emptyTexts(6);
QString cv1value;
// Element 3 is the sector letter, which saveIndustry sets.
QStringList CheckEquity = emptyTexts(4);

// Windows, screens and the year
int focuswindow = 0;
bool notewinopen = false;
bool tablewinopen = false;
bool waitwindowopen = false;
bool stopActivate = false;
QString properdatatext;
int whichscreen = 0;
bool outofbounds = false;
std::vector<int> whichsize(2, 0);
int pixelheight = 0;
int mSetyear = 0;

// Chart-window registry
std::vector<int> graphWdow;
QStringList graphHandle;
QStringList graphCap;
std::vector<int> activeindex;
std::vector<int> screenfocus(3, 0);
QString dynGraphID;
QString LastMenu;
int Removemenu = 0;
bool isthistrue = false;
QStringList graphinfo = emptyTexts(5);
QStringList statinfo = emptyTexts(5);
QString stochSymbol;
QString stochFolder;
int stochMkt = 0;
int stochRows = 0;

// Drawn icons
std::vector<QImage> mapleleaf(2);
std::vector<QImage> starsstripes(2);
std::vector<QImage> ausflag(2);
std::vector<QImage> britflag(2);
std::vector<QImage> infoicon(2);
QImage graphicon;
QImage noteicon;
QImage pageicon;
std::vector<QImage> buttonpic(19);

// Reference tables
std::vector<QStringList> marketCode = emptyTexts(2, 8);
// The first index is the holiday slot, the second is 25 * market group + (year - 2004), with 0 for
// no holiday. New York is group 1, so its 2010 column is 25 + 6 = 31, and holidaySched[1][31] is
// Good Friday of that year as a day of the year.
std::vector<std::vector<int>> holidaySched(11, std::vector<int>(100, 0));
std::vector<QStringList> monthDays = emptyTexts(12, 2);
QStringList daylightTime = emptyTexts(3);
int timeDifferences = 0;
QStringList curSymbol = emptyTexts(3);
OrderedDict IndustryDict;

// Archive, removal and bulk operations
QString EditRecID;
bool bulkRemove = false;
bool blkrunning = false;
int recordbulk = 0;
bool alphabetical = false;
std::vector<int> SearchArray;
int SearchArrayTab = -1;
bool WaitStop = false;
bool realClose = false;
QString DateString;

// Calling an empty std::function throws, which is why GetBase and OpenJournal test a hook before
// they use it.
std::function<void(plat::db::Cursor &)> LoadBaseHook;
std::function<void()> SetPrefsHook;
std::function<void(const QString &, const QString &, const QString &, const QString &)>
    DoDynNotesNBHook;

// Plain numbers and flags keep their last values; what is emptied here are the objects, texts,
// arrays and hooks.
void ReleaseState()
{
    // Cursors before the databases they read from.
    rsLB.reset();
    mDb.reset();
    aDb.reset();
    // A QPointer does not own its target: this only forgets the stream and does not delete it.
    stream.clear();

    // The loops take addresses so that the globals themselves are cleared, not copies of them.
    for (QString *text : {&InDbName, &holidays, &svInt, &saveload, &captionSet,
                          &windowsizeposition, &eqsymbol, &eqGlobe, &archlbname, &archnote,
                          &controldate, &cv1value, &properdatatext, &dynGraphID, &LastMenu,
                          &stochSymbol, &stochFolder, &EditRecID, &DateString})
        text->clear();

    for (QStringList *list : {&starTrack, &quickVars, &CheckEquity, &graphHandle, &graphCap,
                              &graphinfo, &statinfo, &daylightTime, &curSymbol})
        list->clear();
    for (std::vector<int> *list : {&countRecords, &howmany, &whichsize, &graphWdow,
                                   &activeindex, &screenfocus, &SearchArray})
        list->clear();
    for (std::vector<QImage> *list : {&mapleleaf, &starsstripes, &ausflag, &britflag,
                                      &infoicon, &buttonpic})
        list->clear();
    for (std::vector<QStringList> *table : {&hist, &marketCode, &monthDays})
        table->clear();
    storetime.clear();
    marketupdate.clear();
    holidaySched.clear();
    // Assigning a null image drops this variable's share of the pixel data, which is freed once no
    // other QImage uses it.
    graphicon = QImage();
    noteicon = QImage();
    pageicon = QImage();
    IndustryDict.Clear();

    // Setting a hook to nullptr also destroys the callable it held, along with anything that
    // callable captured.
    LoadBaseHook = nullptr;
    SetPrefsHook = nullptr;
    DoDynNotesNBHook = nullptr;
    ArchiveListHook = nullptr;
}

} // namespace globalStuff
