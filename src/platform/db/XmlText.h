#pragma once
// The characters of our XML dumps: which texts XML can carry, their escaped
// form, and the most a value may hold. The dump writes by these rules and
// the load refuses a file that breaks them, so whatever a load accepts the
// next dump can write again.

#include <QString>
#include <QStringView>

namespace plat::db::detail {

// The largest value a dump may hold, counted as the file holds it (UTF-16,
// two bytes a character): notes and day strings are a few kilobytes, and a
// huge value would only cost the load time and memory.
constexpr qsizetype MaxValueBytes = 4 * 1024 * 1024;
constexpr qsizetype MaxValueChars = MaxValueBytes / 2;

// True when XML 1.0 can carry the text (escaped where needed): no control
// characters but tab, line feed and carriage return, no U+FFFE or U+FFFF,
// no unpaired surrogate.
bool xmlCarries(QStringView text);

// The end of the run of characters from i on (before n) that need no look:
// no markup character, quote, control character, surrogate or character
// from U+E000 up. Most of a dump is such runs (digits, letters, "/" and "*"
// of the day strings), so they are found eight characters at a time where
// the processor allows.
qsizetype plainRunEnd(const char16_t *p, qsizetype i, qsizetype n);

// Appends the text with markup characters, quotes, line ends and tabs
// written as references; false (and nothing appended) when XML cannot carry
// it.
bool appendEscaped(QString &out, const char16_t *p, qsizetype n);

// The same for a text given as UTF-8 bytes (as SQLite keeps it), which
// saves SQLite's conversion to UTF-16 for the usual all-ASCII values.
// Returns Written, or NotAscii / NotCarried with nothing appended: the
// caller then takes the UTF-16 route.
enum class AsciiEscape { Written, NotAscii, NotCarried };
AsciiEscape appendEscapedAscii(QString &out, const char *p, qsizetype n);

} // namespace plat::db::detail
