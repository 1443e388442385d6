#pragma once
// The stream object of one web page request. A requester sets the module's
// request flags, puts a new stream into globalStuff::stream (replaceCurrent)
// and calls fetchUrl; the page arrives chunk by chunk into htmltext, and at
// its end the handler chosen by the flags turns it into update-list rows (or
// history lines, or quick-quote values). One request is in flight at a time.
//
// A stream that is no longer globalStuff::stream (replaced, or released by
// Esc, a time-out or a reset) ignores every further event and aborts its
// request, so a page that arrives late is never parsed. A stream is released
// with deleteLater, so it outlives the handler that may be releasing it.

#include "quotes/ParsedRow.h"

#include "platform/system/Date.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

namespace plat::net {
class HttpRequest;
}

// The stream's debug lines ("OpenCompleted Event" ...): warnings and above
// show by default, as they do for any program's debug log; a logging rule
// (QT_LOGGING_RULES="brackwell.stream.debug=true") shows the debug lines.
Q_DECLARE_LOGGING_CATEGORY(lcStream)

class CFReadStream : public QObject {
    Q_OBJECT
public:
    // Stream event codes, as the read stream reports them.
    enum EventType {
        kOpenCompleted = 1,
        kHasBytesAvailable = 2,
        kCanAcceptBytes = 4,
        kErrorOccurred = 8,
        kEndEncountered = 16
    };
    // At most this many bytes are read per bytes-available event.
    static constexpr int kChunkSize = 2048;

    explicit CFReadStream(QObject *parent = nullptr);
    ~CFReadStream() override;

    // Releases the stream in globalStuff::stream (its request is aborted and
    // it is deleted once control is back in the event loop) and puts a new
    // one there.
    static CFReadStream *replaceCurrent();
    // Releases the stream in globalStuff::stream and leaves none.
    static void releaseCurrent();
    bool isCurrent() const;

    // Data, public so that the parsers of other parts of the program (and
    // tests) read and write it as the stream's own methods do.
    QStringList OtherData;  // scratch cells of one index row
    int setspot = 0;        // where the next index-row cell search starts
    QByteArray htmltext;    // the page text
    QByteArray TRhtmltext;  // the Australian quote-detail page, spaces removed
    QByteArray TR2htmltext; // the ASX dividends extract

    // Request and events.
    void Event_Callback(int type);
    void eventOpenCompleted();
    void eventHasBytesAvailable();
    void eventCanAcceptBytes();
    void eventErrorOccurred();
    void eventEndEncountered();
    void fetchUrl(const QString &url);

    // End handlers of history and quick-quote pages.
    void eventEndFetchEncountered();
    void EventEndHistEncountered(int a, int b);
    void EventEndAuxHistEncountered(int a, int b);

    // Parsers of the batch update.
    void getInxE();
    void GetCompositeIndex();
    void getdataYahoo();
    void getdataGlobe();
    void catchFatalError(const QString &s);
    void catchServerError(const QString &s);
    std::optional<plat::Date> fetchDateTime(const QString &symbol, int market);
    void GetDJIAIndex();
    QString trimYahoo();
    void CloseEquityTP1();
    void GetASXFTSEIndex();

    // Readers of the quick quote's index and cross-rate pages, and the
    // change, volume and per-cent cells they share.
    void WriteExchange(const QString &s);
    void getExch();
    void getFTSE();
    void getDJIA();
    void getASX();
    void GetCurrency(const QByteArray &s);

    // The date and calendar routines the parsers use, from the module.
    static quotes::Calendar programCalendar();

protected:
    // A deletion asked for while one of the stream's handlers runs (Esc or
    // a time-out inside the lookup's wait) waits until the handler returns.
    bool event(QEvent *e) override;

private:
    friend class StreamBusy;
    // The one ending of a request that failed in transport: opening it
    // (the sentence says how; the request ends here) or an error event
    // (the fetch's reset ends it).
    enum class Failure { Opening, Connection };
    void transportFailure(Failure kind, const QString &sentence);
    // The end of a batch page, by kind: an index page or an equity page of
    // the first or the second quote service.
    void endIndexPage(const QByteArray &received);
    bool endYahooPage(const QByteArray &received);
    void endGlobePage(const QByteArray &received);
    void appendRow(const quotes::ParsedRow &row);
    void appendNotFoundRow(const QString &rowSymbol);
    void deliverPending();
    // The quick-quote page that has arrived, by the request's symbol: a
    // cross rate, an index, or the stock page of one equity (the end
    // handler's own reader).
    void readQuickPage(const QByteArray &received);
    void quickStockPage(const QByteArray &received);
    QByteArray lookupText(const QString &url, int timeoutMs);
    bool lookupToFile(const QString &url, const QString &file, int timeoutMs);
    bool m_events = false;
    bool m_inLookup = false; // waiting for a download of the trade-date lookup
    int m_busy = 0;          // handlers of this stream on the call stack
    bool m_deletePending = false;
    bool m_opened = false;
    qsizetype m_readOffset = 0;
    QPointer<plat::net::HttpRequest> m_request;
    QByteArray m_body; // the whole answer as the HTTP layer has it
};
