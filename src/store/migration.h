#pragma once
// The older data folder "Charts" (its place is the setting
// kOldDataFolderKey) and the removal of folder trees.

#include <QString>

namespace globalStuff {

inline const QString kOldDataFolderKey = QStringLiteral("folders/oldDataFolder");

// The old data folder: the setting, by default "/Applications/Charts".
QString OldDataFolder();

// Brings the old data folder's files into the data folder (copies; the old
// files stay), recreates its subfolders there and moves its programs (names
// ending ".app") to the trash. Writes "Database moved" to the launch log.
void MoveAppData();

// Recreates below destination the subfolders found below source, keeping
// their nesting; files are not copied. Links are not followed.
void MoveAllFolders(const QString &source, const QString &destination);

// Deletes the item at path: a folder with everything in it, depth first, or
// a single file. A symbolic link is removed as a link and never followed.
// Items that cannot be deleted stay, and so do the folders holding them.
void CleanUpApp(const QString &path);

} // namespace globalStuff
