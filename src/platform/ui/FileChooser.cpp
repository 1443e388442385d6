/*
 * Asks the user for a file path, through a replaceable function if one is set and otherwise
 * through a modal QFileDialog. Each request first consults its own process-wide slot, one for
 * saving and one for opening. With the slot empty, the request configures a dialog and hands it to
 * runDialog(), which turns the outcome into a path or nothing.
 */
#include "platform/ui/FileChooser.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace plat {

namespace {
SaveFileChooser &chooser()
{
    // Starts as an empty function, which tests false, so the dialog is used until a chooser is
    // set.
    static SaveFileChooser current;
    return current;
}

OpenFileChooser &openChooser()
{
    static OpenFileChooser current;
    return current;
}

std::optional<QString> runDialog(QFileDialog &dialog, const QString &actionText, const QString &prompt,
                                 const QString &filter)
{
    dialog.setLabelText(QFileDialog::Accept, actionText);
    dialog.setLabelText(QFileDialog::LookIn, prompt);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
} // namespace

std::optional<QString> ChooseSaveFile(const SaveFileRequest &request)
{
    // The chooser's answer is returned as it is, and no dialog is built.
    if (chooser())
        return chooser()(request);
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The filter first: setting it may clear a selected name.
    if (!request.filter.isEmpty())
        dialog.setNameFilter(request.filter);
    dialog.selectFile(request.fileName);
    // The empty filter keeps runDialog() from setting it again, which could clear the name just
    // selected.
    return runDialog(dialog, request.actionText, request.prompt, QString());
}

std::optional<QString> ChooseOpenFile(const OpenFileRequest &request)
{
    if (openChooser())
        return openChooser()(request);
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runDialog(dialog, request.actionText, request.prompt, request.filter);
}

QString DocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt gives an empty path when it cannot determine the location; the home folder then stands
    // in.
    return documents.isEmpty() ? QDir::homePath() : documents;
}

SaveFileChooser SetSaveFileChooser(SaveFileChooser replacement)
{
    // The moved-from slot holds an unspecified value until the next line assigns it.
    SaveFileChooser old = std::move(chooser());
    chooser() = std::move(replacement);
    return old;
}

OpenFileChooser SetOpenFileChooser(OpenFileChooser replacement)
{
    OpenFileChooser old = std::move(openChooser());
    openChooser() = std::move(replacement);
    return old;
}

} // namespace plat
