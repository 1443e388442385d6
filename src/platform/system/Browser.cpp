#include "platform/system/Browser.h"

#include "platform/ui/MessageBox.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace plat {

namespace {

CheckedUrlOpener &installed()
{
    static CheckedUrlOpener opener;
    return opener;
}

// How long a launcher's failure still speaks of the address. xdg-open gives
// up at once when nothing can open it; one still running after this long
// has handed the address on, or waits on a browser it started in the
// foreground, whose end says nothing about the address.
constexpr qint64 kLauncherVerdictMs = 10000;

// The launcher Qt's desktop services hand an address to on Linux desktops:
// xdg-open where the machine has it and no sandbox portal stands between.
// Qt starts it detached and learns nothing of its end, so a launcher that
// finds no browser fails with a line on standard error and nothing else.
QString desktopLauncher()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    if (QFileInfo::exists(QStringLiteral("/.flatpak-info")) || qEnvironmentVariableIsSet("SNAP"))
        return QString();
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
#else
    return QString();
#endif
}

// Starts the launcher with the address as Qt would, but as our own child,
// so that a failure soon after the start is seen.
void launchWatched(const QString &launcher, const QUrl &url, const UrlFailure &failed)
{
    // No parent: a launcher that still runs when the program ends (one that
    // waits on its browser) is left running, not killed with the program.
    auto *process = new QProcess;
    process->setProgram(launcher);
    process->setArguments({QString::fromLatin1(url.toEncoded())});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(process, &QProcess::finished, process,
                     [=](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if ((status != QProcess::NormalExit || code != 0)
                             && clock.elapsed() < kLauncherVerdictMs)
                             failed(url);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [=](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        failed(url);
    });
    process->start();
}

} // namespace

bool OpenURL(const QUrl &url, UrlFailure failed)
{
    if (!failed)
        failed = ShowUrlNotOpened;
    bool opened = false;
    if (installed()) {
        opened = installed()(url);
    } else if (const QString launcher = desktopLauncher(); !launcher.isEmpty()) {
        launchWatched(launcher, url, failed);
        return true;
    } else {
        opened = QDesktopServices::openUrl(url);
    }
    if (!opened)
        failed(url);
    return opened;
}

void ShowUrlNotOpened(const QUrl &url)
{
    MsgBox(MessageText(QStringLiteral("Information"),
                       {QStringLiteral("No web browser or mail program could open this address:"),
                        url.toDisplayString()}));
}

void SetUrlOpener(UrlOpener opener)
{
    if (!opener) {
        installed() = {};
        return;
    }
    installed() = [opener = std::move(opener)](const QUrl &url) {
        opener(url);
        return true;
    };
}

void SetCheckedUrlOpener(CheckedUrlOpener opener)
{
    installed() = std::move(opener);
}

} // namespace plat
