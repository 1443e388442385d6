// The archive window's XML import: an exchange file is chosen and checked
// before anything changes, then replaces the content of the archive's
// tables in one archive transaction, marked as shown content so that it
// never passes for the archive. A refused, cancelled or failed import goes
// back to the archive.

#include "windows/ArchiveWindow.h"

#include "menus/MenuBar1.h"
#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Settings.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StaticText.h"
#include "store/MyDB.h"
#include "store/archivedump.h"
#include "store/exchangefile.h"
#include "store/globalStuff.h"

#include <QFileInfo>
#include <QProgressBar>

namespace {

const QString kDefaultFile = QStringLiteral("charts.xml");
const QString kTable = QStringLiteral("xmltmp");
const QString kUnable = QStringLiteral("Unable to load selected XML file.");
const QString kSeeHelp =
    QStringLiteral("See Help - The Archive Restoring and Sharing Utility - XML Files for more information on this file.");

void refusal(const QStringList &sentences)
{
    plat::MsgBox(plat::MessageText(QStringLiteral("Information"), QStringList{kUnable, QString()} + sentences));
}

void notOurs(const QString &name, const QString &fault = {})
{
    QStringList lines{QStringLiteral("The file selected ") + name
                      + QStringLiteral(" was not created using the Archive Utility and therefore cannot be restored.")};
    if (!fault.isEmpty())
        lines << fault;
    lines << QStringLiteral("Please select another file.");
    refusal(lines);
}

void noDefaultFile()
{
    plat::MsgBox(plat::MessageText(
        QStringLiteral("Missing Information"),
        {QStringLiteral("Unable to load default XML file."), QString(),
         QStringLiteral("There was no 'charts.xml' file found."),
         QStringLiteral("If there is no 'charts.xml' file in the folder from which this app is launched."),
         QStringLiteral("Please use 'Make the default XML File' menu item to create the file.")}));
}

// Whether the first bytes allow the file; a box says why when they do not.
bool acceptedByMarkers(const QString &path, const QString &name)
{
    switch (ExchangeFile::FileKind(path)) {
    case ExchangeFile::Kind::Exchange:
        return true;
    case ExchangeFile::Kind::MainBackup:
        refusal({QStringLiteral("The file selected ") + name
                     + QStringLiteral(" is the backup file for the principle database and cannot be restored to the "
                                      "archives."),
                 kSeeHelp});
        return false;
    case ExchangeFile::Kind::ArchiveDump:
        refusal({QStringLiteral("The file selected ") + name
                     + QStringLiteral(" is the backup file for the archive database. One must use the 'Restore the "
                                      "Archive Database' menu item, not the 'Import the default XML File' menu item."),
                 kSeeHelp});
        return false;
    case ExchangeFile::Kind::Other:
        break;
    }
    notOurs(name);
    return false;
}

QString typeFilter()
{
    if (FileTypes::pText.Extensions.isEmpty())
        FileTypes::Create();
    return FileTypes::pText.Name + QStringLiteral(" (*") + FileTypes::pText.Extensions + QStringLiteral(")");
}

} // namespace

QString ArchiveWindow::exchangeFileFilter() { return typeFilter(); }

QString ArchiveWindow::chooseImportFile()
{
    if (globalStuff::saveload == QStringLiteral("0")) {
        const QString path = plat::DataFile(kDefaultFile);
        if (QFileInfo::exists(path))
            return path;
        noDefaultFile();
        return {};
    }
    const std::optional<QString> path = plat::ChooseOpenFile(
        {plat::DocumentsFolder(), QStringLiteral("Import"), QStringLiteral("Select a XML file to Import"),
         QStringLiteral("Import XML File"), typeFilter()});
    if (!path)
        return {};
    if (!QFileInfo::exists(*path)) {
        noDefaultFile();
        return {};
    }
    if (!acceptedByMarkers(*path, QFileInfo(*path).fileName().toUpper()))
        return {};
    return *path;
}

void ArchiveWindow::copyExchangeRows()
{
    using namespace ExchangeFile;
    MyADB &db = *globalStuff::aDb;
    pbA->setMaximum(int(vA->RecordCount()));
    const bool withNote = totalbase && vA->field(QStringLiteral("m"));
    auto rows = ExchangeFile::ReadRows(db, kTable, withNote);
    // The first row of an equity or a month wins; repeats further down the
    // file are dropped.
    Repeats repeats;
    for (int i = 0; rows->next(); ++i) {
        // The bar takes a row only when the percent it shows moves: setting
        // it costs the bar the text it would show, for every row.
        if (progressPercent(i) != progressPercent(pbA->value()))
            advanceProgress(i);
        const QStringView id = rows->text(H);
        if (!IsMonthRow(rows->text(A))) {
            if (repeats.equity(id))
                continue;
            aEquity &t = *db.aEq;
            t.SetBlank();
            t.aDescript->setString(rows->text(A).toString());
            t.aHigh->setString(rows->text(B).toString());
            t.aLow->setString(rows->text(C).toString());
            t.aTarg->setString(rows->text(D).toString());
            t.adivd->setString(rows->text(E).toString());
            t.aBuy->setString(totalbase ? rows->text(F).toString() : QStringLiteral("0"));
            t.aPerf->setString(rows->text(G).toString());
            t.aequityID->setString(id.toString());
            t.anote->setString(withNote ? rows->text(M).toString() : QString());
            t.AddRecord();
            continue;
        }
        // The check let through only months of one or two digits and years
        // of four: their numeric values.
        const int month = int(rows->integer(I));
        const int year = int(rows->integer(J));
        if (repeats.month(id, month, year))
            continue;
        aPrice &t = *db.aPrc;
        t.SetBlank();
        t.apriceID->setString(id.toString());
        t.amonth->setInt(month);
        t.aYear->setInt(year);
        t.adaystring->setString(rows->text(K).toString());
        t.adaystringHL->setString(rows->text(L).toString());
        t.AddRecord();
    }
}

void ArchiveWindow::LoadXMLFile()
{
    const OperationRun run(*this);
    if (!run.started())
        return;
    const QString path = chooseImportFile();
    if (path.isEmpty()) {
        backToArchive();
        return;
    }
    const QString name = QFileInfo(path).fileName().toUpper();
    // The archive goes to its dump before its tables take the file; a dump
    // that fails stops the import before anything changes.
    const bool overArchive = st2->text().contains(QStringLiteral("Working with Archive Database:"));
    if (overArchive) {
        StoreIN = 1;
        if (!storeArchive())
            return;
    }
    beginProgress(QStringLiteral("Loading Imported XML: ") + name, 0);
    std::optional<ExchangeFile::Fault> fault;
    try {
        MyADB &db = *globalStuff::aDb;
        const plat::db::Database::LargeChange large(db);
        plat::db::Database::Transaction tx(db);
        fault = ExchangeFile::Load(db, kTable, path);
        if (!fault) {
            vA = db.table(kTable);
            // The archive's content is in its dump, written above or
            // when it was last shown.
            const plat::db::Database::KeptContentDelete kept(db);
            db.aEq->DeleteAllRecords();
            db.aPrc->DeleteAllRecords();
            copyExchangeRows();
            db.DropTable(kTable);
            vA = nullptr;
            ArchiveDump::Mark(db);
            tx.commit();
        }
    } catch (const plat::Exception &e) {
        vA = nullptr;
        endProgress();
        refusal({failureSentence(e)});
        afterFailedFill(overArchive);
        return;
    }
    if (fault) {
        endProgress();
        notOurs(name, ExchangeFile::FaultText(*fault));
        backToArchive();
        return;
    }
    LoadArchives();
    endProgress();
    placeSt2(m_st2Design.left(), Qt::AlignHCenter, QStringLiteral("Working with Imported XML: ") + name);
}
