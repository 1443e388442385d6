// The dump load's pull reader: the XML it reads, what it refuses and where,
// and the texts of files in the encodings it reads.

#include "platform/db/XmlFileText.h"
#include "platform/db/XmlPullReader.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it must stand in QString's own namespace,
// the global one, and not in the unnamed namespace below. It makes a failed EXPECT_EQ print
// readable text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using plat::db::detail::lineAndColumn;
using plat::db::detail::XmlFileText;
using plat::db::detail::XmlPullReader;
using Token = XmlPullReader::Token;
using Fault = XmlPullReader::Fault;

// Hands out a text in pieces of a few units.
class PieceSource : public plat::db::detail::XmlTextSource {
public:
    // Only a view is kept, so the text must outlive the source.
    PieceSource(QStringView text, qsizetype piece) : m_text(text), m_piece(piece) {}
    bool readPiece(QString &out, qsizetype units) override
    {
        // The smallest of what is asked for, the piece size and what is left. With 10 units left,
        // a request for 64 and a piece of 7, it hands out 7 and then 3. At the end n is 0: nothing
        // is appended and the result is still true, so the end shows as an empty piece and not as
        // a failure.
        const qsizetype n = std::min({units, m_piece, m_text.size() - m_at});
        // Pieces are cut by UTF-16 units with no regard to content, so a surrogate pair, a CR LF
        // or a reference may be split between two calls.
        out.append(m_text.mid(m_at, n));
        m_at += n;
        return true;
    }
    QString readError() const override { return {}; }

private:
    QStringView m_text;
    qsizetype m_piece;
    qsizetype m_at = 0;
};

// Everything a reader gives for a text: each token with its name, text,
// attributes asked for and note of an unpaired surrogate, and the fault
// with its detail, name and place. Texts are read with the limit, every
// third one (or every one) checked but not kept.
QString everything(XmlPullReader &r, qsizetype limit, bool keepNone = false)
{
    // The result is one string, so two readers can be compared with a single ==, and any
    // difference in token order, text or fault place shows in it.
    QStringList out;
    for (int i = 0;; ++i) {
        // Tokens 2, 5, 8 and so on are read without keeping their text. Mixing both modes in one
        // run shows that a text not kept leaves the reader in the right place for the next one.
        const bool keep = !keepNone && i % 3 != 2;
        const Token token = r.readNext(limit, keep);
        // The name is asked for only where the reader gives one.
        const bool named = token == Token::StartElement || token == Token::EndElement || r.fault() == Fault::EntityReference;
        // text() is asked for after each token, not just after Text, so what it gives for tags and
        // faults must agree between the readers as well.
        out << QString::number(int(token)) + QLatin1Char(' ') + (named ? r.name().toString() : QString()) + QLatin1Char('[')
                + r.text().toString() + QLatin1Char(']') + (r.textHasUnpairedSurrogate() ? QStringLiteral("u") : QString());
        if (token == Token::StartElement) {
            // These are the attribute names the sample documents use most; a missing one is looked
            // up too. Attributes with other names are not compared by value.
            for (const char *name : {"x", "y", "z", "e", "b"}) {
                const QStringView v = r.attributes().value(QLatin1StringView(name));
                // A null view means the attribute is absent and is written as "-"; an empty value
                // is written as an empty string. That keeps e="" apart from no e at all.
                out << (v.isNull() ? QStringLiteral("-") : v.toString());
            }
        }
        // These two tokens are the only way out of the loop. The position is recorded here alone,
        // so places are compared for the end or the fault and not for each token.
        if (token == Token::Invalid || token == Token::EndDocument) {
            const auto [line, column] = r.position();
            out << QStringLiteral("fault %1 %2:%3 %4").arg(int(r.fault())).arg(line).arg(column).arg(r.faultDetail());
            return out.join(QLatin1Char('|'));
        }
    }
}

// Reading a text in pieces of a few units gives what reading it whole does.
void expectSameInPieces(const QString &xml, qsizetype limit = XmlPullReader::NoLimit)
{
    // With keepNone false two texts in three may be kept; with true none is, which lets long texts
    // be checked without being gathered.
    for (const bool keepNone : {false, true}) {
        XmlPullReader whole(xml);
        const QString expected = everything(whole, limit, keepNone);
        // A piece of 1 cuts between any two units. The larger sizes move the cuts about, and 64
        // takes many of the short samples in one piece.
        for (const qsizetype piece : {1, 2, 3, 7, 64}) {
            PieceSource source(xml, piece);
            XmlPullReader r(source);
            const QString got = everything(r, limit, keepNone);
            // The comparison is made inside EXPECT_TRUE so that the message can set the piece
            // size, the document and both results under each other.
            EXPECT_TRUE(got == expected) << "pieces of " << piece << (keepNone ? ", texts not kept: " : ": ")
                                         << xml.toStdString() << "\n got      " << got.toStdString() << "\n expected "
                                         << expected.toStdString();
        }
    }
}

// The tokens of a text on one line: <a> [text] </a> end, or the fault's
// detail at its line and column.
QString trace(const QString &xml)
{
    // Each document traced is first read in pieces, so the tables of cases below test both ways of
    // reading without saying so.
    expectSameInPieces(xml);
    XmlPullReader r(xml);
    QStringList out;
    for (;;) {
        // The return statements under EndDocument and Invalid end the outer loop; a break here
        // leaves only the switch.
        switch (r.readNext()) {
        case Token::StartElement:
            out << QLatin1Char('<') + r.name().toString() + QLatin1Char('>');
            break;
        case Token::EndElement:
            out << QStringLiteral("</") + r.name().toString() + QLatin1Char('>');
            break;
        case Token::Text:
            // A line feed is written as a backslash and an n to keep the trace on one line, which
            // is why the expected strings below hold \\n.
            out << QLatin1Char('[') + r.text().toString().replace(QLatin1Char('\n'), QLatin1String("\\n")) + QLatin1Char(']');
            break;
        case Token::EndDocument:
            out << QStringLiteral("end");
            return out.join(QLatin1Char(' '));
        case Token::Invalid: {
            const auto [line, column] = r.position();
            out << QStringLiteral("fault %1:%2 %3").arg(line).arg(column).arg(r.faultDetail());
            return out.join(QLatin1Char(' '));
        }
        }
    }
}

// The trace shows names and texts but no attributes; those have a test of their own below. An
// empty-element tag must give both a start and an end, so <b/> traces as <b> </b>.
TEST(XmlPullReaderTest, ReadsTheFormsXmlAllows)
{
    struct Case {
        const char *what;
        QString xml;
        QString tokens;
    };
    // Adjoining text, references and CDATA come out as one token. In the CDATA case the first
    // section holds "<y> & ]]" and the second ">z", which together give the ]]> that one section
    // cannot hold.
    const Case cases[] = {
        {"declaration, comments and instructions outside the root",
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<!-- c --><?pi data?>\n<a/>\n<!-- after --><?x?>\n"),
         QStringLiteral("<a> </a> end")},
        {"declaration in single quotes, standalone",
         QStringLiteral("<?xml version='1.0' standalone='yes' ?><a></a>"), QStringLiteral("<a> </a> end")},
        {"empty-element tags and spaces before the ends",
         QStringLiteral("<a><b/><c /><d></d ><e\n>x</e\t></a  >"),
         QStringLiteral("<a> <b> </b> <c> </c> <d> </d> <e> [x] </e> </a> end")},
        {"the five entities and character references",
         QStringLiteral("<a>&lt;&gt;&amp;&apos;&quot;&#65;&#x42;&#x1F600;&#x10FFFF;</a>"),
         QStringLiteral("<a> [<>&'\"AB\U0001F600\U0010FFFF] </a> end")},
        {"CDATA joined with the text around it", QStringLiteral("<a>x<![CDATA[<y> & ]]]]><![CDATA[>z]]>!</a>"),
         QStringLiteral("<a> [x<y> & ]]>z!] </a> end")},
        {"comments and instructions inside a text are left out", QStringLiteral("<a>1<!-- x -->2<?p q?>3<!---->4</a>"),
         QStringLiteral("<a> [1234] </a> end")},
        {"line ends become line feeds", QStringLiteral("<a>1\r\n2\r3\n4<![CDATA[\r\n]]></a>"),
         QStringLiteral("<a> [1\\n2\\n3\\n4\\n] </a> end")},
        {"whitespace and stray text between elements", QStringLiteral("<a> <b/> stray ]] > </a>"),
         QStringLiteral("<a> [ ] <b> </b> [ stray ]] > ] </a> end")},
        {"names beyond ASCII", QString::fromUtf8("<\xC3\xA9l\xC2\xB7" "1-_.>\xE2\x82\xAC</\xC3\xA9l\xC2\xB7" "1-_.>"),
         QString::fromUtf8("<\xC3\xA9l\xC2\xB7" "1-_.> [\xE2\x82\xAC] </\xC3\xA9l\xC2\xB7" "1-_.> end")},
        {"characters above U+FFFF as they are", QStringLiteral("<a>\U0001F600</a>"),
         QStringLiteral("<a> [\U0001F600] </a> end")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(trace(c.xml), c.tokens);
    }
}

TEST(XmlPullReaderTest, RefusesWhatXmlDoesNotAllowWhereItStands)
{
    // detail need only be a part of the trace, so a case may give just the start of a message.
    // Line and column are checked where a case gives them.
    struct Case {
        QString xml;
        const char *detail;
        int line = 0, column = 0; // 0: not checked
    };
    const Case cases[] = {
        {QStringLiteral("<a>\n  <b></c></a>"), "the element b ends with </c>", 2, 6},
        {QStringLiteral("</a>"), "the end tag </a> has no start tag", 1, 1},
        {QStringLiteral("<a><b>"), "the file ends inside the element b", 1, 7},
        {QStringLiteral("<a><b x=\"1\""), "the file ends inside the tag <b>"},
        {QStringLiteral("<a><"), "the file ends inside a tag"},
        {QStringLiteral("<a><!-- x -"), "the file ends inside a comment"},
        {QStringLiteral("<a><![CDATA[x]]"), "the file ends inside a CDATA section"},
        {QStringLiteral("<a>&am"), "the file ends inside a reference"},
        {QStringLiteral("<a><?p x"), "the file ends inside a processing instruction"},
        {QStringLiteral("<a><b x=1/></a>"), "the value of the attribute x is not quoted", 1, 9},
        {QStringLiteral("<a><b x/></a>"), "the attribute x has no value"},
        {QStringLiteral("<a x=\"1\"y=\"2\"/>"), "the tag <a> is malformed", 1, 9},
        {QStringLiteral("<a x=\"1\" x='2'/>"), "the tag <a> has the attribute x twice", 1, 10},
        {QStringLiteral("<a x=\"a<b\"/>"), "the value of the attribute x holds <", 1, 8},
        {QStringLiteral("<a/ >"), "the tag <a> is malformed"},
        {QStringLiteral("<a></a >\n<b/>"), "a second root element", 2, 1},
        {QStringLiteral("<a/>x"), "text outside the root element", 1, 5},
        {QStringLiteral("x<a/>"), "text outside the root element", 1, 1},
        {QStringLiteral("<![CDATA[x]]><a/>"), "text outside the root element"},
        {QStringLiteral("<a>&amp;</a>&amp;"), "text outside the root element"},
        {QStringLiteral("<a>\n\n  \x01</a>"), "the character U+0001, which XML does not allow", 3, 3},
        {QStringLiteral("<a>") + QChar(0xFFFE) + QStringLiteral("</a>"), "the character U+FFFE"},
        {QStringLiteral("<a x=\"\x02\"/>"), "the character U+0002"},
        {QStringLiteral("<a><!-- \x03 --></a>"), "the character U+0003"},
        {QStringLiteral("<a>\U0001F600&#0;</a>"), "the reference &#0; names a character XML does not allow", 1, 5},
        {QStringLiteral("<a>&#xD800;</a>"), "the reference &#xD800;"},
        {QStringLiteral("<a>&#x110000;</a>"), "the reference &#x110000;"},
        {QStringLiteral("<a>&#99999999999999999999;</a>"), "names a character XML does not allow"},
        {QStringLiteral("<a x=\"&#1;\"/>"), "the reference &#1;"},
        {QStringLiteral("<a>&#x;</a>"), "a malformed character reference"},
        {QStringLiteral("<a>&#12a;</a>"), "a malformed character reference"},
        {QStringLiteral("<a>a & b</a>"), "a & that begins no reference", 1, 6},
        {QStringLiteral("<a>&lt</a>"), "a & that begins no reference"},
        {QStringLiteral("<a>x]]>y</a>"), "the text holds ]]>", 1, 5},
        {QStringLiteral("<1a/>"), "a tag without a valid name"},
        {QStringLiteral("< a/>"), "a tag without a valid name"},
        {QStringLiteral("<a></ a>"), "an end tag without a valid name"},
        {QStringLiteral("<a></a b>"), "the tag </a> is malformed"},
        {QStringLiteral("<a><!-- a -- b --></a>"), "a comment holds --"},
        {QStringLiteral("<a><!-- a ---></a>"), "a comment holds --"},
        {QStringLiteral("<a><!ELEMENT a></a>"), "a malformed declaration"},
        {QStringLiteral(" <?xml version=\"1.0\"?><a/>"), "an XML declaration that is not at the start of the file"},
        {QStringLiteral("<a><?XML x?></a>"), "an XML declaration that is not at the start of the file"},
        {QStringLiteral("<?xml encoding=\"UTF-8\"?><a/>"), "a malformed XML declaration"},
        {QStringLiteral("<?xml version=\"2.0\"?><a/>"), "a malformed XML declaration"},
        {QStringLiteral("<?xml version=\"1.0\" standalone=\"maybe\"?><a/>"), "a malformed XML declaration"},
        {QStringLiteral("<?xml version=\"1.0\"?>"), "the file holds no element"},
        {QString(), "the file holds no element", 1, 1},
        {QStringLiteral("<!-- only -->\n"), "the file holds no element", 2, 1},
        {QStringLiteral("<x:a xmlns:x=\"u\"/>"), "the name x:a has a namespace prefix, which a dump never uses"},
        {QStringLiteral("<a><b>\r\n<c>\r\n</d></b></a>"), "the element c ends with </d>", 3, 1},
    };
    // trace() also compares reading in pieces, so each refusal must have the same message and
    // place however the text is cut.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.xml.toStdString());
        const QString got = trace(c.xml);
        EXPECT_TRUE(got.contains(QString::fromUtf8(c.detail))) << got.toStdString();
        // Some details are plain words, so this makes sure that they came from a fault and not
        // from a text in the trace.
        EXPECT_TRUE(got.contains(QStringLiteral("fault "))) << got.toStdString();
        if (c.line != 0) {
            EXPECT_TRUE(got.contains(QStringLiteral("fault %1:%2 ").arg(c.line).arg(c.column))) << got.toStdString();
        }
    }
}

TEST(XmlPullReaderTest, DocumentTypesEntitiesAndLongTextsAreFaultsOfTheirOwn)
{
    // Reads a document to its end or first fault and gives the fault with the name the reader then
    // holds. For an entity reference that is the entity's name without & and ;.
    const auto faultOf = [](const QString &xml, qsizetype limit = XmlPullReader::NoLimit) {
        XmlPullReader r(xml);
        Token t;
        while ((t = r.readNext(limit)) != Token::Invalid && t != Token::EndDocument) {
        }
        // A fault stays: the reader gives nothing more.
        EXPECT_EQ(r.readNext(), t);
        // The name is copied into a QString because the reader it is a view from ends with this
        // call.
        return std::make_pair(r.fault(), r.name().toString());
    };
    EXPECT_EQ(faultOf(QStringLiteral("<!DOCTYPE a>\n<a/>")).first, Fault::DocumentType);
    EXPECT_EQ(faultOf(QStringLiteral("<a><!DOCTYPE a></a>")).first, Fault::DocumentType);
    EXPECT_EQ(faultOf(QStringLiteral("<a>x &xxe; y</a>")), std::make_pair(Fault::EntityReference, QStringLiteral("xxe")));
    EXPECT_EQ(faultOf(QStringLiteral("<a b=\"&e1;\"/>")), std::make_pair(Fault::EntityReference, QStringLiteral("e1")));

    // The limit counts the characters a text gives, whatever it took in the file.
    struct Case {
        QString xml;
        qsizetype fits;
    };
    // fits is the exact length of the text in UTF-16 units. "&amp;&#x1F600;&lt;" gives 1 + 2 + 1 =
    // 4, as the character above U+FFFF takes two units, and each CR LF counts as the one line feed
    // it becomes.
    const Case limits[] = {
        {QStringLiteral("<a>12345</a>"), 5},
        {QStringLiteral("<a>&amp;&#x1F600;&lt;</a>"), 4},
        {QStringLiteral("<a>1<![CDATA[234]]>5</a>"), 5},
        {QStringLiteral("<a>1\r\n2\r\n3</a>"), 5},
    };
    for (const Case &c : limits) {
        SCOPED_TRACE(c.xml.toStdString());
        EXPECT_EQ(faultOf(c.xml, c.fits).first, Fault::None);
        // One unit less must fail, which together with the line above pins the limit as inclusive.
        EXPECT_EQ(faultOf(c.xml, c.fits - 1).first, Fault::TooLong);
        // Run at the limit and just below it, so that a cut between pieces neither counts a unit
        // twice nor moves the place of the fault.
        expectSameInPieces(c.xml, c.fits);
        expectSameInPieces(c.xml, c.fits - 1);
    }
}

TEST(XmlPullReaderTest, ReadsTheSameInPiecesAsWhole)
{
    // Every form above is read in pieces too (trace()); these cut the
    // harder ones at every place.
    const QString docs[] = {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<a x=\"&lt;\U0001F600&#x1F600;&amp;\r\nq\" y='&#65;'>"
                       "v&lt;\U0001F600&#x10FFFF;w\r\n<!-- a comment -->x<![CDATA[<y>\r\n]]]]>z<?pi d?>"
                       "<b e=\"\"/>\U0001F600</a>\r\n<!-- after -->"),
        QStringLiteral("<a>\n<b x=\"1<2\"/></a>"),
        QStringLiteral("<a>\r\n\r\n<b>\r\n</c></a>"),
        QStringLiteral("<a>x") + QChar(0xD800) + QStringLiteral("</a>"),
        QStringLiteral("<a><!DOCTYPE a></a>"),
        QStringLiteral("<a>x &xxe; y</a>"),
        QStringLiteral("<a/>\n\n  <?pi?> <!-- --> \r\n"),
        QStringLiteral("<a/>\n\n  <?pi?> <!-- --> \r\n<b/>"),
        QStringLiteral("\n<?xml version=\"1.0\"?><a/>"),
        // Names cut by a window's end far from their start.
        QStringLiteral("<a><b attribute_long_name=\"1\" attribute_long_name_two=\"2\"/></a>"),
        QStringLiteral("<a><b attribute_long_name=\"1\" attribute_long_name=\"2\"/></a>"),
        QStringLiteral("<a><prefix_long_name:element/></a>"),
        QStringLiteral("<a b_long_name:with_prefix=\"1\"/>"),
        QStringLiteral("<a>&entity_long_name\U0001F600;</a>"),
        QStringLiteral("<a>&entity_long_name") + QChar(0xD800) + QStringLiteral("x;</a>"),
        // Texts long enough to go on across several windows when not kept.
        QStringLiteral("<a>") + QStringLiteral("plain text ]] > &amp; \U0001F600\r\n<!-- c --><![CDATA[d]]>").repeated(20)
            + QStringLiteral("</a>"),
        QStringLiteral("<a>") + QStringLiteral("x").repeated(300) + QStringLiteral("]]>") + QStringLiteral("</a>"),
        QStringLiteral("<a>") + QStringLiteral("y").repeated(300) + QChar(0xDC00) + QStringLiteral("y</a>"),
        QStringLiteral("<a>") + QStringLiteral("z\n").repeated(300) + QStringLiteral("\x01</a>"),
    };
    for (const QString &xml : docs)
        expectSameInPieces(xml);
    // The first text of docs[0] begins v, <, two surrogate pairs, w and a line end. The first four
    // characters fill 6 units, so w is the one too many; a limit of 7 takes w in and is passed at
    // the CR LF.
    expectSameInPieces(docs[0], 6);
    expectSameInPieces(docs[0], 7);
}

TEST(XmlPullReaderTest, PlainTextsAreViewsIntoTheTextAndAttributesAreReadOnRequest)
{
    const QString xml = QStringLiteral("<a x=\"1\" y='2 &amp; &#34;3&#34;' z=\"l1\nl2\tt\r\nu\" e=\"\" xmlns:p=\"u\">"
                                       "plain<b/>one &amp; two<c/>three</a>");
    // True when a view points into the buffer of xml itself, which shows that the reader made no
    // copy. It relies on xml staying unchanged while the test runs.
    const auto inXml = [&](QStringView v) { return v.data() >= xml.data() && v.data() < xml.data() + xml.size(); };
    XmlPullReader r(xml);
    // The tag also declares a namespace prefix, xmlns:p, and is accepted all the same; it is a
    // prefixed element name that the refusals above fault.
    ASSERT_EQ(r.readNext(), Token::StartElement);
    const auto attrs = r.attributes();
    EXPECT_EQ(attrs.value(QLatin1StringView("x")), QStringLiteral("1"));
    EXPECT_TRUE(inXml(attrs.value(QLatin1StringView("x"))));
    // Resolving references changes the characters, so this value cannot be a plain view of the
    // file's text as x is.
    EXPECT_EQ(attrs.value(QLatin1StringView("y")), QStringLiteral("2 & \"3\""));
    // Inside an attribute value a line feed, a tab and a CR LF each become one space, unlike in
    // element text, where line ends become line feeds.
    EXPECT_EQ(attrs.value(QLatin1StringView("z")), QStringLiteral("l1 l2 t u"));
    EXPECT_TRUE(attrs.value(QLatin1StringView("e")).isEmpty());
    // An attribute that is present but empty is empty and not null; callers tell it from a missing
    // one by isNull() alone.
    EXPECT_FALSE(attrs.value(QLatin1StringView("e")).isNull());
    // Names are matched by case: the tag has x but no X.
    EXPECT_TRUE(attrs.value(QLatin1StringView("X")).isNull());

    ASSERT_EQ(r.readNext(), Token::Text);
    EXPECT_EQ(r.text(), QStringLiteral("plain"));
    EXPECT_TRUE(inXml(r.text()));
    ASSERT_EQ(r.readNext(), Token::StartElement);
    // The attributes belong to the current tag, so the x of <a> must not show through on <b/>.
    EXPECT_TRUE(r.attributes().value(QLatin1StringView("x")).isNull());
    ASSERT_EQ(r.readNext(), Token::EndElement);
    ASSERT_EQ(r.readNext(), Token::Text);
    EXPECT_EQ(r.text(), QStringLiteral("one & two"));
    // A text with a reference has to be put together elsewhere, so it is no view into xml, unlike
    // "plain" above.
    EXPECT_FALSE(inXml(r.text()));
    ASSERT_EQ(r.readNext(), Token::StartElement);
    ASSERT_EQ(r.readNext(), Token::EndElement);
    // A text read but not kept is checked all the same.
    ASSERT_EQ(r.readNext(XmlPullReader::NoLimit, false), Token::Text);
    // The token is still reported as Text; its text is null, not merely empty, because it was not
    // kept.
    EXPECT_TRUE(r.text().isNull());
    ASSERT_EQ(r.readNext(), Token::EndElement);
    EXPECT_EQ(r.name(), QStringLiteral("a"));
    EXPECT_EQ(r.readNext(), Token::EndDocument);

    // An unpaired surrogate goes through, noted, for the caller to judge.
    const QString lone = QStringLiteral("<a>x") + QChar(0xDC00) + QStringLiteral("</a>");
    // The reader gives views into its text, so a string joined at run time needs a name that
    // outlives it. The literal given to paired below has its characters in static storage and can
    // be passed as a temporary.
    XmlPullReader l(lone);
    l.readNext();
    ASSERT_EQ(l.readNext(), Token::Text);
    EXPECT_TRUE(l.textHasUnpairedSurrogate());
    XmlPullReader paired(QStringLiteral("<a>\U0001F600</a>"));
    paired.readNext();
    ASSERT_EQ(paired.readNext(), Token::Text);
    // The same kind of unit in a proper pair must not raise the note, so it marks the pairing and
    // not surrogates as such.
    EXPECT_FALSE(paired.textHasUnpairedSurrogate());
}

TEST(XmlPullReaderTest, LineAndColumnCountLineEndsAndCharacters)
{
    const QString text = QStringLiteral("ab\r\ncd\ref\n\U0001F600x");
    EXPECT_EQ(lineAndColumn(text, 0), std::make_pair(qsizetype(1), qsizetype(1)));
    EXPECT_EQ(lineAndColumn(text, 4), std::make_pair(qsizetype(2), qsizetype(1)));
    EXPECT_EQ(lineAndColumn(text, 7), std::make_pair(qsizetype(3), qsizetype(1)));
    EXPECT_EQ(lineAndColumn(text, text.size() - 1), std::make_pair(qsizetype(4), qsizetype(2)));
}

// Gives each test a temporary folder of its own, removed with the fixture, and helpers that write
// exact bytes to it.
class XmlFileTextTest : public ::testing::Test {
protected:
    QString write(const QByteArray &bytes)
    {
        // The counter gives each file a new name, so a test may write several without one
        // replacing another.
        const QString path = dir.filePath(QStringLiteral("f%1.xml").arg(++n));
        QFile f(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is flushed and closed when f goes out of scope at the return, so the caller can
        // open the path at once and find all the bytes.
        f.write(bytes);
        return path;
    }

    static QByteArray encoded(QStringEncoder::Encoding encoding, const QString &text)
    {
        // With its default flags the encoder writes no byte order mark; cases that need one put it
        // in front themselves. The result of encode() is turned into bytes by the return, while
        // the encoder is still alive.
        QStringEncoder encoder(encoding);
        return encoder.encode(text);
    }

    QTemporaryDir dir;
    int n = 0;
};

TEST_F(XmlFileTextTest, ReadsEachEncodingAsText)
{
    // The three characters take two, three and four bytes in UTF-8, and the last is a surrogate
    // pair in UTF-16, so each length of sequence is covered.
    const QString doc = QStringLiteral("<a>\u00e9 \u20ac \U0001F600</a>");
    // Just the é, as Latin-1 has neither the euro sign nor characters above U+00FF.
    const QString latin = QStringLiteral("<a>\u00e9</a>");
    const QString latinDecl = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    struct Case {
        const char *what;
        QByteArray bytes;
        QString text;
    };
    // A byte order mark is not part of the expected text, while an XML declaration stays in it. An
    // empty file opens well and gives an empty text; that it holds no element is for the reader to
    // refuse.
    const Case cases[] = {
        {"UTF-16LE with its mark", QByteArray("\xFF\xFE", 2) + encoded(QStringEncoder::Utf16LE, doc), doc},
        {"UTF-16LE without a mark", encoded(QStringEncoder::Utf16LE, doc), doc},
        {"UTF-16BE with its mark", QByteArray("\xFE\xFF", 2) + encoded(QStringEncoder::Utf16BE, doc), doc},
        {"UTF-16BE without a mark", encoded(QStringEncoder::Utf16BE, doc), doc},
        {"UTF-8 with its mark", QByteArray("\xEF\xBB\xBF") + doc.toUtf8(), doc},
        {"UTF-8 without a mark", doc.toUtf8(), doc},
        {"UTF-8 declared", "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + doc.toUtf8(),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + doc},
        {"Latin-1 declared", latinDecl.toLatin1() + latin.toLatin1(), latinDecl + latin},
        {"empty", QByteArray(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        XmlFileText file;
        ASSERT_EQ(file.open(write(c.bytes)), XmlFileText::Result::Ok) << file.error().toStdString();
        EXPECT_EQ(file.text().toString(), c.text);
    }
}

TEST_F(XmlFileTextTest, RefusesWhatItCannotDecode)
{
    XmlFileText missing;
    EXPECT_EQ(missing.open(dir.filePath(QStringLiteral("none.xml"))), XmlFileText::Result::CannotOpen);
    EXPECT_FALSE(missing.error().isEmpty());

    XmlFileText unknown;
    EXPECT_EQ(unknown.open(write("<?xml version=\"1.0\" encoding=\"x-no-such\"?><a/>")), XmlFileText::Result::CannotDecode);
    EXPECT_TRUE(unknown.error().contains(QStringLiteral("x-no-such"))) << unknown.error().toStdString();
    // An unknown declared encoding is refused even where the mark has already shown the bytes to
    // be UTF-16.
    XmlFileText unknown16;
    EXPECT_EQ(unknown16.open(write(QByteArray("\xFF\xFE", 2)
                                   + encoded(QStringEncoder::Utf16LE,
                                             QStringLiteral("<?xml version=\"1.0\" encoding=\"x-no-such\"?><a/>")))),
              XmlFileText::Result::CannotDecode);

    // The place of the first bad byte, for the message.
    XmlFileText badUtf8;
    EXPECT_EQ(badUtf8.open(write("<a>\xC3\xA9ok\nx\xFFy\xFE</a>")), XmlFileText::Result::CannotDecode);
    EXPECT_EQ(lineAndColumn(badUtf8.text(), badUtf8.errorOffset()), std::make_pair(qsizetype(2), qsizetype(2)));

    XmlFileText odd;
    // The length is given because the zero bytes would end a C string. The 11 bytes are the mark
    // (2), four characters (8) and a single byte, half a character.
    EXPECT_EQ(odd.open(write(QByteArray("\xFF\xFE<\0a\0/\0>\0\n", 11))), XmlFileText::Result::CannotDecode);
    EXPECT_TRUE(odd.error().contains(QStringLiteral("inside a character")));
}

} // namespace

namespace {

// A file larger than the pieces it is read in is read whole all the same;
// one shortened while it is read ends where it was cut, as a short file.
TEST_F(XmlFileTextTest, ADumpIsReadInPiecesAndAShortenedOneIsRefused)
{
    // Each element takes about 80 bytes in UTF-16, so 60000 of them make nearly 4.9 million bytes,
    // more than both sizes the file is cut to below.
    QString doc = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<a>");
    for (int i = 0; i < 60000; ++i)
        doc += QStringLiteral("<b x=\"%1 &amp; \U0001F600\">v%1 &lt; w\r\n</b>").arg(i);
    doc += QStringLiteral("</a>");
    const QString path = write(QByteArray("\xFF\xFE", 2) + encoded(QStringEncoder::Utf16LE, doc));

    // Reads to the end and gives the number of tokens with either the fault's detail or the last
    // attribute or text seen. then runs once, when stopAfter tokens have been read; with 0 it
    // never runs, as count is at least 1 when compared.
    const auto readAll = [](XmlPullReader &r, int stopAfter, const std::function<void()> &then) {
        qsizetype count = 0;
        QString last;
        for (;;) {
            const Token t = r.readNext();
            if (t == Token::Invalid || t == Token::EndDocument)
                return std::make_pair(count, t == Token::Invalid ? r.faultDetail() : QStringLiteral("end ") + last);
            if (t == Token::StartElement)
                last = r.attributes().value(QLatin1StringView("x")).toString();
            if (t == Token::Text)
                last = r.text().toString();
            if (++count == stopAfter)
                then();
        }
    };
    XmlFileText file;
    ASSERT_EQ(file.open(path), XmlFileText::Result::Ok);
    // Without this the test could pass on a file read whole and would show nothing about pieces.
    ASSERT_TRUE(file.inPieces());
    XmlPullReader r(file);
    XmlPullReader whole(doc);
    EXPECT_EQ(readAll(r, 0, [] {}), readAll(whole, 0, [] {}));

    // Cut after the first piece was read: between characters, and inside one.
    for (const qint64 size : {qint64(3 * 1024 * 1024), qint64(2 * 1024 * 1024 + 1)}) {
        SCOPED_TRACE(size);
        XmlFileText cut;
        ASSERT_EQ(cut.open(path), XmlFileText::Result::Ok);
        XmlPullReader c(cut);
        // A failed ASSERT here leaves only the lambda; reading then goes on, and the checks below
        // report the outcome.
        const auto [count, detail] = readAll(c, 10, [&] { ASSERT_TRUE(QFile::resize(path, size)); });
        // A file cut between units reads as XML that stops too soon and is Malformed; the odd byte
        // cannot be decoded, so the fault is CannotRead.
        EXPECT_EQ(c.fault(), size % 2 == 0 ? Fault::Malformed : Fault::CannotRead);
        EXPECT_TRUE(detail.startsWith(size % 2 == 0 ? QStringLiteral("the file ends inside ")
                                                    : QStringLiteral("the file ends inside a character")))
            << detail.toStdString();
        // The cut comes after 10 tokens, so a count above 1000 shows that what is left of the file
        // is still read before the fault.
        EXPECT_GT(count, 1000);
    }
}

} // namespace
