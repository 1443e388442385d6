// The program itself, as a whole process, on a main database whose sector
// table has a damaged page: the start ends in its own report, the "Fatal
// Error" box, with the launch log kept; the process does not abort. The
// box waits for the user, so the test ends the program once the log has
// the failure.

#include "support/DamagedPages.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using namespace damaged;

TEST(ProgramStart, ADamagedSectorTableEndsInTheFatalBoxAndNoAbort)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString dataHome = QDir(home.path()).filePath(QStringLiteral("data"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home.path()).filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    // A first start makes the database.
    {
        QProcessEnvironment first = env;
        first.insert(QStringLiteral("BRACKWELL_QUIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
        QProcess program;
        program.setProcessEnvironment(first);
        program.start(QStringLiteral(BRACKWELL_PROGRAM), {});
        ASSERT_TRUE(program.waitForFinished(30000));
        ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    }
    const QString folder = QDir(dataHome).filePath(QStringLiteral("Brackwell Databases"));
    const QString path = QDir(folder).filePath(QStringLiteral("charts.vdb"));
    const QString log = QDir(folder).filePath(QStringLiteral("launch messages.txt"));
    ASSERT_TRUE(QFile::exists(path));
    {
        Sqlite file(path);
        exec(file.db, "insert into Industry (Descript, Letter) values ('Gold Mining', 'a')");
    }
    const int root = rootOf(path, QStringLiteral("Industry"));
    ASSERT_GT(root, 0);
    damagePage(path, root, pageSizeOf(path));

    QProcess program;
    program.setProcessEnvironment(env);
    QEventLoop loop;
    bool ended = false;
    QString failure;
    QFileSystemWatcher watcher({folder});
    const auto readLog = [&] {
        if (!watcher.files().contains(log) && QFile::exists(log))
            watcher.addPath(log);
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QString text = QString::fromUtf8(file.readAll());
        const qsizetype at = text.indexOf(QStringLiteral("The start-up stopped at "));
        if (at >= 0 && text.endsWith(QChar(u'\r'))) {
            failure = text.mid(at).chopped(1);
            loop.quit();
        }
    };
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, readLog);
    QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, &loop, readLog);
    QObject::connect(&program, &QProcess::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    program.start(QStringLiteral(BRACKWELL_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted());
    // A bound on the whole wait, not a time the test waits for.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();

    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_FALSE(ended) << "the program ended (code " << program.exitCode() << "): "
                        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("terminate called"))) << said.toStdString();
    EXPECT_EQ(failure.toStdString(),
              "The start-up stopped at the main window's controls: database error 11: SELECT rowid, "
              "* from Industry ORDER by Letter: database disk image is malformed");
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished();
    }
}

} // namespace
