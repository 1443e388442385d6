#include "app/App.h"

const QString App::cr = QStringLiteral("\r");
LaunchLog App::boottext;
QString App::btext;

App::App(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Brackwell"));
    setOrganizationName(QStringLiteral("Brackwell"));
}

App::~App() = default;
