#pragma once
// The one reader of the packed day strings of a monthly price record (see
// MonthRecord.h for the frame): the chart series and the price table both
// read a month's days through it.

#include <QString>
#include <QStringView>
#include <vector>

namespace update {

// The days 1 to `count` of a packed day string. content[d] is the text after
// day d's first tag "/DD" up to the next "/", found[d] whether that tag was
// there with its closing "/" (index 0 is unused). A day without its tag has
// empty content.
struct DayEntries {
    std::vector<QStringView> content;
    std::vector<bool> found;
};
DayEntries ReadDays(QStringView text, int count);

// The number of the string's last tag: the two characters before its final
// "/" read as a number (0 when there are none).
int LastTag(QStringView text);

} // namespace update
