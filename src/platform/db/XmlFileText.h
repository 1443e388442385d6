#pragma once
// The text of an XML file as UTF-16, for the pull reader (XmlPullReader.h).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringView>

#include "platform/db/XmlPullReader.h"

namespace plat::db::detail {

// The text of an XML file as UTF-16. A file in UTF-16LE with its byte-order
// mark (as our dumps are) is handed to the reader in pieces, read as they
// are wanted (the file is never mapped: one that shrinks or goes away while
// it is read is a read error or a short file, not a crash); any other is
// decoded once: UTF-16BE, UTF-8 with or without its mark, or the encoding
// its XML declaration names.
class XmlFileText : public XmlTextSource {
public:
    enum class Result { Ok, CannotOpen, CannotDecode };
    Result open(const QString &path);

    // True when the text is read in pieces (readPiece()), false when it was
    // decoded whole (text()).
    bool inPieces() const { return m_inPieces; }
    // The text decoded whole; for a file read in pieces, what is left of it
    // is read whole first.
    QStringView text();

    bool readPiece(QString &out, qsizetype units) override;
    QString readError() const override { return m_error; }

    // Why the file could not be opened or decoded.
    const QString &error() const { return m_error; }
    // Where in text() decoding failed (the text before it is readable).
    qsizetype errorOffset() const { return m_errorOffset; }

private:
    // False, with the error set, when the XML declaration at the start of
    // head names an encoding Qt cannot decode.
    bool knowsEncodingNamedIn(QStringView head);
    Result decode(const char *data, qsizetype size);
    Result decodeAs(const QString &encoding, const char *data, qsizetype size);

    QFile m_file;
    bool m_inPieces = false;
    QStringDecoder m_pieceDecoder; // on a big-endian host
    bool m_oddByte = false;        // a piece ended inside a character
    char m_odd = 0;
    QByteArray m_bytes;  // the file read whole
    QString m_decoded;
    QStringView m_text;
    QString m_error;
    qsizetype m_errorOffset = 0;
};

} // namespace plat::db::detail
