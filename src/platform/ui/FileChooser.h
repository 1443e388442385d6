#pragma once
// The save-file and open-file dialogs: Qt's own dialogs, shown modally,
// answering with the chosen file or with nothing. Tests put a chooser of
// their own in their place so that no dialog ever blocks them.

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
    QString filter;      // the file type offered ("text (*.xml)"); empty: any
};

// The chosen file's path; nothing when the user cancels.
std::optional<QString> ChooseSaveFile(const SaveFileRequest &request);

struct OpenFileRequest {
    QString folder;     // the initial folder
    QString actionText; // the accept button's caption ("Open")
    QString prompt;     // shown as the dialog's look-in label
    QString title;
    QString filter;     // the file types shown ("text (*.xml)"); empty: any
};

// The chosen existing file's path; nothing when the user cancels.
std::optional<QString> ChooseOpenFile(const OpenFileRequest &request);

// The user's Documents folder.
QString DocumentsFolder();

// Replaces the dialog (an empty chooser shows the dialog again); returns the
// chooser it replaces.
using SaveFileChooser = std::function<std::optional<QString>(const SaveFileRequest &)>;
SaveFileChooser SetSaveFileChooser(SaveFileChooser chooser);

using OpenFileChooser = std::function<std::optional<QString>(const OpenFileRequest &)>;
OpenFileChooser SetOpenFileChooser(OpenFileChooser chooser);

} // namespace plat
