// The end of the sample download: the file is imported into the main
// database, or discarded after Continue/Cancel, and the window closes.

#include "windows/SampleWindow.h"

#include "mainwindow/mainWindow.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StaticText.h"
#include "store/journal.h"
#include "store/sampleimport.h"

#include <QFile>
#include <QPushButton>

void SampleWindow::Socket1_DownloadComplete()
{
    const QString file = sampleFile();
    if (dumpfile) {
        QFile::remove(file);
        close();
        return;
    }
    // The import runs to its end without serving events (a handler run in
    // the middle would write into its transaction or close the window
    // under it): nothing to press meanwhile, and the status is painted now.
    samplPB[0]->setEnabled(false);
    Sampletxt[2]->setText(QStringLiteral("Importing the sample database into Brackwell....."));
    Sampletxt[2]->repaint();

    const globalStuff::SampleImport import = globalStuff::ImportSample(file);
    if (import.outcome != globalStuff::SampleImport::Imported) {
        QFile::remove(file);
        // A file that was read but not stored says why the database took
        // none of it; only a file that could not be read is a parsing error.
        const QString shown = import.outcome == globalStuff::SampleImport::NotStored
            ? plat::MessageText(QStringLiteral("Sample Database Import Error"),
                                {import.reason,
                                 QStringLiteral("The application can still be utilized for your own equities.")})
            : plat::MessageText(QStringLiteral("Sample Database Parsing Error"),
                                {QStringLiteral("On some machines the sample database cannot be parsed properly."),
                                 QStringLiteral("The application can still be utilized for your own equities.")});
        plat::MsgBox(shown);
        close();
        return;
    }
    mainWindow::instance()->editCB_Open(2);
    globalStuff::GetBase();
    QFile::remove(file);
    close();
}
