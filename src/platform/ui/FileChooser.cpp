#include "platform/ui/FileChooser.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace plat {

namespace {
SaveFileChooser &chooser()
{
    static SaveFileChooser current;
    return current;
}
} // namespace

std::optional<QString> ChooseSaveFile(const SaveFileRequest &request)
{
    if (chooser())
        return chooser()(request);
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setLabelText(QFileDialog::Accept, request.actionText);
    dialog.setLabelText(QFileDialog::LookIn, request.prompt);
    dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

QString DocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

SaveFileChooser SetSaveFileChooser(SaveFileChooser replacement)
{
    SaveFileChooser old = std::move(chooser());
    chooser() = std::move(replacement);
    return old;
}

} // namespace plat
