#include "store/RefusedFile.h"

#include "platform/db/Database.h"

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

QString Busy(const QString &file, const QString &kept)
{
    return joined({QStringLiteral("\"%1\" is in use by another program.").arg(file), kept,
                   QStringLiteral("Try again when that program is done with it.")});
}

void Checked(const QString &file, const QString &kept, const std::function<QString()> &helps,
             const std::function<void()> &work)
{
    try {
        work();
    } catch (const plat::db::DamagedFileException &damaged) {
        throw DamagedRefusal(damaged.number(), Damaged(file, damaged.message(), kept, helps ? helps() : QString()));
    } catch (const plat::DatabaseException &error) {
        // Held by another program, whether in the check or in a step
        // around it (a read of the file's version, say).
        if (!plat::db::BusyFileException::isBusy(error.number()))
            throw;
        throw plat::DatabaseException(error.number(), Busy(file, kept));
    }
}

} // namespace RefusedFile
