#include "store/dumprebuild.h"

#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "store/MyDB.h"

#include <QFile>
#include <QFileInfo>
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

void Build(plat::db::Database &fresh, const QString &dumpPath, const QString &newPath,
           const std::function<void(plat::db::Database &, const Undescribed &)> &check)
{
    // Also what an interrupted rebuild left behind.
    RemoveWithJournal(newPath);
    try {
        fresh.Create(newPath);
        const Undescribed undescribed = fresh.LoadDump(dumpPath);
        if (check)
            check(fresh, undescribed);
        fresh.setSchemaVersion(kSchemaVersion);
        fresh.Flush();
        fresh.Close();
    } catch (...) {
        fresh.Close();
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
