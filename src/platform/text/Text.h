#pragma once
// The text functions the program's routines are written with. Positions are
// 1-based and 0 means "not found", as in the original framework. QString
// overloads serve the program's own texts; QByteArray overloads serve web
// pages, which are parsed as bytes with positions counted in bytes.

#include <QByteArray>
#include <QString>

namespace plat {

// Line separator of every text the program builds and stores.
inline constexpr QChar kCR = QChar(u'\r');

// Search without regard to case; start is 1-based. 0 when absent, and an
// empty search text is never found.
int InStr(const QString &source, const QString &find);
int InStr(int start, const QString &source, const QString &find);
int InStr(const QByteArray &source, const QByteArray &find);
int InStr(int start, const QByteArray &source, const QByteArray &find);
// Search with regard to case (byte-exact).
int InStrB(const QString &source, const QString &find);
int InStrB(int start, const QString &source, const QString &find);
int InStrB(const QByteArray &source, const QByteArray &find);
int InStrB(int start, const QByteArray &source, const QByteArray &find);

// Slices never fail: a start or length outside the text is clamped, and an
// empty text comes back when nothing is left. A start before 1 counts from
// the first character; a negative length of Mid means "to the end".
QString Left(const QString &s, qsizetype count);
QString Right(const QString &s, qsizetype count);
QString Mid(const QString &s, qsizetype start, qsizetype length = -1);
QByteArray Left(const QByteArray &s, qsizetype count);
QByteArray Right(const QByteArray &s, qsizetype count);
QByteArray Mid(const QByteArray &s, qsizetype start, qsizetype length = -1);

// Fields by separator (1-based field index; the separator is matched
// without regard to case). A missing field is empty. An empty text holds
// one empty field, so CountFields("", ",") is 1.
QString NthField(const QString &s, const QString &separator, int index);
int CountFields(const QString &s, const QString &separator);
QByteArray NthField(const QByteArray &s, const QByteArray &separator, int index);
int CountFields(const QByteArray &s, const QByteArray &separator);

// The numeric value of a text: its leading number after leading blanks
// (sign, digits, one decimal point, an exponent), 0 when there is none.
// Never throws. "1,234" is 1: thousands separators end the number.
double Val(const QString &s);
double Val(const QByteArray &s);

// The one conversion of a real to a whole number, as the original's integer
// conversion: toward zero, NaN gives 0, values beyond the Int32 range clamp.
int ToInt32(double value);

QString Trim(const QString &s);
QString LTrim(const QString &s);
QString RTrim(const QString &s);
QByteArray Trim(const QByteArray &s);

// Replace every occurrence; ReplaceAll ignores case, ReplaceAllB does not.
QString ReplaceAll(const QString &s, const QString &find, const QString &with);
QString ReplaceAllB(const QString &s, const QString &find, const QString &with);
QByteArray ReplaceAllB(const QByteArray &s, const QByteArray &find, const QByteArray &with);

// Number masks: "#" a digit shown only when there is one, "0" a digit always
// shown, "," groups thousands, "." the decimal point, "-" the sign of a
// negative value where it stands (without one a negative value gets a
// leading "-"), "%" multiplies by 100 and stands where it is ("###.00%"),
// other characters are copied ("$#,###").
// The value is rounded half away from zero to the mask's decimals; a value
// that is not finite formats as 0.
QString Format(double value, const QString &mask);

// The original's Str(): shortest plain form of a number ("12", "1.5").
QString Str(double value);

} // namespace plat

namespace plat {
// The program's texts use the carriage return; Qt's widgets use the line
// feed. Widgets of the platform layer convert with these two only.
QString CrToLf(const QString &s);
QString LfToCr(const QString &s);
} // namespace plat
