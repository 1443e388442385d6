/*
 * Puts refusal texts together from sentences and turns the engine's exceptions into refusals that
 * carry them. Checked runs the caller's work and translates what it throws; CheckedOrFailed runs
 * Checked and rewords the engine errors that it lets through. Nothing is kept between calls, so
 * the text functions can also be used alone, as the archive's dump does.
 */
#include "store/RefusedFile.h"

#include "platform/db/Database.h"

#include <QStringList>

namespace RefusedFile {

namespace {

// The parts as one text, each a sentence, the empty ones left out.
QString joined(const QStringList &sentences)
{
    // Empty parts go before the join, so "A.", "" and "C." give "A. C." with a single space.
    QStringList kept;
    for (const QString &sentence : sentences)
        if (!sentence.isEmpty())
            kept << sentence;
    return kept.join(QLatin1Char(' '));
}

} // namespace

QString Damaged(const QString &file, const QString &reason, const QString &kept, const QString &helps)
{
    // Both values go in with one arg call, so a "%2" inside a file name is not taken for the
    // reason's placeholder.
    return joined({QStringLiteral("\"%1\" fails its check: %2.").arg(file, reason), kept, helps});
}

QString Unusable(const QString &file, const QString &cause, const QString &kept, const QString &helps)
{
    return joined({QStringLiteral("\"%1\" cannot be used: %2.").arg(file, cause), kept, helps});
}

QString Busy(const QString &file, const QString &kept, Retry retry)
{
    QString helps;
    if (retry == Retry::Now)
        helps = QStringLiteral("Try again when that program is done with it.");
    else if (retry == Retry::AtNextQuit)
        helps = QStringLiteral("Start Brackwell and quit it again once that program is done with it.");
    return joined({QStringLiteral("\"%1\" is in use by another program.").arg(file), kept, helps});
}

QString Sentence(const std::exception &error)
{
    QString reason;
    if (const auto *engine = dynamic_cast<const plat::DatabaseException *>(&error))
        reason = engine->reason();
    else if (const auto *own = dynamic_cast<const plat::Exception *>(&error))
        reason = own->message();
    else
        reason = QString::fromUtf8(error.what());
    // Trimmed first, so that a reason of blanks counts as empty and reason[0] below exists.
    reason = reason.trimmed();
    if (reason.isEmpty())
        return QStringLiteral("The reason is unknown.");
    reason[0] = reason[0].toUpper();
    if (!reason.endsWith(QLatin1Char('.')) && !reason.endsWith(QLatin1Char('!')) && !reason.endsWith(QLatin1Char('?')))
        reason += QLatin1Char('.');
    return reason;
}

int NumberOf(const std::exception &error)
{
    if (const auto *engine = dynamic_cast<const plat::DatabaseException *>(&error))
        return engine->number();
    return plat::db::kCannotOpen;
}

QString Failed(const std::exception &error, const QString &kept)
{
    return joined({Sentence(error), kept});
}

void Checked(const QString &file, const QString &kept, const std::function<QString()> &helps,
             const std::function<void()> &work, Retry retry)
{
    try {
        work();
    } catch (const Refusal &) {
        // A Refusal is itself a DatabaseException, so it must be caught ahead of that handler; the
        // bare throw keeps its type and its rebuilds flag.
        throw;
    } catch (const plat::db::DamagedFileException &damaged) {
        // helps runs after work has been unwound, and an exception from it leaves in place of this
        // refusal.
        throw DamagedFile(damaged.number(), Damaged(file, damaged.message(), kept, helps ? helps() : QString()));
    } catch (const plat::DatabaseException &error) {
        // Held by another program, whether in the check or in a step
        // around it (a read of the file's version, say).
        if (!plat::db::BusyFileException::isBusy(error.number()))
            throw;
        throw FileInUse(error.number(), Busy(file, kept, retry));
    }
}

void CheckedOrFailed(const QString &file, const QString &kept, const std::function<QString()> &helps,
                     const std::function<void()> &work, Retry retry)
{
    try {
        Checked(file, kept, helps, work, retry);
    } catch (const Refusal &) {
        // A refusal's text already says what was kept; the rewording below would say it twice and
        // lose the refusal's type.
        throw;
    } catch (const plat::DatabaseException &error) {
        throw plat::DatabaseException(error.number(), Failed(error, kept));
    }
}

} // namespace RefusedFile
