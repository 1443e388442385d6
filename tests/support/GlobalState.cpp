/*
 * Puts the variables of globalStuff back to their start values by plain assignment, group by
 * group, so that nothing set earlier in the process shows through. Tables with a fixed shape are
 * rebuilt at full size rather than just emptied, with emptyTexts supplying the ones made of texts.
 * The callbacks are dropped near the end, and the shared menus are touched only if the menu bar
 * exists.
 */
#include "support/GlobalState.h"

#include "menus/MenuBar1.h"
#include "menus/MenuDispatch.h"
#include "menus/MenuItems.h"
#include "quotes/CFReadStream.h"
#include "store/MyDB.h"
#include "store/archivecopy.h"
#include "store/globalStuff.h"

#include <QAction>

namespace {
// The list has count elements, each a null QString, for which isEmpty() is true; it is not a list
// with room reserved, so index 0 to count - 1 can be assigned at once.
QStringList emptyTexts(int count) { return QStringList(count); }
std::vector<QStringList> emptyTexts(int rows, int columns)
{
    // The rows are copies of one list and share its data until written to; a write to one row
    // detaches it and leaves the others empty.
    return std::vector<QStringList>(size_t(rows), QStringList(columns));
}
} // namespace

// decltype(x)() builds a fresh value of the variable's own type, so a line without arguments holds
// even if that type changes. Lines with arguments also fix a size, which has to match the
// variable's definition.
void ResetGlobalStuff()
{
    using namespace globalStuff;
    // Databases and cursors
    // The cursor goes before the databases it reads from.
    rsLB = decltype(rsLB)();
    mDb = decltype(mDb)();
    aDb = decltype(aDb)();
    InDbName = decltype(InDbName)();
    leaveAdbOpen = false;
    archiveDumpLags = false;

    // Preferences and settings
    holidays = decltype(holidays)();
    svInt = decltype(svInt)();
    saveload = decltype(saveload)();
    captionSet = decltype(captionSet)();
    windowsizeposition = decltype(windowsizeposition)();
    FlagsOn = false;
    dayhist = 0;
    autotime = 0;
    settimeperiod = 0;
    retrvdays = 0;
    setsynchtable = false;
    setTagsOn = 0;
    setgraphlow = 0;
    setStoch = 0;
    closeforreal = false;
    // Starts as true, unlike the flags around it; stopexchange and yahoo below do too.
    newbase = true;

    // Fetch state and flags
    done = false;
    KillFetch = false;
    gthist = false;
    qwkOn = false;
    InfoOn = false;
    setupFetch = false;
    localstream = false;
    autofetch = false;
    onSleep = false;
    storetime = decltype(storetime)(2);
    streamerr = false;
    stopexchange = true;
    checkGlobe = false;
    yahoo = true;
    testvar = false;
    netconnected = false;
    // Size first, then the fill value: six entries, all false.
    marketupdate = decltype(marketupdate)(6, false);
    countRecords = decltype(countRecords)();
    howmany = decltype(howmany)();
    starTrack = decltype(starTrack)();
    whereis = 0;
    resVal = false;

    // The entry being fetched
    stream = decltype(stream)();
    eqsymbol = decltype(eqsymbol)();
    eqGlobe = decltype(eqGlobe)();
    archlbname = decltype(archlbname)();
    archlbrow = 0;
    archnote = decltype(archnote)();
    controldate = decltype(controldate)();
    targetvalue = 0.0;
    // Three rows of 30 texts, so the last one is hist[2][29].
    hist = emptyTexts(3, 30);

    // Quick quote and editor
    quickVars = emptyTexts(6);
    cv1value = decltype(cv1value)();
    CheckEquity = emptyTexts(4);

    // Windows, screens and the year
    focuswindow = menus::front::Main;
    notewinopen = false;
    tablewinopen = false;
    waitwindowopen = false;
    stopActivate = false;
    properdatatext = decltype(properdatatext)();
    whichscreen = 0;
    outofbounds = false;
    whichsize = decltype(whichsize)(2, 0);
    pixelheight = 0;
    mSetyear = 0;

    // Chart-window registry
    graphWdow = decltype(graphWdow)();
    graphHandle = decltype(graphHandle)();
    graphCap = decltype(graphCap)();
    activeindex = decltype(activeindex)();
    screenfocus = decltype(screenfocus)(3, 0);
    dynGraphID = decltype(dynGraphID)();
    LastMenu = decltype(LastMenu)();
    Removemenu = 0;
    isthistrue = false;
    graphinfo = emptyTexts(5);
    statinfo = emptyTexts(5);
    stochSymbol = decltype(stochSymbol)();
    stochFolder = decltype(stochFolder)();
    stochMkt = 0;
    stochRows = 0;

    // Drawn icons
    mapleleaf = decltype(mapleleaf)(2);
    starsstripes = decltype(starsstripes)(2);
    ausflag = decltype(ausflag)(2);
    britflag = decltype(britflag)(2);
    infoicon = decltype(infoicon)(2);
    graphicon = decltype(graphicon)();
    noteicon = decltype(noteicon)();
    pageicon = decltype(pageicon)();
    buttonpic = decltype(buttonpic)(19);

    // Reference tables
    marketCode = emptyTexts(2, 8);
    // Eleven rows of 100 zeros: valid indexes run from 0 to 10 and from 0 to 99.
    holidaySched = decltype(holidaySched)(11, std::vector<int>(100, 0));
    monthDays = emptyTexts(12, 2);
    daylightTime = emptyTexts(3);
    timeDifferences = 0;
    curSymbol = emptyTexts(3);
    IndustryDict = decltype(IndustryDict)();

    // Archive, removal and bulk operations
    EditRecID = decltype(EditRecID)();
    bulkRemove = false;
    blkrunning = false;
    recordbulk = 0;
    alphabetical = false;
    SearchArray = decltype(SearchArray)();
    // Starts at -1, not at 0 like the other plain numbers here.
    SearchArrayTab = -1;
    WaitStop = false;
    realClose = false;
    DateString = decltype(DateString)();

    // A callback installed earlier may refer to objects that are gone by now, so none of the four
    // is kept.
    LoadBaseHook = nullptr;
    SetPrefsHook = nullptr;
    DoDynNotesNBHook = nullptr;
    ArchiveListHook = nullptr;

    // The shared menus live as long as the program; the caption switch's
    // text is read back by the switch itself, so it starts as built.
    if (MenuBar1::exists())
        menus::sCaption()->setText(QStringLiteral("Hide Icon Captions"));
}
