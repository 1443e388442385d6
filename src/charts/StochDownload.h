#pragma once
// The stochastic chart's history: the download of an equity's last 116 days
// of daily prices into "stoch.cvs" in the data folder, and the one way to
// open a stochastic window on it (the chart window's S key and contextual
// menu, and the chart canvas's S button).

#include <QString>

class QWidget;

namespace charts {

// The request address for the symbol (plain, without a market suffix) and
// market, from 116 days before the clock's now to now.
QString StochRequest(const QString &symbol, int market);

// Downloads the history into "stoch.cvs" and returns its path, or an empty
// string after a failure, once its message box has been answered. The
// service's reply lands in a temporary file that becomes "stoch.cvs" only
// when accepted; after a failure no "stoch.cvs" is left. While one download
// waits, another request beeps and returns empty without a message.
QString GetStochData(const QString &symbol, int market);

// Whether a download is waiting.
bool StochDownloadRunning();

// Sets stochSymbol and stochMkt, downloads, stores the result in
// stochFolder and opens a StochWindow over the requester's window when a
// file came back. When the requester or its window is gone after the wait,
// the file is deleted and no window opens.
void OpenStochChart(QWidget *requester, const QString &symbol, int market);

} // namespace charts
