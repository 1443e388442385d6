/*
 * Works through tables of small cases that fix how the text functions treat their edges:
 * searching, slicing, splitting into fields, reading numbers, trimming, replacing and converting
 * line ends. Most table rows hold plain literals that are turned into both a QString and a
 * QByteArray, so that one expected value holds both overloads to the same answer. Positions and
 * field numbers count from 1, and a search that finds nothing gives 0. Functions whose names end
 * in B match letters exactly, while their namesakes without it ignore case. The tests share only
 * constant tables, so they can run in any order.
 */
#include "platform/text/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace plat;

namespace {

// Both results are positions in the whole source, not distances from start: searching "abcabc" for
// "bc" from 3 gives 5.
struct SearchCase {
    int start;
    const char *source;
    const char *find;
    int caseless; // InStr
    int exact;    // InStrB
};

// The first two rows differ only in the case of the search text. "Trade" begins at character 6, so
// "trade" is found there without regard to case and not at all by the exact search.
const SearchCase kSearches[] = {
    {1, "Last Trade: 12.50", "trade", 6, 0},
    {1, "Last Trade: 12.50", "Trade", 6, 6},
    {1, "abcabc", "bc", 2, 2},
    {3, "abcabc", "bc", 5, 5},
    {5, "abcabc", "bc", 5, 5},
    {6, "abcabc", "bc", 0, 0},
    {7, "abc", "c", 0, 0},      // start past the end
    {99, "abc", "c", 0, 0},
    {0, "abc", "a", 1, 1},      // a start before the text counts from its beginning
    {-5, "abc", "C", 3, 0},
    {1, "abc", "", 0, 0},       // an empty search text is never found
    {1, "", "a", 0, 0},
    {1, "abc", "abcd", 0, 0},
};

TEST(TextSearch, StringAndBytesAgree)
{
    for (const SearchCase &c : kSearches) {
        SCOPED_TRACE(QStringLiteral("%1 in '%2' from %3").arg(c.find, c.source).arg(c.start).toStdString());
        // Latin-1 makes one character of each byte, so positions in the string and in the bytes
        // coincide and one expected number serves both.
        const QString s = QString::fromLatin1(c.source), f = QString::fromLatin1(c.find);
        const QByteArray bs(c.source), bf(c.find);
        EXPECT_EQ(InStr(c.start, s, f), c.caseless);
        EXPECT_EQ(InStr(c.start, bs, bf), c.caseless);
        EXPECT_EQ(InStrB(c.start, s, f), c.exact);
        EXPECT_EQ(InStrB(c.start, bs, bf), c.exact);
        // The overloads without a start search from the beginning, so only rows that start at 1
        // can be compared with them.
        if (c.start == 1) {
            EXPECT_EQ(InStr(s, f), c.caseless);
            EXPECT_EQ(InStrB(bs, bf), c.exact);
        }
    }
}

TEST(TextSearch, BytePositionsCountBytes)
{
    // "é" is two bytes in UTF-8, so the byte position is one more.
    const QString s = QStringLiteral("café <b>");
    // On a QString even the B form counts characters: c, a, f, é and the blank come first, so
    // "<b>" is at 6.
    EXPECT_EQ(InStrB(s, QStringLiteral("<b>")), 6);
    EXPECT_EQ(InStrB(s.toUtf8(), QByteArray("<b>")), 7);
}

// The slice is taken while the table is built, so the loop only compares; what names the row in a
// failure message.
struct SliceCase {
    const char *what;
    QString got;
    const char *want;
};

TEST(TextSlices, ClampInsteadOfFailing)
{
    const QString s = QStringLiteral("Brackwell");
    // The text has nine letters. A start below 1 is moved to 1 without shortening the length, so
    // Mid(s, 0, 2) is "Br", not "B". The largest length checks that start plus length does not
    // overflow.
    const SliceCase cases[] = {
        {"Left 5", Left(s, 5), "Brack"},
        {"Left 0", Left(s, 0), ""},
        {"Left negative", Left(s, -3), ""},
        {"Left huge", Left(s, 1000), "Brackwell"},
        {"Right 4", Right(s, 4), "well"},
        {"Right negative", Right(s, -1), ""},
        {"Right huge", Right(s, 1000), "Brackwell"},
        {"Mid 3,3", Mid(s, 3, 3), "ack"},
        {"Mid rest", Mid(s, 6), "well"},
        {"Mid negative length is the rest", Mid(s, 6, -4), "well"},
        {"Mid zero length", Mid(s, 2, 0), ""},
        {"Mid start 0", Mid(s, 0, 2), "Br"},
        {"Mid negative start", Mid(s, -7, 3), "Bra"},
        {"Mid last", Mid(s, 9, 5), "l"},
        {"Mid past end", Mid(s, 10, 1), ""},
        {"Mid far past end", Mid(s, 1000, 1000), ""},
        {"Mid huge length", Mid(s, 8, std::numeric_limits<qsizetype>::max()), "ll"},
        {"Mid of empty", Mid(QString(), 1, 1), ""},
    };
    // Qt compares a null and an empty string as equal, so these rows do not tell which of the two
    // comes back.
    for (const SliceCase &c : cases)
        EXPECT_EQ(c.got, QString::fromLatin1(c.want)) << c.what;

    const QByteArray b("Brackwell");
    EXPECT_EQ(Left(b, -1), QByteArray());
    EXPECT_EQ(Right(b, 99), b);
    EXPECT_EQ(Mid(b, 3, 3), QByteArray("ack"));
    EXPECT_EQ(Mid(b, 0, 2), QByteArray("Br"));
    EXPECT_EQ(Mid(b, 20, 2), QByteArray());
}

// Fields past the count are listed as "". A fourth field is only counted, not compared.
struct FieldCase {
    const char *source;
    const char *separator;
    int count;
    const char *first, *second, *third;
};

// Each separator found ends one field and begins another, so ",a," has three fields, the outer two
// empty. An empty separator splits nothing and leaves the whole text as field 1.
const FieldCase kFields[] = {
    {"a,b,c", ",", 3, "a", "b", "c"},
    {"a,,c", ",", 3, "a", "", "c"},
    {",a,", ",", 3, "", "a", ""},
    {"abc", ",", 1, "abc", "", ""},
    {"", ",", 1, "", "", ""}, // an empty text holds one empty field
    {"xSEPySepz", "sep", 3, "x", "y", "z"}, // separator without regard to case
    {"/01 12.50*300/02/", "/", 4, "", "01 12.50*300", "02"},
    {"a<>b<>", "<>", 3, "a", "b", ""},
    {"abc", "", 1, "abc", "", ""},
};

TEST(TextFields, CountAndNth)
{
    for (const FieldCase &c : kFields) {
        SCOPED_TRACE(std::string(c.source) + " split at " + c.separator);
        const QString s = QString::fromLatin1(c.source), sep = QString::fromLatin1(c.separator);
        const QByteArray bs(c.source), bsep(c.separator);
        EXPECT_EQ(CountFields(s, sep), c.count);
        EXPECT_EQ(CountFields(bs, bsep), c.count);
        // Rows with fewer than three fields also check here that asking past the last one gives an
        // empty text.
        const char *want[] = {c.first, c.second, c.third};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(NthField(s, sep, i + 1), QString::fromLatin1(want[i])) << "field " << i + 1;
            EXPECT_EQ(NthField(bs, bsep, i + 1), QByteArray(want[i])) << "field " << i + 1;
        }
        // Fields outside the text are empty.
        EXPECT_EQ(NthField(s, sep, 0), QString());
        EXPECT_EQ(NthField(s, sep, -1), QString());
        EXPECT_EQ(NthField(s, sep, c.count + 1), QString());
        EXPECT_EQ(NthField(bs, bsep, 1000), QByteArray());
        // Byte for byte: the same wherever the case of the separator does not matter.
        if (c.source != std::string("xSEPySepz")) {
            EXPECT_EQ(CountFieldsB(bs, bsep), c.count);
            EXPECT_EQ(NthFieldB(bs, bsep, 2), QByteArray(c.second));
        }
    }
    // The capitals keep "SEP" and "Sep" from matching, so the text stays one field.
    EXPECT_EQ(CountFieldsB("xSEPySepz", "sep"), 1);
    // Only the lower-case "sep" splits, which makes the first field "xSEPy" and the second "z".
    EXPECT_EQ(NthFieldB("xSEPysepz", "sep", 2), QByteArray("z"));
    EXPECT_EQ(NthFieldB("<LI CLASS>a<li class>b", "<li class", 2), QByteArray(">b"));
}

struct ValCase {
    const char *text;
    double value;
};

// Leading blanks and tabs are skipped and reading stops at the first character that cannot
// continue the number: "  -3.5e2x" is -3.5 times 100, or -350. "0.0000001e999" is 1e992, still
// beyond a double's range, hence infinity.
const ValCase kValues[] = {
    {"12.50", 12.5},
    {"  -3.5e2x", -350},
    {"\t+7", 7},
    {"abc", 0},
    {"", 0},
    {"   ", 0},
    {".5", 0.5},
    {"-.25", -0.25},
    {"5.", 5},
    {"1,234", 1},
    {"1.2.3", 1.2},
    {"12e", 12},        // an exponent without digits is not part of the number
    {"12e+", 12},
    {"3E-2", 0.03},
    {"-", 0},
    {"- 5", 0},
    {".", 0},
    {"$12", 0},
    {"007", 7},
    {"1e999", std::numeric_limits<double>::infinity()},
    {"1e-999", 0},
    {"0.0000001e999", std::numeric_limits<double>::infinity()},
    // An exponent too long for any integer saturates instead of overflowing.
    {"1e99999999999999999999", std::numeric_limits<double>::infinity()},
    {"-1e99999999999999999999", -std::numeric_limits<double>::infinity()},
    {"1e-99999999999999999999", 0},
    {"0e99999999999999999999", 0},
    {"1,234.5", 1},
};

TEST(TextVal, LeadingNumberOrZero)
{
    for (const ValCase &c : kValues) {
        // This comparison allows a few units in the last place, so 0.03 need not match bit for
        // bit. Infinities of the same sign are equal, and so are 0 and -0.
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(c.text)), c.value) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(Val(QByteArray(c.text)), c.value) << '"' << c.text << '"';
    }
    // The euro sign lies outside Latin-1, so this case cannot go through the table's conversion.
    EXPECT_EQ(Val(QStringLiteral("12€")), 12);
}

TEST(TextNumeric, WholeTextWithOrWithoutGrouping)
{
    // Stricter than Val: a blank at either end, an exponent or trailing text makes the whole text
    // fail. Grouping only adds texts: "1,234.50" passes with it, but "1.234,5" fails because its
    // comma follows the point.
    const struct {
        const char *text;
        bool plain, grouped;
    } cases[] = {
        {"1234", true, true},       {"-3.21", true, true},    {"+45.67", true, true},
        {".5", true, true},         {"5.", true, true},       {"1,234,567", false, true},
        {"1,234.50", false, true},  {"1.234,5", false, false}, {",123", false, false},
        {"1,", false, false},       {"1,,2", false, false},   {"", false, false},
        {"-", false, false},        {".", false, false},      {"1.2.3", false, false},
        {" 12", false, false},      {"12 ", false, false},    {"1e5", false, false},
        {"12.5c", false, false},    {"--1", false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(IsNumeric(QByteArray(c.text), Grouping::None), c.plain) << c.text;
        EXPECT_EQ(IsNumeric(QByteArray(c.text), Grouping::Allowed), c.grouped) << c.text;
        EXPECT_EQ(IsNumeric(QString::fromLatin1(c.text), Grouping::Allowed), c.grouped) << c.text;
    }
    // A digit outside ASCII is no digit of ours.
    EXPECT_FALSE(IsNumeric(QStringLiteral("1\u0661"), Grouping::None));
}

TEST(TextTrim, BlanksAndTabs)
{
    // Only the ends are trimmed; the blank between a and b stays.
    EXPECT_EQ(Trim(QStringLiteral(" \t a b \t ")), QStringLiteral("a b"));
    EXPECT_EQ(LTrim(QStringLiteral(" \t a b \t ")), QStringLiteral("a b \t "));
    EXPECT_EQ(RTrim(QStringLiteral(" \t a b \t ")), QStringLiteral(" \t a b"));
    EXPECT_EQ(Trim(QStringLiteral("   ")), QString());
    // The program's line separator is content, not a blank.
    EXPECT_EQ(Trim(QStringLiteral("\rnote\r")), QStringLiteral("\rnote\r"));
    // Page bytes lose their line ends too.
    EXPECT_EQ(Trim(QByteArray("\r\n\t 12.50 \r\n")), QByteArray("12.50"));
    EXPECT_EQ(Trim(QByteArray(" \r\n ")), QByteArray());
}

TEST(TextReplace, CaseAndEmptySearch)
{
    // Without regard to case both "B" and "b" are replaced; the exact form below leaves the "B".
    EXPECT_EQ(ReplaceAll(QStringLiteral("a*B*b"), QStringLiteral("b"), QStringLiteral("x")),
              QStringLiteral("a*x*x"));
    EXPECT_EQ(ReplaceAllB(QStringLiteral("a*B*b"), QStringLiteral("b"), QStringLiteral("x")),
              QStringLiteral("a*B*x"));
    // An empty replacement deletes each match, here the grouping commas.
    EXPECT_EQ(ReplaceAllB(QByteArray("1,234,567"), QByteArray(","), QByteArray()),
              QByteArray("1234567"));
    // Replacing "" would otherwise insert between every character.
    EXPECT_EQ(ReplaceAll(QStringLiteral("abc"), QString(), QStringLiteral("-")), QStringLiteral("abc"));
    EXPECT_EQ(ReplaceAllB(QStringLiteral("abc"), QString(), QStringLiteral("-")), QStringLiteral("abc"));
    EXPECT_EQ(ReplaceAllB(QByteArray("abc"), QByteArray(), QByteArray("-")), QByteArray("abc"));
}

TEST(TextLineEnds, CrAndLf)
{
    // "\r\n" is one line end and must be taken as a pair, or it would become two. In the opposite
    // order, "\n\r", the characters are two line ends and give a blank line.
    EXPECT_EQ(CrToLf(QStringLiteral("a\rb\r\nc\n\rd")), QStringLiteral("a\nb\nc\n\nd"));
    EXPECT_EQ(LfToCr(QStringLiteral("a\nb\r\nc")), QStringLiteral("a\rb\rc"));
    const QString stored = QStringLiteral("Brackwell\rInformation\r\rDone.");
    // The round trip restores the text because it holds only "\r" line ends; a "\r\n" would come
    // back as "\r".
    EXPECT_EQ(LfToCr(CrToLf(stored)), stored);
}

} // namespace
