#include "platform/db/XmlText.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat::db::detail {

namespace {

// A character that the escaping must look at: one written as a reference,
// a control character, or one from the surrogates up (surrogates must be
// paired, U+FFFE and U+FFFF cannot be carried).
inline bool needsLook(char16_t c)
{
    return c < 0x20 || c == u'"' || c == u'&' || c == u'<' || c == u'>' || c >= 0xD800;
}

const char *referenceFor(char16_t c)
{
    switch (c) {
    case u'&': return "&amp;";
    case u'<': return "&lt;";
    case u'>': return "&gt;";
    case u'"': return "&quot;";
    case u'\r': return "&#13;";
    case u'\n': return "&#10;";
    case u'\t': return "&#9;";
    default: return nullptr;
    }
}

// The units of the character at i that XML carries as they are (1, or 2
// for a surrogate pair); 0 when it cannot be carried.
int carriedUnits(const char16_t *p, qsizetype i, qsizetype n)
{
    const char16_t c = p[i];
    if (c < 0x20 || c == 0xFFFE || c == 0xFFFF || (c >= 0xDC00 && c <= 0xDFFF))
        return 0;
    if (c >= 0xD800 && c <= 0xDBFF)
        return i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF ? 2 : 0;
    return 1;
}

// The end of the run of bytes from i on that are printable ASCII needing no
// reference; it stops on markup characters, control characters and any
// byte of a multi-byte UTF-8 sequence.
qsizetype plainAsciiRunEnd(const char *p, qsizetype i, qsizetype n)
{
#if defined(__SSE2__)
    // Signed bytes: everything from 0x80 up is negative, so one comparison
    // finds the control characters and the non-ASCII bytes together.
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i amp = _mm_set1_epi8('&');
    const __m128i lt = _mm_set1_epi8('<');
    const __m128i gt = _mm_set1_epi8('>');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        const __m128i marks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, amp)),
                                           _mm_or_si128(_mm_cmpeq_epi8(v, lt), _mm_cmpeq_epi8(v, gt)));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmplt_epi8(v, space), marks));
        if (mask != 0)
            return i + __builtin_ctz(unsigned(mask));
    }
#endif
    while (i < n) {
        const auto b = static_cast<unsigned char>(p[i]);
        if (b < 0x20 || b >= 0x80 || b == '"' || b == '&' || b == '<' || b == '>')
            break;
        ++i;
    }
    return i;
}

} // namespace

qsizetype plainRunEnd(const char16_t *p, qsizetype i, qsizetype n)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i control = _mm_set1_epi16(0x1F);
    const __m128i belowSurrogates = _mm_set1_epi16(short(0xD7FF));
    const __m128i quote = _mm_set1_epi16(u'"');
    const __m128i amp = _mm_set1_epi16(u'&');
    const __m128i lt = _mm_set1_epi16(u'<');
    const __m128i gt = _mm_set1_epi16(u'>');
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        // Unsigned saturating subtraction: zero exactly for c <= 0x1F, and
        // non-zero exactly for c >= 0xD800.
        const __m128i isControl = _mm_cmpeq_epi16(_mm_subs_epu16(v, control), zero);
        const __m128i notHigh = _mm_cmpeq_epi16(_mm_subs_epu16(v, belowSurrogates), zero);
        const __m128i marks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, quote), _mm_cmpeq_epi16(v, amp)),
                                           _mm_or_si128(_mm_cmpeq_epi16(v, lt), _mm_cmpeq_epi16(v, gt)));
        const __m128i look = _mm_or_si128(_mm_or_si128(isControl, marks), _mm_andnot_si128(notHigh, _mm_set1_epi16(-1)));
        const int mask = _mm_movemask_epi8(look);
        if (mask != 0)
            return i + __builtin_ctz(unsigned(mask)) / 2;
    }
#endif
    while (i < n && !needsLook(p[i]))
        ++i;
    return i;
}

AsciiEscape appendEscapedAscii(QString &out, const char *p, qsizetype n)
{
    const qsizetype start = out.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype end = plainAsciiRunEnd(p, i, n);
        out.append(QLatin1StringView(p + i, end - i));
        i = end;
        if (i >= n)
            break;
        const auto b = static_cast<unsigned char>(p[i]);
        const char *ref = b < 0x80 ? referenceFor(b) : nullptr;
        if (!ref) {
            out.truncate(start);
            return b >= 0x80 ? AsciiEscape::NotAscii : AsciiEscape::NotCarried;
        }
        out.append(QLatin1StringView(ref));
        ++i;
    }
    return AsciiEscape::Written;
}

bool xmlCarries(QStringView text)
{
    const auto *p = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype n = text.size();
    for (qsizetype i = plainRunEnd(p, 0, n); i < n; i = plainRunEnd(p, i, n)) {
        if (referenceFor(p[i])) {
            ++i;
            continue;
        }
        const int units = carriedUnits(p, i, n);
        if (units == 0)
            return false;
        i += units;
    }
    return true;
}

bool appendEscaped(QString &out, const char16_t *p, qsizetype n)
{
    const qsizetype start = out.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype end = plainRunEnd(p, i, n);
        out.append(reinterpret_cast<const QChar *>(p + i), end - i);
        i = end;
        if (i >= n)
            break;
        if (const char *ref = referenceFor(p[i])) {
            out.append(QLatin1String(ref));
            ++i;
            continue;
        }
        const int units = carriedUnits(p, i, n);
        if (units == 0) {
            out.truncate(start);
            return false;
        }
        out.append(reinterpret_cast<const QChar *>(p + i), units);
        i += units;
    }
    return true;
}

} // namespace plat::db::detail
