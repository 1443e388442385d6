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

QString Unusable(const QString &file, const QString &cause, const QString &kept, const QString &helps)
{
    return joined({QStringLiteral("\"%1\" cannot be used: %2.").arg(file, cause), kept, helps});
}

} // namespace RefusedFile
