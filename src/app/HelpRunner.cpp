/*
 * Turns a page and an anchor into a file address for the browser, checking first the folder from
 * BookFolder, then the page in it. Either check failing shows the error box and returns before the
 * browser is asked.
 */
#include "app/HelpRunner.h"

#include "platform/system/Browser.h"
#include "platform/system/Settings.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

void helpError()
{
    plat::MsgBox(plat::MessageText(QStringLiteral("Help Error"), {QStringLiteral("Unable to locate the help files.")}));
}

} // namespace

QString HelpRunner::BookFolder()
{
    const QString book = plat::Setting(QStringLiteral("help/book"), QStringLiteral("help")).toString();
    if (book.isEmpty())
        return QString();
    // An absolute setting stays as it is; "help" for a program in /opt/b gives /opt/b/help.
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(book);
}

void HelpRunner::OpenHelpMachO(const QString &path, const QString &anchor)
{
    const QString book = BookFolder();
    if (book.isEmpty() || !QFileInfo(book).isDir()) {
        helpError();
        return;
    }
    const QFileInfo page(QDir(book).filePath(path.isEmpty() ? QStringLiteral("index.html") : path));
    if (!page.isFile()) {
        helpError();
        return;
    }
    QUrl url = QUrl::fromLocalFile(page.absoluteFilePath());
    // Set apart from the path, because fromLocalFile takes a # as part of the file name.
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    // A browser that cannot be started, now or once its launcher gives up,
    // is one more failure of the help's.
    plat::OpenURL(url, [](const QUrl &) { helpError(); });
}
