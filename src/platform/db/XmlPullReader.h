#pragma once
// A small pull reader for the XML of our dumps, over UTF-16 text held
// elsewhere (a decoded string) or read in pieces from a source (a file:
// XmlFileText.h) into a window the reader slides along.
//
// It reads XML 1.0 without a document type: the declaration, elements and
// attributes, character data with XML's five entities and character
// references, CDATA sections, comments and processing instructions (both
// skipped). Texts without references are handed out as views into the text
// read, so the usual value costs no copy. Anything XML does not allow stops
// it with a fault, whose place is counted only when asked for.

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <limits>
#include <utility>
#include <vector>

namespace plat::db::detail {

// Where the reader gets the text of a file read in pieces.
class XmlTextSource {
public:
    virtual ~XmlTextSource() = default;
    // Appends up to units more UTF-16 units of the text to out (nothing at
    // its end). False when the text cannot be read; readError() says why.
    virtual bool readPiece(QString &out, qsizetype units) = 0;
    virtual QString readError() const = 0;
};

class XmlPullReader {
public:
    enum class Token { StartElement, EndElement, Text, EndDocument, Invalid };
    enum class Fault {
        None,
        Malformed,       // anything XML does not allow; faultDetail() says what
        DocumentType,    // a document type declaration
        EntityReference, // an entity other than XML's five; name() is its name
        TooLong,         // a text beyond the limit it was read with
        CannotRead,      // the source failed; faultDetail() says why
    };
    static constexpr qsizetype NoLimit = std::numeric_limits<qsizetype>::max() / 2;
    // The units a source is asked for at a time; the window holds about two
    // such pieces.
    static constexpr qsizetype PieceUnits = 512 * 1024;

    // Over a whole text, which must outlive the reader.
    explicit XmlPullReader(QStringView text);
    // Over the text a source hands out in pieces; it must outlive the reader.
    explicit XmlPullReader(XmlTextSource &source);
    XmlPullReader(const XmlPullReader &) = delete;
    XmlPullReader &operator=(const XmlPullReader &) = delete;

    // The next token. Text is the character data up to the next tag inside
    // an element (CDATA sections joined in, comments and processing
    // instructions left out, line ends made line feeds), at most textLimit
    // characters; with keepText false it is checked but not kept. Outside
    // the root element only whitespace, comments and processing
    // instructions may stand, and they give no token. After Invalid (or
    // EndDocument) every call gives the same again.
    Token readNext(qsizetype textLimit = NoLimit, bool keepText = true);

    // The element of the last StartElement or EndElement; after an
    // EntityReference fault, the entity's name.
    QStringView name() const { return m_name; }

    // The last Text; valid until the next call.
    QStringView text() const { return m_text; }
    // True when the last Text holds a surrogate without its pair: the one character
    // XML does not allow that the reader hands on (as Qt's reader did), so
    // that the caller's own check says why it refuses it.
    bool textHasUnpairedSurrogate() const { return m_unpaired; }

    // The attributes of the last StartElement, references replaced; valid
    // until the next call.
    class Attributes {
    public:
        // Null when the element has no attribute of that name.
        QStringView value(QLatin1StringView name) const;

    private:
        friend class XmlPullReader;
        explicit Attributes(const XmlPullReader &reader) : m_reader(reader) {}
        const XmlPullReader &m_reader;
    };
    Attributes attributes() const { return Attributes(*this); }

    Fault fault() const { return m_fault; }
    const QString &faultDetail() const { return m_detail; }

    // Line and column (both from 1) of the fault, or of the reading place
    // when there is none.
    std::pair<qsizetype, qsizetype> position() const;

    // Line and column at a place: the ones at the text's start carried
    // over the text up to offset.
    struct LinePlace {
        qsizetype line = 1, column = 1;
        char16_t before = 0; // the unit before the text counted
    };
    static LinePlace advance(LinePlace place, QStringView text, qsizetype offset);

    // For tests: while on, each refill of a reader read in pieces moves its
    // window to a new block and overwrites every unit of the old one with
    // U+FFFD, which it keeps until the next refill. A view of the window
    // that a caller kept across a refill then reads U+FFFDs, whatever the
    // allocator does with a freed block, and under the sanitizers too (a
    // read of a freed block in Qt's own code, which they do not instrument,
    // goes unseen by them). Process-wide; off unless a test turns it on,
    // and the reader reads the same text either way.
    static void setMoveWindowOnRefill(bool on);

private:
    struct Attribute {
        QStringView name;
        const char16_t *raw;   // the value as written, when it needs no change
        qsizetype start, size; // else its place in m_attrValues
    };

    Token fail(const char16_t *at, const QString &detail, Fault fault = Fault::Malformed);
    Token readToken(qsizetype textLimit, bool keepText, bool &emptyTag);
    bool refill();
    void moveWindow(qsizetype drop);
    // True when a name read up to end may go on past the window's end.
    bool cutName(const char16_t *end) const { return !m_final && m_end - end < 2; }
    QStringView openName(std::size_t i) const;
    Token readStartTag(bool &emptyTag);
    Token readEndTag();
    Token readText(qsizetype limit, bool keep);
    bool skipComment(const char16_t *&p);
    bool skipProcessingInstruction(const char16_t *&p);
    bool readDeclaration(const char16_t *&p);
    bool readCdata(const char16_t *&p, QString *out, qsizetype room, qsizetype &held);
    bool readAttribute(const char16_t *&p);
    bool readAttributeValue(const char16_t *&p, QStringView name);
    bool readReference(const char16_t *&p, QString &out);
    bool checkChars(const char16_t *from, const char16_t *to);
    bool skipOutside();

    const char16_t *m_begin;
    const char16_t *m_end;
    const char16_t *m_p;
    bool m_final = true;                // the window reaches the end of the text
    XmlTextSource *m_source = nullptr;  // when read in pieces
    QString m_window;                   // the pieces read and not yet dropped
    QString m_oldWindow;                // the block moveWindow left, overwritten
    qsizetype m_dropped = 0;            // the units dropped before m_begin
    LinePlace m_droppedPlace;           // the place just after them
    QString m_openNames;                // the elements entered, innermost last
    std::vector<qsizetype> m_openStarts;
    QStringView m_name;
    QStringView m_text;
    QString m_buffer; // a text with references or line ends to change
    std::vector<Attribute> m_attrs;
    QString m_attrValues;
    bool m_unpaired = false;
    bool m_pendingEnd = false; // an empty-element tag's end is still to come
    bool m_popFirst = false;   // the element whose end was given last is still open
    // A text not kept that goes on after a refill: from m_begin +
    // m_resumeFrom + m_resumeBack, with what it had counted before.
    bool m_resuming = false;
    qsizetype m_resumeFrom = 0, m_resumeBack = 0, m_resumeHeld = 0;
    bool m_resumeUnpaired = false;
    bool m_seenRoot = false;
    bool m_done = false;
    Fault m_fault = Fault::None;
    QString m_detail;
    const char16_t *m_faultAt = nullptr;
};

// Line and column (both from 1) of the character at offset in text.
std::pair<qsizetype, qsizetype> lineAndColumn(QStringView text, qsizetype offset);

} // namespace plat::db::detail
