// The last-chance report of an error that no handler caught: one fixed
// sentence per kind, the update tab returned to idle, and for an error of
// the database engine the end of the program.

#include "app/App.h"

#include "menus/TBmain.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Exceptions.h"
#include "platform/ui/MessageBox.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QTabWidget>
#include <new>
#include <stdexcept>
#include <typeinfo>

QString App::InformationText(const std::exception &error)
{
    const std::exception *e = &error;
    if (dynamic_cast<const plat::OutOfBoundsException *>(e) || dynamic_cast<const std::out_of_range *>(e))
        return QStringLiteral("The value passed is Out Of Bounds.");
    if (dynamic_cast<const plat::NilObjectException *>(e))
        return QStringLiteral("The Object does not exist.");
    if (dynamic_cast<const std::bad_alloc *>(e))
        return QStringLiteral("There was insufficient memory to handle the task.");
    if (dynamic_cast<const plat::StackOverflowException *>(e))
        return QStringLiteral("There are too many events running in the Stack.");
    if (dynamic_cast<const plat::TypeMismatchException *>(e))
        return QStringLiteral("There is a problem with storage of this type of data.");
    if (dynamic_cast<const std::bad_cast *>(e))
        return QStringLiteral("A class cannot accept the value passed.");
    if (dynamic_cast<const plat::KeyNotFoundException *>(e))
        return QStringLiteral("No key found in the Dictionary.");
    if (auto *db = dynamic_cast<const plat::DatabaseException *>(e))
        return QStringLiteral("Error #: ") + QString::number(db->number()) + QStringLiteral(":")
            + db->message() + cr + cr + QStringLiteral("Brackwell will close.");
    return QString();
}

bool App::Event_UnhandledException(const std::exception &error)
{
    const QString info = InformationText(error);

    if (mainWindow::exists()) {
        mainWindow *w = mainWindow::instance();
        if (w->equityTP->currentIndex() == 1) {
            w->ResetManual();
            w->TBmain1->TI7->setEnabled(true);
        }
    }

    plat::MsgBox(plat::MessageText(QStringLiteral("Error"),
                                   {QStringLiteral("Please contact Dunmorrow"),
                                    QStringLiteral("...by email at ") + MakerEmail(),
                                    QString(),
                                    QStringLiteral("...with the following information:"),
                                    QString(), info}));

    if (!info.contains(QStringLiteral("Error #:")))
        return true;

    // The database is no longer to be trusted: the quit must neither save
    // the preferences nor rewrite the backup from it.
    setFatal(true);
    ShutDownEngine();
    // The program ends: the close guard must let this close through.
    globalStuff::realClose = true;
    if (mainWindow::exists())
        mainWindow::instance()->close();
    quit(exitStatus());
    return false;
}

bool App::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        Event_UnhandledException(e);
    } catch (...) {
        Event_UnhandledException(std::runtime_error("unknown"));
    }
    return false;
}
