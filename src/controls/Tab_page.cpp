// The page switch of a table tab: leaving a tab keeps its day list's place,
// selecting one shows its market's flag, refills the day list for its
// equity and year, writes the three-line summary (with the figures of a
// quote fetched meanwhile while the update list shows) and puts the list's
// place back.

#include "controls/Tab.h"

#include "controls/TableHost.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/mainWindow.h"
#include "platform/text/Text.h"
#include "platform/ui/Listbox.h"
#include "store/currency.h"
#include "store/globalStuff.h"

#include <QTabWidget>
#include <algorithm>
#include <optional>
#include <array>

namespace {

const QString kSeparator = QStringLiteral(".....");

QImage firstOf(const std::vector<QImage> &pictures) { return pictures.empty() ? QImage() : pictures[0]; }

// The flag of a country code; none for a code no flag stands for.
std::optional<QImage> countryFlag(int country)
{
    if (country < 2)
        return firstOf(globalStuff::mapleleaf);
    if (country <= 5)
        return firstOf(globalStuff::starsstripes);
    if (country == 6)
        return firstOf(globalStuff::ausflag);
    if (country == 7)
        return firstOf(globalStuff::britflag);
    return std::nullopt;
}

// The amount an figure stands for: the stored figures carry a currency sign
// and thousands separators, which would read as no number at all.
double amount(QString text)
{
    text.remove(QLatin1Char(','));
    for (const QString &sign : globalStuff::curSymbol)
        if (!sign.isEmpty())
            text.remove(sign);
    return plat::Val(plat::Trim(text));
}

// Fields 1 to 6 of the page text (index 0 unused); a text without any
// separator is all description.
std::array<QString, 7> pageFields(const QString &page)
{
    std::array<QString, 7> fields;
    const QStringList parts = page.split(kSeparator);
    for (int i = 0; i < parts.size() && i < 6; ++i)
        fields[size_t(i + 1)] = parts.at(i);
    return fields;
}

// The update list's row of the equity (index and section rows passed
// over), or -1 while another tab of the main window shows.
int fetchedRow(const QString &id)
{
    if (!mainWindow::exists())
        return -1;
    const mainWindow *w = mainWindow::instance();
    if (w->equityTP->currentIndex() != 1)
        return -1;
    for (int row = 0; row < w->fetchLB->ListCount(); ++row)
        if (!w->bogus(1, row) && w->fetchLB->Cell(row, FetchCell::EquityId) == id)
            return row;
    return -1;
}

// A fetched figure in place of the stored one when the rule prefers it; an
// empty fetched cell (a row not fetched yet) keeps the stored figure.
QString chosen(const QString &stored, const QString &fetched, int country, bool prefer)
{
    if (plat::Trim(fetched).isEmpty() || !prefer)
        return stored;
    return globalStuff::FormatCurrency(fetched, country, -1);
}

QString summary(const QString &page, const QString &id, int country)
{
    std::array<QString, 7> f = pageFields(page);
    const int row = fetchedRow(id);
    if (row >= 0) {
        const plat::Listbox &list = *mainWindow::instance()->fetchLB;
        const QString high = list.Cell(row, FetchCell::High52), low = list.Cell(row, FetchCell::Low52);
        const QString dividend = list.Cell(row, FetchCell::Dividend);
        f[2] = chosen(f[2], high, country, amount(f[2]) < amount(high));
        f[3] = chosen(f[3], low, country, amount(low) < amount(f[3]));
        f[5] = chosen(f[5], dividend, country, amount(dividend) != amount(f[5]));
    }
    return plat::Trim(f[1]) + plat::kCR + f[2] + kSeparator + f[3] + kSeparator + f[4] + kSeparator + f[5]
        + plat::kCR + f[6];
}

} // namespace

void Tab::deactivate()
{
    if (TableHost *table = TableHost::shownTable()) {
        if (plat::Listbox *list = table->alb()) {
            labelListIndex = list->ListIndex();
            labelScroll = list->ScrollPosition();
        }
    }
    labelActive = false;
}

void Tab::activate()
{
    labelActive = true;
    TableHost *table = TableHost::shownTable();
    if (!table)
        return;
    if (!globalStuff::FlagsOn)
        table->setFlagBackdrop(QImage());
    else if (const std::optional<QImage> flag = countryFlag(labelCnty))
        table->setFlagBackdrop(*flag);
    const QString id = labelID.toString();
    table->FillBoxETP(id, labelYear, labelCnty);
    table->setContentText(summary(labelContent.toString(), id, labelCnty));
    plat::Listbox *list = table->alb();
    if (!list)
        return;
    if (labelListIndex == 0) {
        list->setListIndex(list->ListCount() - 1);
        return;
    }
    // A saved row past a list that has since grown shorter: the last row.
    list->setListIndex(std::min(labelListIndex, list->ListCount() - 1));
    list->setScrollPosition(labelScroll);
}
