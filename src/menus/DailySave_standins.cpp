// Stand-in for the daily CSV export.

#include "app/App.h"

// Stand-in: the daily CSV export replaces it.
void App::DailySave() { App::menuCommandLog << QStringLiteral("DailySave"); }
