#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brackwell"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Brackwell"));
    window.resize(729, 500);
    window.show();
    return app.exec();
}
