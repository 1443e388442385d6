#include "platform/db/XmlPullReader.h"

#include "platform/db/XmlText.h"

#include <algorithm>
#include <atomic>

namespace plat::db::detail {

namespace {

using Token = XmlPullReader::Token;
using Fault = XmlPullReader::Fault;

bool isSpace(char16_t c)
{
    return c == u' ' || c == u'\n' || c == u'\t' || c == u'\r';
}

bool isNameStart(char32_t c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF)
        || (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || c == 0x200C || c == 0x200D
        || (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF)
        || (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(char32_t c)
{
    if (isNameStart(c))
        return true;
    if (c < 0x80)
        return (c >= '0' && c <= '9') || c == '-' || c == '.';
    return c == 0xB7 || (c >= 0x300 && c <= 0x36F) || c == 0x203F || c == 0x2040;
}

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// The end of the XML name that starts at p; p itself when none does.
const char16_t *nameEnd(const char16_t *p, const char16_t *end)
{
    const char16_t *q = p;
    while (q < end) {
        char32_t c = *q;
        int units = 1;
        if (QChar::isHighSurrogate(c)) {
            if (q + 1 == end || !QChar::isLowSurrogate(q[1]))
                break;
            c = QChar::surrogateToUcs4(char16_t(c), q[1]);
            units = 2;
        }
        if (!(q == p ? isNameStart(c) : isNameChar(c)))
            break;
        q += units;
    }
    return q;
}

// The units of the character at p (1, or 2 for a surrogate pair) when XML
// allows it, else 0. An unpaired surrogate written as it is goes through as
// one unit, as it did through Qt's reader: the dump's own checks of names
// and values refuse it with their reasons.
int allowedUnits(const char16_t *p, const char16_t *end)
{
    const char16_t c = *p;
    if (QChar::isHighSurrogate(c))
        return p + 1 < end && QChar::isLowSurrogate(p[1]) ? 2 : 1;
    return QChar::isSurrogate(c) || isXmlChar(c) ? 1 : 0;
}

QString notAllowed(const char16_t *p)
{
    const QString code = QString::number(int(*p), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    return QStringLiteral("the character U+%1, which XML does not allow").arg(code);
}

bool startsWith(const char16_t *p, const char16_t *end, QLatin1StringView what)
{
    if (end - p < what.size())
        return false;
    for (qsizetype i = 0; i < what.size(); ++i) {
        if (p[i] != what[i].unicode())
            return false;
    }
    return true;
}

void appendChar(QString &out, char32_t c)
{
    if (QChar::requiresSurrogates(c)) {
        out.append(QChar(QChar::highSurrogate(c)));
        out.append(QChar(QChar::lowSurrogate(c)));
    } else {
        out.append(QChar(char16_t(c)));
    }
}

const QLatin1StringView Comment("<!--");
const QLatin1StringView Cdata("<![CDATA[");
const QLatin1StringView Doctype("<!DOCTYPE");

} // namespace

namespace {

std::atomic<bool> g_moveWindowOnRefill{false};

// The most a token's reading looks past the place where it ends ("<![CDATA["
// after a text): a token that ends nearer the window's end than this is
// read again over more text.
constexpr qsizetype LookAhead = 9;

} // namespace

XmlPullReader::XmlPullReader(QStringView text)
    : m_begin(reinterpret_cast<const char16_t *>(text.utf16())), m_end(m_begin + text.size()), m_p(m_begin)
{
}

XmlPullReader::XmlPullReader(XmlTextSource &source)
    : m_begin(nullptr), m_end(nullptr), m_p(nullptr), m_final(false), m_source(&source)
{
    m_window.reserve(2 * PieceUnits);
    m_begin = m_end = m_p = reinterpret_cast<const char16_t *>(m_window.constData());
}

Token XmlPullReader::fail(const char16_t *at, const QString &detail, Fault fault)
{
    m_fault = fault;
    m_detail = detail;
    m_faultAt = at;
    return Token::Invalid;
}

std::pair<qsizetype, qsizetype> XmlPullReader::position() const
{
    const char16_t *at = m_fault != Fault::None ? m_faultAt : m_p;
    const LinePlace place = advance(m_droppedPlace, QStringView(m_begin, m_end), at - m_begin);
    return {place.line, place.column};
}

QStringView XmlPullReader::openName(std::size_t i) const
{
    const qsizetype end = i + 1 < m_openStarts.size() ? m_openStarts[i + 1] : m_openNames.size();
    return QStringView(m_openNames).mid(m_openStarts[i], end - m_openStarts[i]);
}

// Drops the text before the current token, moves the rest to the buffer's
// start and appends the next piece; the window then ends before the last
// '<' read, so that a token seldom straddles its end. When the token
// already starts the buffer, the window grows by at least its size.
bool XmlPullReader::refill()
{
    qsizetype drop = m_p - m_begin;
    // A line end stays with what follows it, so that it is counted as the
    // whole text would count it.
    if (drop > 0 && m_begin[drop - 1] == u'\r')
        --drop;
    m_droppedPlace = advance(m_droppedPlace, QStringView(m_begin, drop), drop);
    const qsizetype oldEnd = (m_end - m_begin) - drop;
    const qsizetype at = (m_p - m_begin) - drop;
    if (g_moveWindowOnRefill.load(std::memory_order_relaxed))
        moveWindow(drop);
    else
        m_window.remove(0, drop);
    m_dropped += drop;
    const qsizetype held = m_window.size();
    const qsizetype units = drop == 0 ? std::max(PieceUnits, held) : PieceUnits;
    bool ok = m_source->readPiece(m_window, units);
    qsizetype end = m_window.size();
    if (!ok) {
        m_detail = m_source->readError();
    } else if (m_window.size() == held) {
        m_final = true;
    } else {
        const char16_t *data = reinterpret_cast<const char16_t *>(m_window.constData());
        for (qsizetype i = m_window.size() - 1; i > oldEnd && i >= held; --i) {
            if (data[i] == u'<') {
                end = i;
                break;
            }
        }
    }
    m_begin = reinterpret_cast<const char16_t *>(m_window.constData());
    m_end = m_begin + end;
    m_p = m_begin + at;
    return ok;
}

void XmlPullReader::setMoveWindowOnRefill(bool on)
{
    g_moveWindowOnRefill.store(on, std::memory_order_relaxed);
}

// What refill's remove does, into a new block of the same room; the old
// block is overwritten and kept until the next move, so that a view of it
// reads wrong text rather than freed memory.
void XmlPullReader::moveWindow(qsizetype drop)
{
    QString moved;
    moved.reserve(m_window.capacity());
    moved.append(QStringView(m_window).sliced(drop));
    std::fill(m_window.begin(), m_window.end(), QChar(u'\uFFFD'));
    m_oldWindow.swap(m_window);
    m_window.swap(moved); // the block of the move before goes with moved
}

Token XmlPullReader::readNext(qsizetype textLimit, bool keepText)
{
    if (m_popFirst) {
        m_popFirst = false;
        m_openNames.truncate(m_openStarts.back());
        m_openStarts.pop_back();
    }
    if (m_fault != Fault::None)
        return Token::Invalid;
    if (m_done)
        return Token::EndDocument;
    m_text = {};
    if (m_pendingEnd) {
        // Its name stays valid until the next call, which drops it.
        m_pendingEnd = false;
        m_name = openName(m_openStarts.size() - 1);
        m_popFirst = true;
        return Token::EndElement;
    }
    for (;;) {
        // A token is read again from its start when the window ended too
        // early for it: nothing it changed stays but the place read.
        const char16_t *const start = m_p;
        bool emptyTag = false;
        const Token token = readToken(textLimit, keepText, emptyTag);
        // A fault counts as found unless it stands where the window's end
        // could have caused it (a name the end cut asks for more at the end).
        const bool complete = m_final || m_end - (token == Token::Invalid ? m_faultAt : m_p) >= LookAhead;
        if (complete) {
            m_resuming = false;
            switch (token) {
            case Token::StartElement:
                m_openStarts.push_back(m_openNames.size());
                m_openNames.append(m_name);
                m_seenRoot = true;
                m_pendingEnd = emptyTag;
                break;
            case Token::EndElement:
                m_openNames.truncate(m_openStarts.back());
                m_openStarts.pop_back();
                break;
            case Token::EndDocument:
                m_done = true;
                break;
            default:
                break;
            }
            return token;
        }
        m_fault = Fault::None;
        m_faultAt = nullptr;
        m_detail.clear();
        m_text = {};
        m_p = m_resuming ? m_begin + m_resumeFrom : start;
        if (!refill())
            return fail(m_p, m_detail, Fault::CannotRead);
        if (m_resuming)
            m_resumeFrom = m_p - m_begin;
    }
}

Token XmlPullReader::readToken(qsizetype textLimit, bool keepText, bool &emptyTag)
{
    if (m_resuming)
        return readText(textLimit, keepText);
    if (m_openStarts.empty()) {
        if (!skipOutside())
            return Token::Invalid;
        if (m_p == m_end) {
            if (!m_seenRoot)
                return fail(m_p, QStringLiteral("the file holds no element"));
            return Token::EndDocument;
        }
    } else {
        if (m_p == m_end)
            return fail(m_p, QStringLiteral("the file ends inside the element %1").arg(openName(m_openStarts.size() - 1)));
        if (*m_p != u'<' || startsWith(m_p, m_end, Comment) || startsWith(m_p, m_end, Cdata)
            || (m_end - m_p > 1 && m_p[1] == u'?'))
            return readText(textLimit, keepText);
    }
    // At a tag.
    if (m_end - m_p < 2)
        return fail(m_end, QStringLiteral("the file ends inside a tag"));
    if (m_p[1] == u'/')
        return readEndTag();
    if (m_p[1] == u'!') {
        if (startsWith(m_p, m_end, Doctype))
            return fail(m_p, QStringLiteral("a document type declaration"), Fault::DocumentType);
        return fail(m_p, QStringLiteral("a malformed declaration"));
    }
    if (m_openStarts.empty() && m_seenRoot)
        return fail(m_p, QStringLiteral("a second root element"));
    return readStartTag(emptyTag);
}

// Whitespace, comments and processing instructions outside the root
// element; stops at a tag or the end.
bool XmlPullReader::skipOutside()
{
    for (;;) {
        while (m_p < m_end && isSpace(*m_p))
            ++m_p;
        if (m_p == m_end)
            return true;
        if (*m_p != u'<') {
            fail(m_p, QStringLiteral("text outside the root element"));
            return false;
        }
        if (m_end - m_p > 1 && m_p[1] == u'?') {
            if (!skipProcessingInstruction(m_p))
                return false;
        } else if (startsWith(m_p, m_end, Comment)) {
            if (!skipComment(m_p))
                return false;
        } else if (startsWith(m_p, m_end, Cdata)) {
            fail(m_p, QStringLiteral("text outside the root element"));
            return false;
        } else {
            return true;
        }
    }
}

Token XmlPullReader::readStartTag(bool &emptyTag)
{
    const char16_t *p = m_p + 1;
    const char16_t *end = nameEnd(p, m_end);
    if (cutName(end))
        return fail(m_end, {});
    if (end == p)
        return fail(p, QStringLiteral("a tag without a valid name"));
    m_name = QStringView(p, end);
    if (m_name.contains(u':'))
        return fail(p, QStringLiteral("the name %1 has a namespace prefix, which a dump never uses").arg(m_name));
    p = end;
    m_attrs.clear();
    m_attrValues.resize(0);
    bool empty = false;
    for (;;) {
        const char16_t *before = p;
        while (p < m_end && isSpace(*p))
            ++p;
        if (p == m_end)
            return fail(p, QStringLiteral("the file ends inside the tag <%1>").arg(m_name));
        if (*p == u'>') {
            ++p;
            break;
        }
        if (*p == u'/') {
            if (p + 1 == m_end)
                return fail(m_end, QStringLiteral("the file ends inside the tag <%1>").arg(m_name));
            if (p[1] != u'>')
                return fail(p, QStringLiteral("the tag <%1> is malformed").arg(m_name));
            p += 2;
            empty = true;
            break;
        }
        if (p == before)
            return fail(p, QStringLiteral("the tag <%1> is malformed").arg(m_name));
        if (!readAttribute(p))
            return Token::Invalid;
    }
    emptyTag = empty;
    m_p = p;
    return Token::StartElement;
}

bool XmlPullReader::readAttribute(const char16_t *&p)
{
    const char16_t *end = nameEnd(p, m_end);
    if (cutName(end)) {
        fail(m_end, {});
        return false;
    }
    if (end == p) {
        fail(p, QStringLiteral("the tag <%1> is malformed").arg(m_name));
        return false;
    }
    const QStringView name(p, end);
    if (name.contains(u':') && !name.startsWith(QLatin1StringView("xmlns:"))) {
        fail(p, QStringLiteral("the name %1 has a namespace prefix, which a dump never uses").arg(name));
        return false;
    }
    for (const Attribute &a : m_attrs) {
        if (a.name == name) {
            fail(p, QStringLiteral("the tag <%1> has the attribute %2 twice").arg(m_name, name));
            return false;
        }
    }
    p = end;
    while (p < m_end && isSpace(*p))
        ++p;
    if (p < m_end && *p == u'=')
        ++p;
    else if (p < m_end) {
        fail(p, QStringLiteral("the attribute %1 has no value").arg(name));
        return false;
    }
    while (p < m_end && isSpace(*p))
        ++p;
    if (p < m_end && *p != u'"' && *p != u'\'') {
        fail(p, QStringLiteral("the value of the attribute %1 is not quoted").arg(name));
        return false;
    }
    return readAttributeValue(p, name);
}

// The quoted value at p of the attribute of the given name: kept as it
// stands when it needs no change, else with references replaced and line
// ends and tabs made spaces (as XML has it for attribute values) in
// m_attrValues.
bool XmlPullReader::readAttributeValue(const char16_t *&p, QStringView name)
{
    const char16_t quote = p < m_end ? *p++ : 0;
    const char16_t *value = p, *run = p;
    const qsizetype start = m_attrValues.size();
    bool changed = false;
    for (;;) {
        if (p == m_end) {
            fail(p, QStringLiteral("the file ends inside the tag <%1>").arg(m_name));
            return false;
        }
        const char16_t c = *p;
        if (c == quote)
            break;
        if (c == u'<') {
            fail(p, QStringLiteral("the value of the attribute %1 holds <").arg(name));
            return false;
        }
        if (c == u'&' || c == u'\t' || c == u'\n' || c == u'\r') {
            changed = true;
            m_attrValues.append(QStringView(run, p));
            if (c == u'&') {
                if (!readReference(p, m_attrValues))
                    return false;
            } else {
                m_attrValues.append(u' ');
                p += c == u'\r' && p + 1 < m_end && p[1] == u'\n' ? 2 : 1;
            }
            run = p;
            continue;
        }
        const int units = allowedUnits(p, m_end);
        if (units == 0) {
            fail(p, notAllowed(p));
            return false;
        }
        p += units;
    }
    if (changed)
        m_attrValues.append(QStringView(run, p));
    m_attrs.push_back(changed ? Attribute{name, nullptr, start, m_attrValues.size() - start}
                              : Attribute{name, value, 0, p - value});
    ++p;
    return true;
}

QStringView XmlPullReader::Attributes::value(QLatin1StringView name) const
{
    for (const Attribute &a : m_reader.m_attrs) {
        if (a.name == name)
            return a.raw ? QStringView(a.raw, a.size) : QStringView(m_reader.m_attrValues).mid(a.start, a.size);
    }
    return {};
}

Token XmlPullReader::readEndTag()
{
    const char16_t *p = m_p + 2;
    const char16_t *end = nameEnd(p, m_end);
    if (end == p)
        return fail(p, QStringLiteral("an end tag without a valid name"));
    const QStringView name(p, end);
    p = end;
    while (p < m_end && isSpace(*p))
        ++p;
    if (p == m_end)
        return fail(p, QStringLiteral("the file ends inside the tag </%1>").arg(name));
    if (*p != u'>')
        return fail(p, QStringLiteral("the tag </%1> is malformed").arg(name));
    if (m_openStarts.empty())
        return fail(m_p, QStringLiteral("the end tag </%1> has no start tag").arg(name));
    const QStringView open = openName(m_openStarts.size() - 1);
    if (open != name)
        return fail(m_p, QStringLiteral("the element %1 ends with </%2>").arg(open, name));
    m_name = name;
    m_p = p + 1;
    return Token::EndElement;
}

// Character data up to the next tag, with comments, processing
// instructions and CDATA sections on the way. A text that needs no change
// is a view into the text read; one with references, line ends to make
// line feeds or parts to join is built in m_buffer.
Token XmlPullReader::readText(qsizetype limit, bool keep)
{
    // A text that is not kept goes on, after a refill, from the last place
    // the window's end could not have changed (with the two units before it,
    // for the check of "]]>"), so that it need not fit in the window whole.
    const char16_t *const start = m_p;
    const char16_t *p = m_resuming ? start + m_resumeBack : start;
    const char16_t *run = p; // the part not yet moved to the buffer
    bool buffered = false;
    qsizetype held = m_resuming ? m_resumeHeld : 0; // the characters in the buffer (counted when not kept)
    m_unpaired = m_resuming && m_resumeUnpaired;
    const bool resumable = !keep && !m_final;
    const char16_t *const lastSafe = m_end - std::min<qsizetype>(LookAhead, m_end - start);
    const char16_t *safe = nullptr;
    qsizetype safeHeld = 0;
    bool safeUnpaired = false;
    const auto noteSafe = [&](const char16_t *q) {
        safe = q;
        safeHeld = held + (q - run);
        safeUnpaired = m_unpaired;
    };
    const auto toBuffer = [&] {
        if (!buffered && keep)
            m_buffer.resize(0);
        buffered = true;
        if (keep)
            m_buffer.append(QStringView(run, p));
        held += p - run;
    };
    for (;;) {
        if (resumable && p <= lastSafe)
            noteSafe(p);
        const qsizetype room = limit - held - (p - run);
        const qsizetype ahead = m_end - p;
        const char16_t *const plain = p;
        p += plainRunEnd(p, 0, ahead > room ? room + 1 : ahead);
        if (held + (p - run) > limit)
            return fail(p, {}, Fault::TooLong);
        // Any place inside a run of plain characters will do.
        if (resumable && plain <= lastSafe && p > lastSafe)
            noteSafe(lastSafe);
        if (p == m_end) {
            if (safe) {
                const qsizetype back = std::min<qsizetype>(2, safe - start);
                m_resuming = true;
                m_resumeBack = back;
                m_resumeFrom = (safe - back) - m_begin;
                m_resumeHeld = safeHeld;
                m_resumeUnpaired = safeUnpaired;
            }
            break;
        }
        const char16_t c = *p;
        if (c == u'<') {
            const bool comment = startsWith(p, m_end, Comment);
            const bool cdata = !comment && startsWith(p, m_end, Cdata);
            const bool instruction = m_end - p > 1 && p[1] == u'?';
            if (!comment && !cdata && !instruction)
                break;
            toBuffer();
            if (comment ? !skipComment(p)
                        : instruction ? !skipProcessingInstruction(p)
                                      : !readCdata(p, keep ? &m_buffer : nullptr, limit - held, held))
                return Token::Invalid;
            run = p;
        } else if (c == u'&') {
            toBuffer();
            const qsizetype before = m_buffer.size();
            QString scratch;
            if (!readReference(p, keep ? m_buffer : scratch))
                return Token::Invalid;
            held += keep ? m_buffer.size() - before : scratch.size();
            run = p;
        } else if (c == u'\r') {
            toBuffer();
            if (keep)
                m_buffer.append(u'\n');
            ++held;
            p += p + 1 < m_end && p[1] == u'\n' ? 2 : 1;
            run = p;
        } else if (c == u'>') {
            if (p - start >= 2 && p[-1] == u']' && p[-2] == u']')
                return fail(p - 2, QStringLiteral("the text holds ]]>"));
            ++p;
        } else if (c == u'"' || c == u'\t' || c == u'\n') {
            ++p;
        } else {
            const int units = allowedUnits(p, m_end);
            if (units == 0)
                return fail(p, notAllowed(p));
            m_unpaired = m_unpaired || (units == 1 && QChar::isSurrogate(*p));
            p += units;
        }
        if (held + (p - run) > limit)
            return fail(p, {}, Fault::TooLong);
    }
    if (buffered)
        toBuffer();
    m_p = p;
    if (keep)
        m_text = buffered ? QStringView(m_buffer) : QStringView(start, p);
    return Token::Text;
}

// A reference at p ('&'): its character goes to out and p past its ';'.
bool XmlPullReader::readReference(const char16_t *&p, QString &out)
{
    const char16_t *const start = p++;
    if (p < m_end && *p == u'#') {
        ++p;
        const bool hex = p < m_end && *p == u'x';
        if (hex)
            ++p;
        const char16_t *digits = p;
        char32_t value = 0;
        for (; p < m_end && *p != u';'; ++p) {
            const int digit = QChar(*p).digitValue();
            const int hexDigit = *p >= u'a' && *p <= u'f' ? *p - u'a' + 10 : *p >= u'A' && *p <= u'F' ? *p - u'A' + 10 : -1;
            const int d = *p < 0x80 && digit >= 0 ? digit : hex ? hexDigit : -1;
            if (d < 0) {
                fail(start, QStringLiteral("a malformed character reference"));
                return false;
            }
            // Kept just past the largest character, so a long run of digits
            // cannot overflow.
            value = std::min<char32_t>(value * (hex ? 16 : 10) + char32_t(d), 0x110000);
        }
        if (p == m_end) {
            fail(p, QStringLiteral("the file ends inside a reference"));
            return false;
        }
        if (p == digits) {
            fail(start, QStringLiteral("a malformed character reference"));
            return false;
        }
        ++p;
        if (!isXmlChar(value)) {
            fail(start, QStringLiteral("the reference %1 names a character XML does not allow").arg(QStringView(start, p)));
            return false;
        }
        appendChar(out, value);
        return true;
    }
    const char16_t *end = nameEnd(p, m_end);
    if (cutName(end)) {
        fail(m_end, {});
        return false;
    }
    if (end == m_end) {
        fail(m_end, QStringLiteral("the file ends inside a reference"));
        return false;
    }
    if (end == p || *end != u';') {
        fail(start, QStringLiteral("a & that begins no reference"));
        return false;
    }
    const QStringView name(p, end);
    p = end + 1;
    static constexpr struct {
        QLatin1StringView name;
        char16_t c;
    } Predefined[] = {{QLatin1StringView("lt"), u'<'},
                      {QLatin1StringView("gt"), u'>'},
                      {QLatin1StringView("amp"), u'&'},
                      {QLatin1StringView("apos"), u'\''},
                      {QLatin1StringView("quot"), u'"'}};
    for (const auto &entity : Predefined) {
        if (name == entity.name) {
            out.append(QChar(entity.c));
            return true;
        }
    }
    m_name = name;
    fail(start, QStringLiteral("a reference to the entity %1").arg(name), Fault::EntityReference);
    return false;
}

bool XmlPullReader::checkChars(const char16_t *from, const char16_t *to)
{
    while (from < to) {
        const int units = allowedUnits(from, to);
        if (units == 0) {
            fail(from, notAllowed(from));
            return false;
        }
        from += units;
    }
    return true;
}

bool XmlPullReader::skipComment(const char16_t *&p)
{
    const char16_t *q = p + Comment.size();
    for (;; ++q) {
        if (m_end - q < 3) {
            fail(m_end, QStringLiteral("the file ends inside a comment"));
            return false;
        }
        if (q[0] == u'-' && q[1] == u'-') {
            if (q[2] == u'>')
                break;
            fail(q, QStringLiteral("a comment holds --"));
            return false;
        }
    }
    if (!checkChars(p + Comment.size(), q))
        return false;
    p = q + 3;
    return true;
}

bool XmlPullReader::skipProcessingInstruction(const char16_t *&p)
{
    const char16_t *const start = p;
    const char16_t *q = p + 2;
    const char16_t *end = nameEnd(q, m_end);
    if (end == q) {
        fail(q, QStringLiteral("a processing instruction without a valid target"));
        return false;
    }
    const QStringView target(q, end);
    if (target.compare(QLatin1StringView("xml"), Qt::CaseInsensitive) == 0) {
        if (start != m_begin || m_dropped != 0 || target != QLatin1StringView("xml")) {
            fail(start, QStringLiteral("an XML declaration that is not at the start of the file"));
            return false;
        }
        p = end;
        return readDeclaration(p);
    }
    q = end;
    if (q < m_end && !isSpace(*q) && *q != u'?') {
        fail(q, QStringLiteral("a malformed processing instruction"));
        return false;
    }
    const char16_t *body = q;
    while (m_end - q >= 2 && !(q[0] == u'?' && q[1] == u'>'))
        ++q;
    if (m_end - q < 2) {
        fail(m_end, QStringLiteral("the file ends inside a processing instruction"));
        return false;
    }
    if (!checkChars(body, q))
        return false;
    p = q + 2;
    return true;
}

// The XML declaration after its "<?xml": version, then encoding and
// standalone, each optional. The encoding was seen to when the file's text
// was made.
bool XmlPullReader::readDeclaration(const char16_t *&p)
{
    const auto malformed = [&](const char16_t *at) {
        fail(at, QStringLiteral("a malformed XML declaration"));
        return false;
    };
    int seen = 0; // 1 version, 2 encoding, 3 standalone: each after the one before
    for (;;) {
        const char16_t *before = p;
        while (p < m_end && isSpace(*p))
            ++p;
        if (m_end - p < 2) {
            fail(m_end, QStringLiteral("the file ends inside the XML declaration"));
            return false;
        }
        if (p[0] == u'?' && p[1] == u'>') {
            if (seen == 0)
                return malformed(p);
            p += 2;
            return true;
        }
        const char16_t *end = nameEnd(p, m_end);
        if (p == before || end == p)
            return malformed(p);
        const QStringView name(p, end);
        p = end;
        while (p < m_end && isSpace(*p))
            ++p;
        if (p == m_end || *p != u'=')
            return malformed(p);
        ++p;
        while (p < m_end && isSpace(*p))
            ++p;
        if (p == m_end || (*p != u'"' && *p != u'\''))
            return malformed(p);
        const char16_t quote = *p++;
        const char16_t *value = p;
        while (p < m_end && *p != quote && *p != u'<' && *p != u'>')
            ++p;
        if (p == m_end || *p != quote)
            return malformed(p);
        const QStringView v(value, p);
        ++p;
        bool ok = false;
        if (name == QLatin1StringView("version") && seen == 0) {
            seen = 1;
            ok = v.size() > 2 && v.startsWith(QLatin1StringView("1."));
            for (qsizetype i = 2; ok && i < v.size(); ++i)
                ok = v[i] >= u'0' && v[i] <= u'9';
        } else if (name == QLatin1StringView("encoding") && seen == 1) {
            seen = 2;
            ok = !v.isEmpty() && v[0].isLetter() && v[0].unicode() < 0x80;
            for (qsizetype i = 1; ok && i < v.size(); ++i)
                ok = v[i].unicode() < 0x80 && (v[i].isLetterOrNumber() || v[i] == u'.' || v[i] == u'_' || v[i] == u'-');
        } else if (name == QLatin1StringView("standalone") && seen >= 1 && seen < 3) {
            seen = 3;
            ok = v == QLatin1StringView("yes") || v == QLatin1StringView("no");
        }
        if (!ok)
            return malformed(value);
    }
}

// A CDATA section at p: its text goes to out (when given) and p past its
// end. Refused when the text held so far would pass limit + held.
bool XmlPullReader::readCdata(const char16_t *&p, QString *out, qsizetype room, qsizetype &held)
{
    const char16_t *q = p + Cdata.size();
    const char16_t *run = q;
    const qsizetype first = held;
    for (;;) {
        if (q == m_end) {
            fail(m_end, QStringLiteral("the file ends inside a CDATA section"));
            return false;
        }
        if (*q == u']' && m_end - q >= 3 && q[1] == u']' && q[2] == u'>')
            break;
        if (*q == u'\r') {
            if (out) {
                out->append(QStringView(run, q));
                out->append(u'\n');
            }
            held += q - run + 1;
            q += q + 1 < m_end && q[1] == u'\n' ? 2 : 1;
            run = q;
        } else {
            const int units = allowedUnits(q, m_end);
            if (units == 0) {
                fail(q, notAllowed(q));
                return false;
            }
            m_unpaired = m_unpaired || (units == 1 && QChar::isSurrogate(*q));
            q += units;
        }
        if (held - first + (q - run) > room) {
            fail(q, {}, Fault::TooLong);
            return false;
        }
    }
    if (out)
        out->append(QStringView(run, q));
    held += q - run;
    p = q + 3;
    return true;
}

XmlPullReader::LinePlace XmlPullReader::advance(LinePlace place, QStringView text, qsizetype offset)
{
    const qsizetype n = std::min(offset, text.size());
    if (n <= 0)
        return place;
    // A line feed, or a carriage return not followed by one, ends a line.
    const auto endsLine = [&](qsizetype i) {
        return text[i] == u'\n' || (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'));
    };
    const qsizetype feeds = text.first(n).count(u'\n');
    const qsizetype returns = text.first(n).count(u'\r');
    const qsizetype pairs = returns == 0 ? 0 : text.first(std::min(n + 1, text.size())).count(u"\r\n");
    place.line += feeds + returns - pairs;
    // The column counts the characters after the last line end.
    qsizetype from = 0;
    char16_t before = place.before;
    if (feeds + returns - pairs > 0) {
        from = n;
        while (!endsLine(from - 1))
            --from;
        place.column = 1;
        before = text[from - 1].unicode();
    }
    for (qsizetype i = from; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && !(c.isLowSurrogate() && QChar::isHighSurrogate(before)))
            ++place.column;
        before = c.unicode();
    }
    place.before = text[n - 1].unicode();
    return place;
}

std::pair<qsizetype, qsizetype> lineAndColumn(QStringView text, qsizetype offset)
{
    const auto place = XmlPullReader::advance({}, text, offset);
    return {place.line, place.column};
}

} // namespace plat::db::detail
