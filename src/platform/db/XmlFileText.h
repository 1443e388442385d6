#pragma once
// The text of an XML file as UTF-16, for the pull reader (XmlPullReader.h).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringView>

namespace plat::db::detail {

// The text of an XML file as UTF-16. A file in UTF-16LE with its byte-order
// mark (as our dumps are) is read in place from the mapped file on a
// little-endian host; any other is decoded once: UTF-16BE, UTF-8 with or
// without its mark, or the encoding its XML declaration names.
class XmlFileText {
public:
    enum class Result { Ok, CannotOpen, CannotDecode };
    Result open(const QString &path);

    QStringView text() const { return m_text; }

    // Why the file could not be opened or decoded.
    const QString &error() const { return m_error; }
    // Where in text() decoding failed (the text before it is readable).
    qsizetype errorOffset() const { return m_errorOffset; }

private:
    Result decode(const char *data, qsizetype size);
    Result decodeAs(const QString &encoding, const char *data, qsizetype size);

    QFile m_file;
    QByteArray m_bytes;  // the file read whole when it cannot be mapped
    QString m_decoded;
    QStringView m_text;
    QString m_error;
    qsizetype m_errorOffset = 0;
};

} // namespace plat::db::detail
