#pragma once
// The save-file dialog: Qt's own dialog, shown modally, answering with the
// chosen file or with nothing. Tests put a chooser of their own in its place
// so that no dialog ever blocks them.

#include <QString>
#include <functional>
#include <optional>

namespace plat {

struct SaveFileRequest {
    QString folder;      // the initial folder
    QString actionText;  // the accept button's caption ("Save")
    QString prompt;      // shown as the dialog's look-in label
    QString fileName;    // the suggested name
    QString title;
};

// The chosen file's path; nothing when the user cancels.
std::optional<QString> ChooseSaveFile(const SaveFileRequest &request);

// The user's Documents folder.
QString DocumentsFolder();

// Replaces the dialog (an empty chooser shows the dialog again); returns the
// chooser it replaces.
using SaveFileChooser = std::function<std::optional<QString>(const SaveFileRequest &)>;
SaveFileChooser SetSaveFileChooser(SaveFileChooser chooser);

} // namespace plat
