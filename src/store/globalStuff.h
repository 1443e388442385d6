#pragma once
// The program's shared state: every window, control and routine reads and
// writes these variables directly by name (globalStuff::done,
// globalStuff::mDb ...). Nothing here locks or notifies: everything runs on
// the main thread.
//
// Arrays: fixed arrays are created at program start with all their elements
// (bounds inclusive, so "0-5" has six elements) holding the empty text, 0,
// False or no object; growable arrays start with no element (upper bound -1,
// i.e. size() - 1). Pictures are QImage (a null image is "no picture"), dates
// that may be absent are std::optional<plat::Date>, a file reference is its
// path (empty for none).

#include "platform/db/Database.h"
#include "platform/system/Date.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class MyDB;
class MyADB;
class CFReadStream;

namespace globalStuff {

// A dictionary of texts that keeps its entries in the order they were added
// (setting an existing key changes its value in place). The sector map
// depends on that order: "z" is always added last, and the real sectors are
// the entries from the first to the second-to-last.
class OrderedDict {
public:
    int Count() const { return int(m_entries.size()); }
    bool HasKey(const QString &key) const { return indexOf(key) >= 0; }
    // Entry by index, 0-based in insertion order.
    QString Key(int index) const { return m_entries.at(size_t(index)).first; }
    QString ValueAt(int index) const { return m_entries.at(size_t(index)).second; }
    // Value by key; the empty text when the key is absent.
    QString Value(const QString &key) const
    {
        const int i = indexOf(key);
        return i < 0 ? QString() : m_entries[size_t(i)].second;
    }
    void setValue(const QString &key, const QString &value)
    {
        const int i = indexOf(key);
        if (i < 0)
            m_entries.emplace_back(key, value);
        else
            m_entries[size_t(i)].second = value;
    }
    void Remove(const QString &key)
    {
        const int i = indexOf(key);
        if (i >= 0)
            m_entries.erase(m_entries.begin() + i);
    }
    void Clear() { m_entries.clear(); }

private:
    int indexOf(const QString &key) const
    {
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (m_entries[i].first == key)
                return int(i);
        return -1;
    }
    std::vector<std::pair<QString, QString>> m_entries;
};

// ---- Databases and cursors ----
extern std::unique_ptr<MyDB> mDb;   // "charts.vdb", open from start-up to quit
extern std::unique_ptr<MyADB> aDb;  // "charts archive.vdb" while in use
extern QString InDbName;            // file OpenOrCreate opens next
extern bool leaveAdbOpen;           // keep the archive open across copies
extern bool archiveDumpLags;        // this run changed the archive since its dump (ArchiveFollow)
extern std::unique_ptr<plat::db::Cursor> rsLB; // cursor the equity list is refilled from

// ---- Preferences and settings (stored form: the Choices record) ----
extern QString holidays;            // HolidayDB token text, held unchanged
extern QString svInt;               // internet time-out index "0".."2"
extern QString saveload;            // "0" default XML file, "1" file dialogs
extern QString captionSet;          // "1" toolbar captions shown, "0" hidden
extern QString windowsizeposition;  // "size top left"
extern bool FlagsOn;
extern int dayhist;                 // history-days choice 0..5
extern int autotime;                // auto-fetch period choice 1..4
extern int settimeperiod;           // auto-fetch period in force, x 15 minutes
extern int retrvdays;               // trading days a history run fetches
extern bool setsynchtable;
extern int setTagsOn;
extern int setgraphlow;
extern int setStoch;
extern bool closeforreal;
extern bool newbase;                // no preferences record at start-up: a first run

// ---- Fetch state and flags ----
extern bool done;
extern bool KillFetch;
extern bool gthist;
extern bool qwkOn;
extern bool InfoOn;
extern bool setupFetch;
extern bool localstream;
extern bool autofetch;
extern bool onSleep;
extern std::vector<std::optional<plat::Date>> storetime; // 0-1
extern bool streamerr;
extern bool stopexchange;           // starts True
extern bool checkGlobe;
extern bool yahoo;                  // starts True
extern bool testvar;
extern bool netconnected;
extern std::vector<bool> marketupdate;   // 0-5
extern std::vector<int> countRecords;    // growable
extern std::vector<int> howmany;         // growable
extern QStringList starTrack;            // growable
extern int whereis;
extern bool resVal;                      // the last save's result (FetchPrices)

// ---- The entry being fetched ----
// The one web request in flight. A guarded pointer: it clears itself when the
// stream object is deleted; whoever releases the stream deletes it with
// deleteLater (it may be released from inside its own handlers).
extern QPointer<CFReadStream> stream;
extern QString eqsymbol;
extern QString eqGlobe;
extern QString archlbname;
extern int archlbrow;
extern QString archnote;
extern QString controldate;
extern double targetvalue;
extern std::vector<QStringList> hist;    // 0-2 x 0-29, re-dimensioned by its writers
// Set by a history page parse that filled hist, used up by the save that
// stores it; cleared before every history request, so lines left from an
// earlier request are never stored under another equity.
extern bool histMarked;

// ---- Quick quote and editor ----
extern QStringList quickVars;            // 0-5
extern QString cv1value;
extern QStringList CheckEquity;          // 0-3

// ---- Windows, screens and the year ----
extern int focuswindow;
extern bool notewinopen;
extern bool tablewinopen;
extern bool waitwindowopen;
extern bool stopActivate;
extern QString properdatatext;
extern int whichscreen;
extern bool outofbounds;
extern std::vector<int> whichsize;       // 0-1
extern int pixelheight;
extern int mSetyear;
// The current year as last taken from the clock (0 until then).
inline int setYear() { return mSetyear; }

// ---- Chart-window registry (the four growable arrays stay parallel) ----
extern std::vector<int> graphWdow;
extern QStringList graphHandle;
extern QStringList graphCap;
extern std::vector<int> activeindex;
extern std::vector<int> screenfocus;     // 0-2
extern QString dynGraphID;
extern QString LastMenu;
extern int Removemenu;
extern bool isthistrue;
extern QStringList graphinfo;            // 0-4
extern QStringList statinfo;             // 0-4
extern QString stochSymbol;
extern QString stochFolder;              // path of "stoch.cvs"; empty for none
extern int stochMkt;
extern int stochRows;

// ---- Drawn icons ----
extern std::vector<QImage> mapleleaf;    // 0-1
extern std::vector<QImage> starsstripes; // 0-1
extern std::vector<QImage> ausflag;      // 0-1
extern std::vector<QImage> britflag;     // 0-1
extern std::vector<QImage> infoicon;     // 0-1
extern QImage graphicon;
extern QImage noteicon;
extern QImage pageicon;
extern std::vector<QImage> buttonpic;    // 0-18

// ---- Reference tables ----
extern std::vector<QStringList> marketCode;        // 0-1 x 0-7
extern std::vector<std::vector<int>> holidaySched; // 0-10 x 0-99
extern std::vector<QStringList> monthDays;         // 0-11 x 0-1
extern QStringList daylightTime;                   // 0-2
extern int timeDifferences;
extern QStringList curSymbol;                      // 0-2
extern OrderedDict IndustryDict;                   // sector letter -> name

// ---- Archive, removal and bulk operations ----
extern QString EditRecID;
extern bool bulkRemove;
extern bool blkrunning;
extern int recordbulk;
extern bool alphabetical;
extern std::vector<int> SearchArray;     // growable
// The tab whose list the last toolbar search went through (0 the equity
// list, 1 the update list), -1 before any search: SearchArray's numbers are
// rows of that list only.
extern int SearchArrayTab;
extern bool WaitStop;
extern bool realClose;
extern QString DateString;

// The clearing at program end, called once after the event loop has
// stopped: every text is emptied, every object and array releases what it
// holds. Nothing is written to disk.
void ReleaseState();

// ---- Calls into later parts of the program ----
// The store reloads the equity list and reapplies the main window's size
// through these; the main window sets them when it is made. Unset, the call
// does nothing.
extern std::function<void(plat::db::Cursor &)> LoadBaseHook;  // mainWindow.LoadBase
extern std::function<void()> SetPrefsHook;                    // globalStuff.SetPrefs
// globalStuff.DoDynNotesNB(title, equity id, market, note text)
extern std::function<void(const QString &, const QString &, const QString &, const QString &)>
    DoDynNotesNBHook;

} // namespace globalStuff
