// The settings: the handlers that store a control's state into its working
// copy (telling the setting by the control and the page marker), and the
// push buttons that cancel, apply and save, or start the clean-up of the
// old data folder.

#include "windows/PrefWindow.h"

#include "app/App.h"
#include "mainwindow/SupportRoutines.h"
#include "mainwindow/mainWindow.h"
#include "menus/MenuDispatch.h"
#include "platform/system/Exceptions.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"
#include "store/journal.h"
#include "store/migration.h"
#include "store/prefs.h"
#include "windows/WaitSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>

namespace {

bool same(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// The globals the apply sets before the sectors are saved, kept so a
// failed save can put them back.
struct PrefGlobals {
    QString windowsizeposition = globalStuff::windowsizeposition;
    QString holidays = globalStuff::holidays;
    bool setsynchtable = globalStuff::setsynchtable;
    bool closeforreal = globalStuff::closeforreal;

    void restore() const
    {
        globalStuff::windowsizeposition = windowsizeposition;
        globalStuff::holidays = holidays;
        globalStuff::setsynchtable = setsynchtable;
        globalStuff::closeforreal = closeforreal;
    }
};

} // namespace

void PrefWindow::prefMvMenu_Change(int index)
{
    const QComboBox *menu = prefMvMenu[size_t(index)];
    const int row = menu->currentIndex();
    // A menu left without a row (a damaged record) keeps its working copy.
    if (row < 0)
        return;
    const QString marker = pageMarker();
    const QString first1 = prefMvMenu[1]->count() > 0 ? prefMvMenu[1]->itemText(0) : QString();
    if (index == 0 && same(marker, "15 secs"))
        varFetch = row;
    else if (index == 0 && same(marker, "0"))
        varGrf = row;
    else if (index == 2 && same(marker, "0"))
        varStoch = row;
    else if (index == 0 && same(marker, "5 days"))
        varHist = row;
    else if (index == 0 && same(marker, "95%"))
        varHeight = menu->itemText(row).left(1);
    else if (index == 1 && same(first1, "TSX - Toronto Stock Exchange"))
        varMkt = row;
    else if (index == 1 && same(first1, "15 minute interval"))
        varAuto = row;
}

void PrefWindow::prefMvCB_Action(int index)
{
    const bool on = prefMvCB[size_t(index)]->isChecked();
    const QString marker = pageMarker();
    if (prefMvMenu[0]->isHidden()) {
        if (index == 0)
            varClose = on;
    } else if (same(marker, "15 secs")) {
        (index == 0 ? varFlags : varHldys) = on;
    } else if (same(marker, "95%")) {
        if (index == 1)
            varPos = on;
    } else if (same(marker, "5 days")) {
        if (index == 1)
            varCaptionSet = flag(on);
    } else if (same(marker, "0")) {
        (index == 0 ? varXML : varSyncTable) = flag(on);
    }
}

void PrefWindow::prefMVHelp_Action()
{
    varHelpTags = flag(prefMVHelp->isChecked());
}

void PrefWindow::prefMVpb_Action(int index)
{
    if (index == 1)
        applyPreferences();
    else if (index == 2)
        cleanUp();
    else
        closeWindow();
}

// Steps 1 to 6 of the apply: the size step, the position and the
// holiday tokens.
void PrefWindow::applyGlobals()
{
    using namespace globalStuff;
    windowsizeposition = varHeight.left(1) + windowsizeposition.mid(1);
    if (varPos) {
        // Two blanks between top and left, as the position has always been
        // stored from here.
        windowsizeposition = windowsizeposition.left(1) + QStringLiteral(" ")
                             + mainWindow::instance()->positionText(QStringLiteral("  "));
    } else {
        windowsizeposition = windowsizeposition.left(1) + QStringLiteral(" 0 0");
    }
    const QString step3 = holidays.left(4) + varSyncTable;
    holidays = step3;
    setsynchtable = varSyncTable == QStringLiteral("1");
    closeforreal = varClose;
    holidays = QStringList{varHldys ? QStringLiteral("0") : QStringLiteral("1"), QString::number(varMkt),
                           step3.mid(4, 1), varHelpTags, QString::number(varGrf), QString::number(varStoch),
                           flag(varClose)}
                   .join(QLatin1Char(' '));
}

void PrefWindow::applyPreferences()
{
    using namespace globalStuff;
    const PrefGlobals before;
    applyGlobals();
    try {
        SaveIndustrySectors();
    } catch (const plat::Exception &e) {
        // Nothing of the save stands: the globals go back and the window
        // stays open with every edit.
        before.restore();
        plat::MsgBox(plat::MessageText(QStringLiteral("Industry Sectors Not Saved"),
                                       {QStringLiteral("The preferences were not saved: ") + e.message()}));
        return;
    }
    saveload = varXML;
    if (captionSet != varCaptionSet) {
        captionSet = varCaptionSet;
        ShowCaptions();
    } else {
        captionSet = varCaptionSet;
    }
    setgraphlow = varGrf;
    setTagsOn = plat::ToInt32(plat::Val(varHelpTags));
    makeHelp();
    setStoch = varStoch;
    FlagsOn = varFlags;
    svInt = QString::number(varFetch);
    dayhist = varHist;
    autotime = varAuto + 1;
    settimeperiod = autotime;
    SavePrefs();
    GetBase();
    // The update list's rows carry the old sector letters and row numbers:
    // after a change of the sectors it is cleared on either tab.
    if (industryChanged > 0)
        clearReset();
    EnableMenuItems();
    m_saved = true;
    closeWindow();
}

bool PrefWindow::cleanupFolderExists() const
{
    const QString folder = globalStuff::OldDataFolder();
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

void PrefWindow::cleanUp()
{
    WaitSheet *sheet = WaitSheet::instance();
    sheet->setWindowTitle(QStringLiteral("Cleanup of Unnecessary Files"));
    sheet->pbw[1]->setVisible(true);
    sheet->pbw[2]->setVisible(true);
    sheet->pbw[1]->setText(QStringLiteral("Remove Files"));
    sheet->st1->setTextSize(11);
    sheet->st1->setGeometry(5, 8, sheet->width() - 10, 90);
    sheet->st1->setVisible(true);
    sheet->st1->setText(WaitSheet::cleanupText());
    QPointer<QPushButton> clean = prefMVpb[2];
    sheet->setCleanupEnabled = [clean](bool on) {
        if (clean)
            clean->setEnabled(on);
    };
    sheet->ShowModalWithin(this);
}
