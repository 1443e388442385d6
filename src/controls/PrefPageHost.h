#pragma once
// What a preferences tab and the notebook's Space chords ask of the window
// that shows the pages: the preferences window implements this, and is known
// to the notebook controls while it exists (a host registers itself as it
// is made and leaves as it goes). Without a host a hot-key tab lays out
// nothing and no chord acts.

#include <QtGlobal>

class QCheckBox;
class QComboBox;
class QWidget;

class PrefPageHost {
public:
    // The preferences window while it exists, else nullptr; asking never
    // makes one.
    static PrefPageHost *current();
    // The same, but only while the window is open (shown, not yet closing).
    static PrefPageHost *open();

    // Lays out the page of a tab's hot-key code (a Qt key code).
    virtual void activatePage(quint32 keyCode) = 0;
    virtual bool pagesOpen() const = 0;
    // The page controls the chords work on; nullptr when there is none of
    // that number.
    virtual QCheckBox *pageCheckBox(int index) const = 0;
    virtual QComboBox *pageMenu(int index) const = 0;
    virtual QCheckBox *helpCheckBox() const = 0;
    // The separator every page but the industry sectors' shows.
    virtual QWidget *pageSeparator() const = 0;

protected:
    PrefPageHost();
    virtual ~PrefPageHost();
    PrefPageHost(const PrefPageHost &) = delete;
    PrefPageHost &operator=(const PrefPageHost &) = delete;
};
