// The program itself, started as a user starts it: a whole process with its
// own main and a data folder of its own. It reaches the main window's first
// paint and ends there (BRACKWELL_QUIT_AFTER_FIRST_PAINT), on a first start
// and on the starts after it, and Qt has nothing to say about its threads
// (the start reads ahead on workers from its first moment).

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ProgramStart, TheProgramStartsWholeAndPaintsItsMainWindow)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), QDir(home.path()).filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home.path()).filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("BRACKWELL_QUIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    for (int start = 0; start < 5; ++start) {
        SCOPED_TRACE(start == 0 ? "the first start" : "a later start");
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(BRACKWELL_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted());
        const bool ended = program.waitForFinished(30000);
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        const QString said = QString::fromLocal8Bit(program.readAllStandardError());
        ASSERT_TRUE(ended) << "no first paint: " << said.toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("main() thread"))) << said.toStdString();
    }
    // The first start made its data folder there, not in the user's.
    EXPECT_FALSE(QDir(QDir(home.path()).filePath(QStringLiteral("data"))).isEmpty());
}

} // namespace
