#pragma once
// The application object. The launch log and the line separator are static,
// since the program has one application object and the store and stream
// routines write to the log before and after it exists (and tests use them
// without one).

#include "app/LaunchLog.h"

#include <QApplication>
#include <QString>

class App : public QApplication {
    Q_OBJECT
public:
    App(int &argc, char **argv);
    ~App() override;

    // The program's line separator: a carriage return.
    static const QString cr;
    // The open launch-log stream ("launch messages.txt"), later reused for
    // "aWarning.txt".
    static LaunchLog boottext;
    // The launch log's file; empty once a good start has deleted it.
    static QString btext;
};
