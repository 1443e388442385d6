/*
 * Turns a stored equity record into the text cells of its list row and works out where sector
 * headers belong among sorted rows. fromCursor reads the fields, buildRow formats them and makes
 * the sort key, and headerPlaces later reads the first character of those keys to find the groups.
 * A star at the front of a key marks the group that gets no header. The functions keep no state,
 * but amounts and sector names depend on the formatting and the sector map in globalStuff.
 */
#include "mainwindow/EquityRows.h"

#include "mainwindow/EquityCells.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "store/currency.h"
#include "store/globalStuff.h"

namespace equityrows {

namespace {

const QString kStar = QStringLiteral("*");
const QString kGap = QStringLiteral(".....");
const QString kNoSector = QStringLiteral("z");
const QString kHeaderEnding = QStringLiteral("Sector...");

// Amounts stored as ".45" are shown and kept as "0.45".
QString leadingZero(const QString &text)
{
    return text.startsWith(QLatin1Char('.')) ? QLatin1Char('0') + text : text;
}

// A last character that is no digit marks the target (the editor's "y").
bool hasTargetMark(const QString &target)
{
    // Any last character but a digit counts, so a target ending in a point is marked as well.
    return !target.isEmpty() && !target.back().isDigit();
}

// PerfDB: an optional lower-case sector letter, the rating, the market digit.
struct Perf {
    QString sector;
    QString rating;
    QString market;
};

Perf splitPerf(const QString &perf)
{
    // 97 is the code of "a". "b45" gives sector "b", rating "4" and market "5"; "45" has no letter
    // and gives "z", "4" and "5". Empty text counts as having no letter.
    const int c = perf.isEmpty() ? 0 : perf.front().unicode();
    Perf p;
    p.sector = c >= 97 ? perf.left(1) : kNoSector;
    p.rating = c >= 97 ? plat::Mid(perf, 2, perf.size() - 2) : plat::Left(perf, perf.size() - 1);
    p.market = plat::Right(perf, 1);
    return p;
}

} // namespace

Record fromCursor(const plat::db::Cursor &rs)
{
    Record r;
    r.descript = rs.field(QStringLiteral("DescriptDB"));
    r.high = rs.field(QStringLiteral("HighDB"));
    r.low = rs.field(QStringLiteral("LowDB"));
    r.target = rs.field(QStringLiteral("TargDB"));
    r.dividend = rs.field(QStringLiteral("DivdDB"));
    r.perf = rs.field(QStringLiteral("PerfDB"));
    r.id = rs.field(QStringLiteral("equityIDDB"));
    r.cost = rs.field(QStringLiteral("BuyDB"));
    r.note = rs.field(QStringLiteral("NoteDB"));
    return r;
}

bool isJournal(const Record &r)
{
    return r.descript.compare(QStringLiteral("Journal"), Qt::CaseInsensitive) == 0;
}

QStringList buildRow(const Record &r)
{
    const Perf perf = splitPerf(r.perf);
    const QString high = leadingZero(r.high), low = leadingZero(r.low);
    const QString target = leadingZero(r.target), dividend = leadingZero(r.dividend);
    const QString rating = leadingZero(perf.rating), cost = leadingZero(r.cost);

    const QString d = plat::Val(cost) > 0 ? kStar + r.descript : r.descript;
    const int market = plat::ToInt32(plat::Val(perf.market));
    auto F = [market](const QString &amount) { return globalStuff::FormatCurrency(amount, market, -1); };

    QStringList cells(EquityCell::Count);
    // A reference into the list, used further down; the list must not be resized or copied while
    // it is in use.
    QString &text = cells[EquityCell::Text];
    // The blank before the first five dots belongs to the description field; SetGraph splits at
    // the dots and trims it off.
    text = d + QStringLiteral(" .....") + F(high) + kGap + F(low) + kGap + F(target) + kGap + F(dividend)
        + kGap + rating;
    if (d.startsWith(kStar) && d.mid(1, 1) != QStringLiteral(" "))
        cells[EquityCell::Cost] = F(cost);
    const bool marked = hasTargetMark(target);
    // Runs after the cost cell is set, because an equity with a cost already has its star and must
    // not get a second one.
    if (marked && plat::Val(target) != 0 && cells[EquityCell::Cost].isEmpty())
        text.prepend(kStar);
    cells[EquityCell::EquityId] = r.id;
    cells[EquityCell::Market] = perf.market;
    // A note of nothing but blanks is kept as it stands, so a reader must test for "y" and not for
    // a filled cell.
    cells[EquityCell::Note] = plat::Trim(r.note).isEmpty() ? r.note : QStringLiteral("y");
    cells[EquityCell::Target] = marked ? target.left(target.size() - 1) : target;
    if (marked)
        cells[EquityCell::TargetMark] = QStringLiteral("y");
    // "ABC - Name" in sector "c" gets the key "cABC - Name", or "*ABC - Name" once a cost or a
    // marked target stars it. The row's own sector stays in the SectorLetter cell.
    if (text.startsWith(kStar))
        cells[EquityCell::SortKey] = d.startsWith(kStar) ? d : kStar + d;
    else
        cells[EquityCell::SortKey] = perf.sector + d;
    cells[EquityCell::SectorLetter] = perf.sector;
    cells[EquityCell::Dividend] = dividend;
    return cells;
}

bool isHeader(const QString &text)
{
    return text.endsWith(kHeaderEnding, Qt::CaseInsensitive);
}

bool isIconRow(const QString &text)
{
    return !isHeader(text) && !plat::IsNumeric(text, plat::Grouping::None)
        && !plat::IsNumeric(plat::Right(text, 4), plat::Grouping::None);
}

QString headerText(const QString &letter)
{
    const globalStuff::OrderedDict &sectors = globalStuff::IndustryDict;
    const QString name = sectors.HasKey(letter) ? sectors.Value(letter) : QStringLiteral("No Associated Sector");
    // isHeader knows a header by its ending "Sector...", so a name in the sector map must itself
    // end in "Sector" for its row to be recognised.
    return name + QStringLiteral("...");
}

// The keys "*A", "aB", "aC", "cD" give the places 1 for "a" and 3 for "c". Keys of one letter must
// stand together, or the letter gets a second header. The places count rows without headers, so
// each header inserted shifts the later ones by one.
std::vector<Header> headerPlaces(const QStringList &sortKeys)
{
    std::vector<Header> places;
    QString current;
    for (int i = 0; i < int(sortKeys.size()); ++i) {
        const QString s = sortKeys[i].left(1);
        if (s != current && s != kStar) {
            current = s;
            places.push_back({i, s});
        }
    }
    return places;
}

} // namespace equityrows
