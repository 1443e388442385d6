// Moving an older data folder in, and deleting folder trees.

#include "StoreTest.h"

#include "platform/system/Settings.h"
#include "store/migration.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QStandardPaths>

#include <unistd.h>

namespace {

// Makes the parent folders first, since opening a QFile does not create them. ASSERT_TRUE needs a
// void function and leaves only this helper, so the calling test runs on after a failure here.
void writeFile(const QString &path, const QByteArray &bytes = "data")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Whether an item of that name went to a trash folder the system uses for
// our temporary files (the user's, or the one at the top of /tmp's volume).
bool inTrash(const QString &name)
{
    // With user id 1000 and /tmp as the temporary folder, the second path is
    // /tmp/.Trash-1000/files.
    const QStringList trashes = {
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files"),
        QDir::tempPath() + QStringLiteral("/.Trash-") + QString::number(getuid()) + QStringLiteral("/files"),
    };
    for (const QString &trash : trashes) {
        QDirIterator it(trash, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        while (it.hasNext()) {
            it.next();
            // Compares only the start of the name, because a trash may add to a name that it
            // already holds.
            if (it.fileName().startsWith(name))
                return true;
        }
    }
    return false;
}

// The old folder lies in a temporary folder of its own and is made known to the code through the
// setting; the data folder comes from StoreTest.
class MigrationTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        ASSERT_TRUE(top.isValid());
        // Only the path is set here. The folder comes into being when a test writes into it, and
        // the test without an old folder relies on that.
        oldFolder = top.filePath(QStringLiteral("Applications/Charts"));
        plat::SetSetting(globalStuff::kOldDataFolderKey, oldFolder);
    }

    QTemporaryDir top;
    QString oldFolder;
};

} // namespace

TEST_F(MigrationTest, OldDataIsCopiedInAndItsProgramsGoToTheTrash)
{
    // What goes to the trash stays there after the test, so the process id keeps these names apart
    // from those of earlier runs.
    const QString unique = QString::number(QCoreApplication::applicationPid());
    const QString program = QStringLiteral("Charts") + unique + QStringLiteral(".app");
    // Differs from the first program in two ways: the ending is in capitals, and it is a plain
    // file, while the other is a folder with contents.
    const QString upperProgram = QStringLiteral("Tool") + unique + QStringLiteral(".APP");
    writeFile(oldFolder + QLatin1Char('/') + program + QStringLiteral("/Contents/Info.plist"));
    writeFile(oldFolder + QLatin1Char('/') + upperProgram);
    writeFile(oldFolder + QStringLiteral("/charts.vdb"), "main file");
    writeFile(oldFolder + QStringLiteral("/charts archive.vdb"), "old archive");
    // Ends in "app" but has no point before it, so it must be copied like other files.
    writeFile(oldFolder + QStringLiteral("/notes app"), "not a program");
    writeFile(oldFolder + QStringLiteral("/Backups/2007/december.dat"));
    // A link back to the old folder itself must not send the walk round.
    ASSERT_TRUE(QFile::link(oldFolder, oldFolder + QStringLiteral("/Backups/loop")));
    // What the data folder already holds is not overwritten.
    ASSERT_TRUE(data.write(QStringLiteral("charts archive.vdb"), "newer archive"));

    globalStuff::MoveAppData();

    EXPECT_FALSE(QFileInfo::exists(oldFolder + QLatin1Char('/') + program));
    EXPECT_FALSE(QFileInfo::exists(oldFolder + QLatin1Char('/') + upperProgram));
    EXPECT_TRUE(inTrash(program));
    EXPECT_TRUE(inTrash(upperProgram));
    EXPECT_FALSE(data.exists(program));

    EXPECT_EQ(data.read(QStringLiteral("charts.vdb")), QByteArray("main file"));
    // The data file is copied, not moved: the original is still in the old folder.
    EXPECT_TRUE(QFileInfo::exists(oldFolder + QStringLiteral("/charts.vdb")));
    EXPECT_EQ(data.read(QStringLiteral("charts archive.vdb")), QByteArray("newer archive"));
    EXPECT_EQ(data.read(QStringLiteral("notes app")), QByteArray("not a program"));

    // Subfolders are made again in the data folder, but the files inside them are not brought
    // along.
    EXPECT_TRUE(QFileInfo(data.file(QStringLiteral("Backups/2007"))).isDir());
    EXPECT_FALSE(data.exists(QStringLiteral("Backups/2007/december.dat")));
    EXPECT_FALSE(data.exists(QStringLiteral("Backups/loop")));

    EXPECT_EQ(logLines(), QStringList({QStringLiteral("Database moved")}));
}

TEST_F(MigrationTest, WithoutAnOldFolderOnlyTheDataFolderIsMade)
{
    // The folder is removed first, so finding it afterwards proves that MoveAppData made it.
    ASSERT_TRUE(QDir(data.path()).removeRecursively());

    globalStuff::MoveAppData();

    EXPECT_TRUE(QFileInfo(data.path()).isDir());
    // Without the Hidden flag a dot file would go unnoticed and the folder would pass as empty.
    EXPECT_TRUE(QDir(data.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_EQ(logLines(), QStringList({QStringLiteral("Database moved")}));
}

TEST_F(MigrationTest, RecreatingSubfoldersFromAFileDoesNothing)
{
    const QString file = top.filePath(QStringLiteral("plain.txt"));
    writeFile(file);
    const QString destination = top.filePath(QStringLiteral("dest"));
    // The destination must exist beforehand, so that an empty folder afterwards means nothing was
    // created in it.
    QDir().mkpath(destination);

    globalStuff::MoveAllFolders(file, destination);

    EXPECT_TRUE(QDir(destination).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_TRUE(QFileInfo::exists(file));
}

TEST_F(MigrationTest, CleanUpDeletesTheWholeTreeButNothingALinkPointsTo)
{
    const QString outside = top.filePath(QStringLiteral("outside"));
    writeFile(outside + QStringLiteral("/precious.txt"), "keep me");
    const QString tree = oldFolder;
    writeFile(tree + QStringLiteral("/charts.vdb"));
    // A listing that leaves out hidden files would miss this one, and the folder could then not be
    // removed.
    writeFile(tree + QStringLiteral("/.hidden"));
    writeFile(tree + QStringLiteral("/a/b/c/deep.txt"));
    writeFile(tree + QStringLiteral("/a/notes.txt"));
    // Going through this link as if it were a folder would delete precious.txt outside the tree.
    ASSERT_TRUE(QFile::link(outside, tree + QStringLiteral("/a/link-to-folder")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/precious.txt"), tree + QStringLiteral("/link-to-file")));
    // QFileInfo::exists follows links and is false for this one, so a deletion that asked it first
    // would leave the link behind.
    ASSERT_TRUE(QFile::link(top.filePath(QStringLiteral("nowhere")), tree + QStringLiteral("/dangling")));

    globalStuff::CleanUpApp(tree);

    EXPECT_FALSE(QFileInfo::exists(tree));
    // exists() is also false for a link without a target, so this rules out that the path is still
    // there as such a link.
    EXPECT_FALSE(QFileInfo(tree).isSymLink());
    EXPECT_EQ(fileBytes(outside + QStringLiteral("/precious.txt")), QByteArray("keep me"));
    EXPECT_TRUE(QFileInfo(outside).isDir());
}

TEST_F(MigrationTest, CleanUpOfASingleItemDeletesJustThatItem)
{
    const QString file = top.filePath(QStringLiteral("single.txt"));
    writeFile(file);
    const QString outside = top.filePath(QStringLiteral("outside"));
    writeFile(outside + QStringLiteral("/precious.txt"), "keep me");
    const QString link = top.filePath(QStringLiteral("Charts-link"));
    ASSERT_TRUE(QFile::link(outside, link));

    globalStuff::CleanUpApp(file);
    globalStuff::CleanUpApp(link); // a link given directly goes as a link

    EXPECT_FALSE(QFileInfo::exists(file));
    // Only isSymLink can tell that the link itself has gone; the folder it pointed to must still
    // be there with its file.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fileBytes(outside + QStringLiteral("/precious.txt")), QByteArray("keep me"));
}
