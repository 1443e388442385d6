/*
 * Turns an XML file into UTF-16, choosing the decoding from its first bytes and then from the
 * encoding it declares. open() comes first: it either leaves the file placed after its mark for
 * readPiece(), or reads it whole and passes it to decode() and, for text that is not UTF-16LE, on
 * to decodeAs(). text() returns a view into m_bytes or m_decoded, so this object must outlive it.
 * A failing step leaves its reason in m_error, which error() and readError() both return.
 */
#include "platform/db/XmlFileText.h"

#include <QStringDecoder>
#include <QSysInfo>

#include <algorithm>
#include <cstring>

namespace plat::db::detail {

namespace {

// The encoding an XML declaration at the start of head names; empty when
// it names none.
QString declaredEncoding(QStringView head)
{
    const auto isSpace = [](QChar c) { return c == u' ' || c == u'\n' || c == u'\t' || c == u'\r'; };
    // The size is checked before head[5] is read. The space keeps a target such as <?xmlfoo from
    // passing as a declaration.
    if (!head.startsWith(QLatin1StringView("<?xml")) || head.size() < 6 || !isSpace(head[5]))
        return {};
    const qsizetype close = head.indexOf(QLatin1StringView("?>"));
    // A head cut off before the "?>" is searched to its end.
    const QStringView declaration = close < 0 ? head : head.left(close);
    qsizetype i = declaration.indexOf(QLatin1StringView("encoding"));
    if (i < 0)
        return {};
    // Past the 8 letters of "encoding".
    i += 8;
    const auto skipSpaces = [&] {
        while (i < declaration.size() && isSpace(declaration[i]))
            ++i;
    };
    skipSpaces();
    if (i >= declaration.size() || declaration[i] != u'=')
        return {};
    ++i;
    skipSpaces();
    if (i >= declaration.size() || (declaration[i] != u'"' && declaration[i] != u'\''))
        return {};
    const QChar quote = declaration[i++];
    const qsizetype end = declaration.indexOf(quote, i);
    return end < 0 ? QString() : declaration.mid(i, end - i).toString();
}

QString unknownEncoding(const QString &name)
{
    return QStringLiteral("the file names the encoding %1, which this program cannot read").arg(name);
}

bool isUtf8Or16(const QString &name)
{
    for (const char *known : {"UTF-8", "UTF8", "UTF-16", "UTF16", "UTF-16LE", "UTF-16BE"}) {
        if (name.compare(QLatin1StringView(known), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

bool XmlFileText::knowsEncodingNamedIn(QStringView head)
{
    const QString named = declaredEncoding(head);
    // This asks only whether Qt has a decoder for the name, not whether the name fits the bytes: a
    // UTF-16LE file that declares UTF-8 passes.
    if (named.isEmpty() || QStringDecoder(named.toLatin1().constData()).isValid())
        return true;
    m_error = unknownEncoding(named);
    return false;
}

XmlFileText::Result XmlFileText::open(const QString &path)
{
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        m_error = m_file.errorString();
        return Result::CannotOpen;
    }
    // A dump (UTF-16LE with its mark, whole characters) is read in pieces
    // after a look at its head for the encoding it names.
    const qint64 size = m_file.isSequential() ? 0 : m_file.size();
    // A sequential file counts as size 0 and is read whole. So is one of odd length, where
    // decode() reports the half character at its end.
    if (size >= 2 && size % 2 == 0) {
        // The mark and up to 256 UTF-16 units, 514 bytes in all.
        const QByteArray head = m_file.read(2 + 2 * 256);
        if (m_file.error() != QFileDevice::NoError) {
            m_error = m_file.errorString();
            return Result::CannotOpen;
        }
        if (head.startsWith(QByteArrayView("\xFF\xFE", 2))) {
            if (!knowsEncodingNamedIn(QString(QStringDecoder(QStringDecoder::Utf16LE).decode(head.mid(2)))))
                return Result::CannotDecode;
            // Back to just after the mark, or the first piece would lack the text that the look at
            // the head used up.
            if (!m_file.seek(2)) {
                m_error = m_file.errorString();
                return Result::CannotOpen;
            }
            m_inPieces = true;
            m_pieceDecoder = QStringDecoder(QStringDecoder::Utf16LE);
            return Result::Ok;
        }
        // readAll() goes on from the current position, so the bytes already taken must be kept in
        // front.
        m_bytes = head;
    }
    m_bytes += m_file.readAll();
    // readAll() has no failure value of its own, so the error state is what tells a broken read
    // from a short file.
    if (m_file.error() != QFileDevice::NoError) {
        m_error = m_file.errorString();
        return Result::CannotOpen;
    }
    return decode(m_bytes.constData(), m_bytes.size());
}

bool XmlFileText::readPiece(QString &out, qsizetype units)
{
    qint64 read = 0;
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        // Straight into the string, after the odd byte the last piece ended with.
        const qsizetype old = out.size();
        out.resize(old + units);
        char *to = reinterpret_cast<char *>(out.data() + old);
        const qint64 carried = m_oddByte ? 1 : 0;
        if (m_oddByte)
            to[0] = m_odd;
        // With units 4 and a byte carried, up to 7 bytes are read after it. If 4 arrive, total is
        // 5: two characters stay in out and to[4] is held for the next piece.
        read = m_file.read(to + carried, 2 * units - carried);
        const qint64 total = carried + std::max<qint64>(read, 0);
        m_oddByte = total % 2 != 0;
        if (m_oddByte)
            m_odd = to[total - 1];
        // Cuts off the unfilled room. After a failed read total is at most 1, so out gets its old
        // size back.
        out.resize(old + total / 2);
    } else {
        const QByteArray bytes = m_file.read(2 * units);
        read = bytes.size();
        out.append(m_pieceDecoder.decode(bytes));
        // Keeps the parity of all bytes so far: pieces of 3 and then 5 bytes set the flag and
        // clear it again.
        m_oddByte = m_oddByte != (read % 2 != 0); // the decoder keeps the byte
    }
    if (read < 0 || m_file.error() != QFileDevice::NoError) {
        m_error = m_file.errorString();
        return false;
    }
    if (read == 0 && m_oddByte) {
        m_error = QStringLiteral("the file ends inside a character");
        return false;
    }
    return true;
}

QStringView XmlFileText::text()
{
    if (m_inPieces) {
        // Cleared first, so a second call returns the same view without reading again.
        m_inPieces = false;
        // Starting at -1 lets the loop run once while m_decoded is still empty. It ends when a
        // piece adds nothing; a failed read also ends it, with the text so far kept and m_error
        // set.
        for (qsizetype before = -1; before < m_decoded.size();) {
            before = m_decoded.size();
            if (!readPiece(m_decoded, 512 * 1024))
                break;
        }
        m_text = m_decoded;
    }
    return m_text;
}

XmlFileText::Result XmlFileText::decode(const char *data, qsizetype size)
{
    const auto startsWithBytes = [&](const char *mark, qsizetype n) { return size >= n && std::memcmp(data, mark, size_t(n)) == 0; };
    const bool marked = startsWithBytes("\xFF\xFE", 2);
    // Without a mark, a file that begins with "<" gives itself away by the zero byte beside it.
    if (marked || startsWithBytes("<\0", 2)) {
        // UTF-16LE, as our dumps are written.
        const qsizetype skip = marked ? 2 : 0;
        const qsizetype units = (size - skip) / 2;
        if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            // No copy is made: the view points into the caller's bytes, which open() keeps in
            // m_bytes.
            m_text = QStringView(reinterpret_cast<const char16_t *>(data + skip), units);
        } else {
            m_decoded = QStringDecoder(QStringDecoder::Utf16LE).decode(QByteArrayView(data + skip, units * 2));
            m_text = m_decoded;
        }
        // Seven bytes with a mark leave 5, so units is 2. The text is already set to those two,
        // and the error offset stands at its end.
        if ((size - skip) % 2 != 0) {
            m_error = QStringLiteral("the file ends inside a character");
            m_errorOffset = units;
            return Result::CannotDecode;
        }
        return knowsEncodingNamedIn(m_text.left(256)) ? Result::Ok : Result::CannotDecode;
    }
    if (startsWithBytes("\xFE\xFF", 2) || startsWithBytes("\0<", 2))
        return decodeAs(QStringLiteral("UTF-16BE"), data, size);
    if (startsWithBytes("\xEF\xBB\xBF", 3))
        return decodeAs(QStringLiteral("UTF-8"), data, size);
    // Latin-1 gives one character for each byte, so an ASCII declaration can be read before the
    // encoding is known.
    const QString named = declaredEncoding(QString::fromLatin1(data, std::min<qsizetype>(size, 256)));
    // The bytes have shown no sign of UTF-16 by now, so a declaration naming it is overruled and
    // the file is tried as UTF-8.
    return decodeAs(named.isEmpty() || isUtf8Or16(named) ? QStringLiteral("UTF-8") : named, data, size);
}

XmlFileText::Result XmlFileText::decodeAs(const QString &encoding, const char *data, qsizetype size)
{
    const QByteArray name = encoding.toLatin1();
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid()) {
        m_error = unknownEncoding(encoding);
        return Result::CannotDecode;
    }
    m_decoded = decoder.decode(QByteArrayView(data, size));
    m_text = m_decoded;
    if (!decoder.hasError())
        return Result::Ok;
    m_error = QStringLiteral("the file holds bytes that are not %1").arg(encoding);
    // For encodings other than UTF-8 the bad place is not searched for, and no text counts as
    // readable.
    m_errorOffset = 0;
    if (encoding == QLatin1StringView("UTF-8")) {
        // The first bad byte, for the message: the longest readable start
        // that ends before a sequence's first byte.
        const auto readable = [&](qsizetype n) {
            // Stateless makes a sequence cut off at the end an error instead of something kept for
            // a later call.
            QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            // decode() does its work when its result is converted to a QString, so this must come
            // before hasError().
            const QString decoded = d.decode(QByteArrayView(data, n));
            return !d.hasError();
        };
        const auto isLead = [&](qsizetype i) { return (uchar(data[i]) & 0xC0) != 0x80; };
        // The first good bytes decode cleanly and the first bad bytes do not; each round halves
        // the gap. For 61 62 FF 63 64, good becomes 2, then bad becomes 3, and the search stops
        // with good at 2.
        qsizetype good = 0, bad = size;
        for (;;) {
            qsizetype mid = good + (bad - good) / 2;
            while (mid < bad && !isLead(mid))
                ++mid;
            // No sequence starts between the middle and bad, so the search goes down instead. For
            // 61 E2 82 with good 1 and bad 3, it falls back to 1 and ends the loop.
            if (mid >= bad) {
                mid = good + (bad - good) / 2;
                while (mid > good && !isLead(mid))
                    --mid;
            }
            if (mid <= good)
                break;
            (readable(mid) ? good : bad) = mid;
        }
        m_decoded = QStringDecoder(QStringDecoder::Utf8).decode(QByteArrayView(data, good));
        m_text = m_decoded;
        // Counted in UTF-16 units of text(), not in bytes: for C3 A9 FF good is 2 but the offset
        // is 1.
        m_errorOffset = m_decoded.size();
    }
    return Result::CannotDecode;
}

} // namespace plat::db::detail
