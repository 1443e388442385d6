// Stand-in for the preferences window: an empty modal window.

#include "windows/PrefWindow.h"

// Stand-in: the preferences window replaces it.
PrefWindow::PrefWindow() : QDialog(nullptr) { setAttribute(Qt::WA_DeleteOnClose); setWindowTitle(QStringLiteral("Preferences")); }
// Stand-in: the preferences window replaces it.
void PrefWindow::ShowModal() { setWindowModality(Qt::ApplicationModal); exec(); }
