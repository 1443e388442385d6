#pragma once
// The text functions the program's routines are written with. Positions are
// 1-based and 0 means "not found", so a position is also a truth value.
// QString overloads serve the program's own texts; QByteArray overloads serve
// web pages, which are parsed as bytes with positions counted in bytes.

#include <QByteArray>
#include <QString>

#include <optional>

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
// The same with the separator matched byte for byte, as web pages are read.
QByteArray NthFieldB(const QByteArray &s, const QByteArray &separator, int index);
int CountFieldsB(const QByteArray &s, const QByteArray &separator);

// The numeric value of a text: its leading number after leading blanks
// (sign, digits, one decimal point, an exponent), 0 when there is none.
// Never throws. "1,234" is 1: thousands separators end the number.
double Val(const QString &s);
double Val(const QByteArray &s);

// The whole text reads as one decimal number: an optional sign, digits and
// at most one decimal point; no blanks, no exponent, and the empty text is
// not numeric. With Grouping::Allowed thousands commas may stand between
// digits of the whole part ("1,234.5"), as the index pages write them; the
// value of such a text is read once its commas are removed, since Val stops
// at ",".
enum class Grouping { None, Allowed };
bool IsNumeric(const QByteArray &text, Grouping grouping);
bool IsNumeric(const QString &text, Grouping grouping);

// The one conversion of a real to a whole number: toward zero, NaN gives 0,
// values beyond the Int32 range clamp, so it never has undefined behaviour.
int ToInt32(double value);
// The same for a number read from outside (a web page, a file): none when it
// is NaN or beyond the Int32 range, so the caller can refuse it instead of
// working with a clamped value.
std::optional<int> ToInt32Checked(double value);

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
// negative value where it stands, "%" multiplies by 100 and stands where it
// is ("###.00%"), other characters are copied ("$#,###").
// A mask without "-" writes the size of a negative value without a sign
// (-5.5 with "######.00" is "5.50"): a caller that must show the sign puts
// it in front itself or uses a mask with "-".
// The value is rounded once, half away from zero, to the mask's decimals,
// from the shortest decimal text that reads back as the same double: 1.005
// with "#.00" is "1.01", and 165283787858.27478 with "0.00" is
// "165283787858.27". A value that is not finite (also once "%" has scaled
// it) formats as the mask's zero.
QString Format(double value, const QString &mask);

// The shortest plain form of a number ("12", "1.5"), never with an exponent.
QString Str(double value);

} // namespace plat

namespace plat {
// The program's texts use the carriage return; Qt's widgets use the line
// feed. Widgets of the platform layer convert with these two only.
QString CrToLf(const QString &s);
QString LfToCr(const QString &s);
} // namespace plat
