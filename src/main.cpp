#include "app/App.h"

#include <QMainWindow>

int main(int argc, char *argv[])
{
    App app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Brackwell"));
    window.resize(729, 500);
    window.show();
    return app.exec();
}
