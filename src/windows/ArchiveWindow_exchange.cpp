// The archive window's XML export: the checked equities and months go
// through the exchange table xmltmp, which the table dump writes as the
// exchange file. The table lives inside one archive transaction (made,
// filled, dumped, dropped), so an export broken off leaves none behind.

#include "windows/ArchiveWindow.h"

#include "menus/MenuItems.h"
#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Date.h"
#include "platform/system/Settings.h"
#include "platform/text/Text.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StaticText.h"
#include "store/MyDB.h"
#include "store/exchangefile.h"
#include "store/globalStuff.h"

#include <QProgressBar>
#include <QSet>

namespace {

const QString kDefaultFile = QStringLiteral("charts.xml");
const QString kTable = QStringLiteral("xmltmp");

QString twoDigits(int n) { return plat::Format(n, QStringLiteral("00")); }

// The suggested name of an export of one row: the clock's date and time.
QString dateTimeName()
{
    const plat::Date now;
    return twoDigits(now.Year()) + twoDigits(now.Month()) + twoDigits(now.Day()) + QStringLiteral("-")
        + twoDigits(now.Hour()) + twoDigits(now.Minute()) + twoDigits(now.Second()) + QStringLiteral(".xml");
}

int checkedCount(const plat::Listbox &list)
{
    int n = 0;
    for (int row = 0; row < list.ListCount(); ++row)
        n += archiverows::IsChecked(list, row) ? 1 : 0;
    return n;
}

// Field `index` of the format: MakeTable declares them in the format's
// order, so it is the table's field at that place (no lookup by name for
// each value of tens of thousands of rows).
void setField(plat::db::Table &t, int index, const QString &value)
{
    t.fields()[size_t(index)]->setString(value);
}

} // namespace

void ArchiveWindow::MakeTable()
{
    auto table = std::make_unique<plat::db::Table>(kTable);
    // A scratch table: the connection's own, never written to the archive
    // file, and gone with the connection should the program end meanwhile.
    table->setTemporary(true);
    const int count = totalbase ? ExchangeFile::kFieldCount : ExchangeFile::kPlainFieldCount;
    for (int i = 0; i < count; ++i) {
        const auto &f = ExchangeFile::kFields[i];
        // The format's lengths are its habit: "none" stands whole in the
        // two-character month field, and a note longer than m's length too.
        table->addField(QLatin1String(f.name), plat::db::FieldKind::String, f.length)->setKeepWhole(true);
    }
    vA = globalStuff::aDb->CreateTable(std::move(table));
}

void ArchiveWindow::LoadTmpPrc(plat::db::Cursor &rs)
{
    plat::db::Table &t = *vA;
    t.SetBlank();
    for (int i = 0; i <= 6; ++i)
        setField(t, i, ExchangeFile::kFiller);
    setField(t, 7, rs.field(QStringLiteral("priceIDA")));
    setField(t, 8, QString::number(rs.intField(QStringLiteral("MonthA"))));
    setField(t, 9, QString::number(rs.intField(QStringLiteral("YearA"))));
    setField(t, 10, rs.field(QStringLiteral("DayStringA")));
    setField(t, 11, rs.field(QStringLiteral("DayStringHLA")));
    t.AddRecord();
    t.Flush();
}

void ArchiveWindow::writeEquityRow(const QString &id)
{
    auto rs = globalStuff::aDb->SqlSelect(QStringLiteral("select * from aEquity where equityIDA = ?"), {id});
    // An id the archive has no equity for gives no equity row.
    if (!rs->FirstRecord())
        return;
    plat::db::Table &t = *vA;
    t.SetBlank();
    const char *const fields[] = {"DescriptA", "HighA", "LowA", "TargA", "DivdA"};
    for (int i = 0; i < 5; ++i)
        setField(t, i, rs->field(QLatin1String(fields[i])));
    setField(t, 5, totalbase ? rs->field(QStringLiteral("BuyA")) : QStringLiteral("0"));
    setField(t, 6, rs->field(QStringLiteral("PerfA")));
    setField(t, 7, rs->field(QStringLiteral("equityIDA")));
    for (int i = 8; i <= 11; ++i)
        setField(t, i, ExchangeFile::kFiller);
    if (totalbase)
        setField(t, 12, rs->field(QStringLiteral("NoteA")));
    t.AddRecord();
    t.Flush();
}

void ArchiveWindow::fillExchangeTable()
{
    QSet<QString> written;
    for (int row = 0; row < archLB->ListCount(); ++row) {
        const archiverows::Row r = archiverows::ReadRow(*archLB, row);
        if (!r.checked)
            continue;
        advanceProgress(pbA->value() + 1);
        if (!written.contains(r.id)) {
            written.insert(r.id);
            writeEquityRow(r.id);
        }
        if (r.isMonth()) {
            // A name that is no month appends nothing.
            if (r.month == 0)
                continue;
            auto rs = globalStuff::aDb->SqlSelect(
                QStringLiteral("select * from aPrice where priceIDA = ? and MonthA = ? and YearA = ?"),
                {r.id, r.month, r.year});
            if (rs->FirstRecord())
                LoadTmpPrc(*rs);
        } else {
            auto rs = globalStuff::aDb->SqlSelect(QStringLiteral("select * from aPrice where priceIDA = ?"), {r.id});
            for (bool on = rs->FirstRecord(); on; on = rs->NextRecord())
                LoadTmpPrc(*rs);
        }
    }
}

void ArchiveWindow::MakeXMLFile()
{
    const OperationRun run(*this);
    if (!run.started())
        return;
    if (!CheckOn()) {
        plat::MsgBox(plat::MessageText(
            QStringLiteral("Missing Information"),
            {QStringLiteral("There are no records selected (checked) to be included in the XML file.")}));
        return;
    }
    const int count = checkedCount(*archLB);
    std::optional<QString> target;
    if (globalStuff::saveload == QStringLiteral("0")) {
        target = plat::DataFile(kDefaultFile);
    } else {
        target = plat::ChooseSaveFile({plat::DocumentsFolder(), QStringLiteral("Export"),
                                       QStringLiteral("Select an XML file to export selected records to....."),
                                       count > 1 ? QStringLiteral("GroupXML.xml") : dateTimeName(),
                                       QStringLiteral("Export XML File"), exchangeFileFilter()});
    }
    const QString shown = st2->text();
    if (target) {
        beginProgress(QStringLiteral("Creating the XML file to Export...Please wait..."), count);
        try {
            // The exchange table stays in memory until it is dumped; the
            // archive is only read.
            const plat::db::Database::LargeChange large(*globalStuff::aDb,
                                                        plat::db::Database::LargeChange::Pages::Temporary);
            plat::db::Database::Transaction tx(*globalStuff::aDb);
            MakeTable();
            fillExchangeTable();
            pbA->hide();
            globalStuff::aDb->DumpTable(kTable, *target);
            globalStuff::aDb->DropTable(kTable);
            tx.commit();
        } catch (const plat::Exception &e) {
            pbA->hide();
            plat::MsgBox(plat::MessageText(QStringLiteral("Information"),
                                           {QStringLiteral("The XML file could not be written."), e.message()}));
        }
        // The table object went with the table.
        vA = nullptr;
    }
    endProgress();
    placeSt2(m_st2Design.left(), Qt::AlignHCenter, shown);
}

void ArchiveWindow::ArchAsFrm()
{
    // The mark the last menu refresh set, not one the click may have
    // flipped on its way here.
    const bool on = globalStuff::saveload != QStringLiteral("1");
    if (QAction *item = menus::xmlSet())
        menus::setChecked(item, on);
    globalStuff::saveload = on ? QStringLiteral("1") : QStringLiteral("0");
}
