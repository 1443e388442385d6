// The archive list: filling it from the archive, an equity's months when its
// row opens, and the list's presses, keys and flags.

#include "windows/ArchiveWindow.h"

#include "mainwindow/SupportRoutines.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Listbox.h"
#include "store/MyDB.h"
#include "store/globalStuff.h"

#include <cmath>
#include <vector>

namespace {
const QString kTitle = QStringLiteral("Archive Utility");
const QString kTitleEmpty = QStringLiteral("Archive Utility - No archived records found");
// The heading band and the row height the press rules count with.
constexpr int kHeadingBand = 16;
// A page of the list: its height over this, rounded up.
constexpr int kPageDivisor = 19;
// The flag stands this far left of column 0's right edge.
constexpr int kFlagInset = 34;

struct Flag {
    const std::vector<QImage> *pictures = nullptr;
    int top = 3;
};

// Canadian below 2 (an empty or non-numeric market counts as 0), United
// States 2 to 5, Australian 6, British 7, none beyond.
Flag flagOf(double market)
{
    if (market < 2)
        return {&globalStuff::mapleleaf, 2};
    if (market < 6)
        return {&globalStuff::starsstripes, 3};
    if (market == 6)
        return {&globalStuff::ausflag, 3};
    if (market == 7)
        return {&globalStuff::britflag, 3};
    return {};
}
} // namespace

void ArchiveWindow::LoadArchives()
{
    if (!ensureArchive()) {
        listNothing();
        return;
    }
    // Only what the rows show: the notes and figures stay in the archive.
    auto equities = globalStuff::aDb->SqlSelect(
        QStringLiteral("select DescriptA, equityIDA, PerfA from aEquity ORDER by DescriptA"));
    if (equities->RecordCount() == 0 || !equities->FirstRecord()) {
        listNothing();
        return;
    }
    archLB->DeleteAllRows();
    {
        const plat::Listbox::RowBatch batch(*archLB);
        do {
            archiverows::AddEquityRow(*archLB, equities->field(QStringLiteral("DescriptA")),
                                      equities->field(QStringLiteral("equityIDA")),
                                      equities->field(QStringLiteral("PerfA")));
        } while (equities->NextRecord());
    }
    archLB->setListIndex(0);
    setWindowTitle(kTitle);
}

void ArchiveWindow::listNothing()
{
    archLB->DeleteAllRows();
    setWindowTitle(kTitleEmpty);
}

void ArchiveWindow::archLB_Open()
{
    archLB->setTextSize(globalStuff::IsCompactScreen(globalStuff::whichscreen) ? 10 : 12);
}

void ArchiveWindow::archLB_ExpandRow(int row)
{
    if (!ensureArchive())
        return;
    const QString id = archiverows::IdOf(*archLB, row);
    // The month rows need the month and year only, not the prices.
    auto months = globalStuff::aDb->SqlSelect(
        QStringLiteral("select MonthA, YearA, priceIDA from aPrice where priceIDA = ? ORDER by YearA, MonthA"),
        {id});
    if (months->RecordCount() == 0 || !months->FirstRecord())
        return;
    do {
        archiverows::AddMonthRow(*archLB, months->intField(QStringLiteral("MonthA")),
                                 months->intField(QStringLiteral("YearA")), months->field(QStringLiteral("priceIDA")));
    } while (months->NextRecord());
}

bool ArchiveWindow::archLB_MouseDown(int, int y)
{
    const int highlighted = archLB->ListIndex();
    if (y <= kHeadingBand)
        return true;
    // Below the last row (scrolling not counted): the highlight stays.
    if (y > kHeadingBand + kRowHeight * archLB->ListCount()) {
        archLB->setListIndex(highlighted);
        return true;
    }
    return false;
}

bool ArchiveWindow::archLB_CellClick(int row, int, int, int)
{
    archLB->setListIndex(row);
    if (archLB->IsContextualClick()) {
        // The box turns over here once; the list must not turn it again,
        // and the row is already highlighted.
        archiverows::SetChecked(*archLB, row, !archiverows::IsChecked(*archLB, row));
        ArchClick(row);
        buttonSet(CheckOn());
        return true;
    }
    // The list turns the box over after this, when the press is on it; the
    // items follow the boxes as the press leaves them (archLB_CellAction).
    ArchClick(row);
    setRecordItems(CheckOn());
    return false;
}

void ArchiveWindow::archLB_CellAction() { setRecordItems(CheckOn()); }

bool ArchiveWindow::archLB_HeaderPressed(int) { return true; }

bool ArchiveWindow::archLB_KeyDown(int key, Qt::KeyboardModifiers)
{
    const int current = archLB->ListIndex();
    if (current < 0)
        return false;
    const int page = int(std::ceil(archLB->height() / double(kPageDivisor)));
    const int last = archLB->ListCount() - 1;
    switch (key) {
    case Qt::Key_PageDown:
        archLB->setListIndex(current + page <= last ? current + page : last);
        return false;
    case Qt::Key_PageUp:
        archLB->setListIndex(current - page >= 0 ? current - page : 0);
        return false;
    case Qt::Key_Home:
        archLB->setListIndex(0);
        return false;
    case Qt::Key_End:
        archLB->setListIndex(last);
        return false;
    case Qt::Key_Space:
        archiverows::SetChecked(*archLB, current, !archiverows::IsChecked(*archLB, current));
        ArchClick(current);
        buttonSet(CheckOn());
        return true;
    default:
        return false;
    }
}

bool ArchiveWindow::archLB_MouseWheel(int, int, int, int) { return false; }

bool ArchiveWindow::archLB_CellTextPaint(plat::Graphics &g, int row, int, int, int)
{
    if (!globalStuff::FlagsOn || row >= archLB->ListCount())
        return false;
    if (!archLB->Cell(row, ArchiveCell::Text).endsWith(QStringLiteral("........")))
        return false;
    const Flag flag = flagOf(plat::Val(archLB->Cell(row, ArchiveCell::Market)));
    const size_t form = archLB->Selected(row) ? 1 : 0;
    if (flag.pictures && form < flag.pictures->size() && !(*flag.pictures)[form].isNull())
        g.DrawPicture((*flag.pictures)[form], archLB->Column(ArchiveCell::Text) - kFlagInset, flag.top);
    return false;
}

void ArchiveWindow::Event_Paint()
{
    if (!TBArchive1 || !archLB)
        return;
    applyCaptions();
    stretchColumn0();
}

void ArchiveWindow::stretchColumn0()
{
    const int width = archLB->width();
    if (width <= 0 || width == m_stretchedWidth)
        return;
    m_stretchedWidth = width;
    const double percent = 100.0 * (width - archLB->Column(ArchiveCell::Empty)) / width;
    archLB->setColumnWidth(ArchiveCell::Text, QString::number(percent, 'f', 2) + QLatin1Char('%'));
}
