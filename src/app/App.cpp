#include "app/App.h"

#include "app/Pictures.h"
#include "platform/system/Settings.h"
#include "platform/ui/ProgramStyle.h"

#include <QThreadPool>

const QString App::cr = QStringLiteral("\r");
LaunchLog &App::boottext = LaunchLog::boottext;
QString App::btext;
bool App::dotrue = false;
Reachability *App::n = nullptr;
SleepWatcher *App::sleepness = nullptr;
bool App::s_fatal = false;
bool App::s_running = false;

App::App(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Brackwell"));
    setOrganizationName(QStringLiteral("Brackwell"));
    // Qt's drawing hands large fills and image conversions to the threads of
    // the global pool, which makes one a processor as they are first needed.
    // The program's windows are small; there, making those threads and
    // handing each fill to them and back costs more than sharing it out
    // saves. The program runs nothing of its own on that pool.
    QThreadPool::globalInstance()->setMaxThreadCount(kDrawingThreads);
    // The desktop's style, with the edges of tab panels and toolbars filled
    // where they are drawn rather than handed to those threads.
    setStyle(new plat::ProgramStyle);
}

App::~App()
{
    // The pictures' worker reads through Qt: it ends while the application
    // still exists.
    Pictures::store().waitForPreload();
}

App *App::instance()
{
    return qobject_cast<App *>(QCoreApplication::instance());
}

bool App::fatal()
{
    return s_fatal;
}

void App::setFatal(bool on)
{
    s_fatal = on;
}

QString App::MakerWeb()
{
    return plat::Setting(QStringLiteral("maker/web"), QStringLiteral("www.example.com")).toString();
}

QString App::MakerEmail()
{
    return plat::Setting(QStringLiteral("maker/email"), QStringLiteral("info@example.com"))
        .toString();
}

QString App::Flags(int flags)
{
    return QString::number(flags);
}

int App::run()
{
    s_running = true;
    const int rc = exec();
    s_running = false;
    return rc != 0 ? rc : exitStatus();
}

void App::quit(int status)
{
    if (s_running)
        QCoreApplication::exit(status);
}
