/*
 * Writes one day's close and volume into the equity's month row, starting a new row when the month
 * has none; a zero price empties the day.
 */
#include "update/History.h"

#include "update/MonthRecord.h"

#include "platform/text/Text.h"

namespace globalStuff {

void SaveCell(double price, double volume, const plat::Date &day, const QString &equityID)
{
    QString content;
    if (price != 0)
        content = update::CloseAndVolume(plat::Format(price, QStringLiteral("######.00")),
                                         plat::Format(volume, QStringLiteral("#######")), volume != 0);
    const int month = day.Month();
    const int year = day.Year();
    const std::optional<update::MonthRow> found = update::FindMonth(equityID, month, year);
    update::MonthRow row = found ? *found : update::NewMonth(month, year);
    // Only the close and volume string is edited; daysHL goes back as it was read.
    row.days = update::EditDay(row.days, day.Day(), content);
    update::WriteMonth(equityID, month, year, row);
}

} // namespace globalStuff
