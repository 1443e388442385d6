// The start-up benchmark's reference: a bare QMainWindow of the main
// window's size ("bare_main_window WIDTH HEIGHT"), shown, and ended after
// its first paint the same way the program is.

#include "platform/ui/FirstPaint.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(args.value(1).toInt(), args.value(2).toInt());
    new plat::QuitAfterFirstPaint(&window);
    window.show();
    return app.exec();
}
