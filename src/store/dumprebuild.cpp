#include "store/dumprebuild.h"

#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "store/MyDB.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace DumpRebuild {

void RemoveWithJournal(const QString &path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

void CheckHead(const QString &dumpPath, const QString &root, const HeadTexts &texts)
{
    if (!QFileInfo::exists(dumpPath))
        throw plat::Exception(texts.missing);
    const std::optional<QString> head = plat::db::DumpHead(dumpPath);
    if (!head)
        throw plat::Exception(texts.unreadable);
    if (!head->contains(root, Qt::CaseInsensitive))
        throw plat::Exception(texts.foreign);
}

namespace {

// Gives each added table that the dump does not describe at all the rows
// its upgrade gives it, and leaves out of undescribed what that settles.
void fillAdded(plat::db::Database &fresh, const std::vector<AddedTable> &added, Undescribed &undescribed)
{
    for (const AddedTable &table : added) {
        const auto sameTable = [&table](const plat::db::Database::Shortfall &s) {
            return s.table.compare(table.table, Qt::CaseInsensitive) == 0;
        };
        const bool whole = std::any_of(undescribed.begin(), undescribed.end(), [&](const auto &s) {
            return sameTable(s) && s.field.isEmpty();
        });
        if (!whole)
            continue;
        plat::db::Database::Transaction transaction(fresh);
        table.fill(fresh);
        transaction.commit();
        std::erase_if(undescribed, sameTable);
    }
}

} // namespace

void Build(plat::db::Database &fresh, const QString &dumpPath, const QString &newPath,
           const std::function<void(plat::db::Database &, const Undescribed &)> &check,
           const std::vector<AddedTable> &added)
{
    // Also what an interrupted rebuild left behind.
    RemoveWithJournal(newPath);
    try {
        fresh.Create(newPath);
        Undescribed undescribed = fresh.LoadDump(dumpPath);
        fillAdded(fresh, added, undescribed);
        if (check)
            check(fresh, undescribed);
        fresh.setSchemaVersion(kSchemaVersion);
        fresh.Flush();
        fresh.Close();
    } catch (...) {
        fresh.Close();
        // The partial file goes, so that the next rebuild (with room on
        // the disk, say) starts afresh.
        RemoveWithJournal(newPath);
        throw;
    }
}

void Replace(const QString &newPath, const QString &path)
{
    // std::rename replaces an existing target in one step, where QFile's
    // rename refuses to.
    if (std::rename(QFile::encodeName(newPath).constData(), QFile::encodeName(path).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        RemoveWithJournal(newPath);
        throw plat::Exception(QStringLiteral("The rebuilt database could not replace \"%1\": %2")
                                  .arg(QFileInfo(path).fileName(), reason));
    }
}

} // namespace DumpRebuild
