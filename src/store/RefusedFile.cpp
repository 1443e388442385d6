#include "store/RefusedFile.h"

#include <QStringList>

namespace RefusedFile {

namespace {

// The parts as one text, each a sentence, the empty ones left out.
QString joined(const QStringList &sentences)
{
    QStringList kept;
    for (const QString &sentence : sentences)
        if (!sentence.isEmpty())
            kept << sentence;
    return kept.join(QLatin1Char(' '));
}

} // namespace

QString Damaged(const QString &file, const QString &reason, const QString &kept, const QString &helps)
{
    return joined({QStringLiteral("\"%1\" fails its check: %2.").arg(file, reason), kept, helps});
}

} // namespace RefusedFile
