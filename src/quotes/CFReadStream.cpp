#include "quotes/CFReadStream.h"

#include "quotes/FetchList.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/SupportRoutines.h"

#include "app/App.h"
#include "platform/ui/StaticText.h"
#include "mainwindow/mainWindow.h"
#include "platform/net/Http.h"
#include "platform/text/Text.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MessageBox.h"
#include "store/globalStuff.h"

#include <QEvent>
#include <QTabWidget>
#include <QUrl>

Q_LOGGING_CATEGORY(lcStream, "brackwell.stream", QtWarningMsg)

// Marks a handler of the stream as running for its scope; a deletion that
// came meanwhile is asked for again once the outermost handler returns. So
// is the deletion of a stream that is no longer globalStuff::stream: the
// fetch's reset drops the pointer without releasing the stream, and nothing
// else owns it.
class StreamBusy {
public:
    explicit StreamBusy(CFReadStream *s)
        : m_stream(s)
    {
        ++m_stream->m_busy;
    }
    ~StreamBusy()
    {
        if (--m_stream->m_busy == 0 && (m_stream->m_deletePending || !m_stream->isCurrent())) {
            m_stream->m_deletePending = false;
            m_stream->deleteLater();
        }
    }
    StreamBusy(const StreamBusy &) = delete;
    StreamBusy &operator=(const StreamBusy &) = delete;

private:
    CFReadStream *m_stream;
};

bool CFReadStream::event(QEvent *e)
{
    if (e->type() == QEvent::DeferredDelete && m_busy > 0) {
        m_deletePending = true;
        return true;
    }
    return QObject::event(e);
}

CFReadStream::CFReadStream(QObject *parent)
    : QObject(parent)
{
}

CFReadStream::~CFReadStream()
{
    // Freeing the object removes its hooks: nothing of this request can
    // arrive any more.
    if (m_request) {
        m_request->disconnect(this);
        m_request->abort();
    }
    m_events = false;
}

CFReadStream *CFReadStream::replaceCurrent()
{
    releaseCurrent();
    globalStuff::stream = new CFReadStream;
    return globalStuff::stream;
}

void CFReadStream::releaseCurrent()
{
    CFReadStream *old = globalStuff::stream;
    globalStuff::stream = nullptr;
    if (!old)
        return;
    if (old->m_request) {
        old->m_request->disconnect(old);
        old->m_request->abort();
    }
    // A lookup download of the released stream is given up at once.
    if (old->m_inLookup)
        plat::net::AbortDownloads();
    // Deleted once control is back in the event loop, so a handler of the
    // stream that releases it (Esc inside a lookup's wait) finishes first.
    old->deleteLater();
}

bool CFReadStream::isCurrent() const
{
    return globalStuff::stream == this;
}

void CFReadStream::fetchUrl(const QString &urlText)
{
    if (urlText.size() < 1)
        return;
    StreamBusy busy(this);
    QString url = urlText;
    if (plat::Left(url, 7).compare(QStringLiteral("http://"), Qt::CaseInsensitive) != 0
        && plat::Left(url, 8).compare(QStringLiteral("https://"), Qt::CaseInsensitive) != 0)
        url.prepend(QStringLiteral("http://"));

    const QUrl target(url);
    if (!target.isValid() || target.host().isEmpty()) {
        transportFailure(Failure::Opening, QStringLiteral("Creation of the communication stream failed."));
        htmltext.clear();
        return;
    }
    if (!m_events) {
        m_request = new plat::net::HttpRequest(this);
        connect(m_request, &plat::net::HttpRequest::bytesReceived, this, [this](qint64) {
            if (!isCurrent())
                return;
            m_body = m_request->body();
            if (!m_opened) {
                m_opened = true;
                Event_Callback(kOpenCompleted);
            }
            if (isCurrent())
                Event_Callback(kHasBytesAvailable);
        });
        connect(m_request, &plat::net::HttpRequest::finished, this, [this](int, const QByteArray &body) {
            m_body = body;
            deliverPending();
        });
        connect(m_request, &plat::net::HttpRequest::failed, this,
                [this](int, const QString &) { Event_Callback(kErrorOccurred); });
        m_events = true;
    }
    m_body.clear();
    m_readOffset = 0;
    m_opened = false;
    // A history request brings a CSV file; every other request a page.
    m_request->setLimits({globalStuff::gthist ? plat::net::cap::History : plat::net::cap::Page});
    if (m_request->get(target))
        globalStuff::streamerr = false;
    else
        transportFailure(Failure::Opening, QStringLiteral("The stream failed to initialize."));
    htmltext.clear();
}

// The end of the answer: the bytes not yet read come in chunks as further
// bytes-available events, then the end event.
void CFReadStream::deliverPending()
{
    // A stream dropped while its page was on the way goes with the page.
    if (!isCurrent()) {
        deleteLater();
        return;
    }
    if (!m_opened) {
        m_opened = true;
        Event_Callback(kOpenCompleted);
    }
    while (isCurrent() && m_readOffset < m_body.size())
        Event_Callback(kHasBytesAvailable);
    if (!isCurrent())
        return;
    // The network has answered: the page time-out stops counting before
    // the page's handler runs, which may keep the program in a box of its
    // own for as long as the user leaves it open.
    mainWindow::instance()->internetTimer->setMode(plat::Timer::ModeOff);
    Event_Callback(kEndEncountered);
}

void CFReadStream::Event_Callback(int type)
{
    StreamBusy busy(this);
    // A released stream hears nothing more: its page came too late.
    if (!isCurrent()) {
        if (m_request)
            m_request->abort();
        return;
    }
    switch (type) {
    case kOpenCompleted:
        eventOpenCompleted();
        break;
    case kHasBytesAvailable:
        eventHasBytesAvailable();
        break;
    case kCanAcceptBytes:
        eventCanAcceptBytes();
        break;
    case kErrorOccurred:
        eventErrorOccurred();
        break;
    case kEndEncountered: {
        const QString &symbol = globalStuff::eqsymbol;
        if (globalStuff::gthist) {
            if (plat::Right(symbol, 3).compare(globalStuff::marketCode[0][6], Qt::CaseInsensitive) == 0
                || plat::Right(symbol, 2).compare(globalStuff::marketCode[0][7], Qt::CaseInsensitive) == 0)
                EventEndAuxHistEncountered(0, 0);
            else
                EventEndHistEncountered(0, 0);
        } else if (globalStuff::qwkOn) {
            eventEndFetchEncountered();
        } else {
            eventEndEncountered();
        }
        break;
    }
    default:
        break;
    }
}

void CFReadStream::eventOpenCompleted()
{
    qCDebug(lcStream).noquote() << "OpenCompleted Event";
}

void CFReadStream::eventHasBytesAvailable()
{
    qCDebug(lcStream).noquote() << "HasBytesAvailable Event";
    const QByteArray chunk = m_body.mid(m_readOffset, kChunkSize);
    m_readOffset += chunk.size();
    if (!chunk.isEmpty())
        htmltext += chunk;
}

void CFReadStream::eventCanAcceptBytes()
{
    qCDebug(lcStream).noquote() << "CanAcceptBytes Event";
}

// Timers off and the fetch ended: on the portfolio tab through the fetch
// reset, on the update tab with a fresh update list.
static void endFetchAfterFailure(CFReadStream *stream)
{
    mainWindow *w = mainWindow::instance();
    if (w->equityTP->currentIndex() == 0)
        globalStuff::EscapeFetch();
    else
        stream->CloseEquityTP1();
}

static void stopTimers()
{
    mainWindow *w = mainWindow::instance();
    w->internetTimer->setMode(plat::Timer::ModeOff);
    w->FetchTimer->setMode(plat::Timer::ModeOff);
}

// Both kinds stop the timers before the message box, whose wait runs the
// event loop. A failed opening ends the request at once and leaves a quick
// quote's timers alone; an error event stops them for every request and
// leaves the end to the fetch's reset (or the quick quote's wait).
void CFReadStream::transportFailure(Failure kind, const QString &sentence)
{
    const bool opening = kind == Failure::Opening;
    globalStuff::streamerr = true;
    if (!opening || !globalStuff::qwkOn) {
        stopTimers();
        globalStuff::autofetch = false;
        globalStuff::stopexchange = false;
    }
    plat::MsgBox(plat::MessageText(QStringLiteral("Communications Error"), {sentence}));
    if (opening)
        globalStuff::done = true;
    if (globalStuff::qwkOn) {
        globalStuff::gthist = false;
        globalStuff::KillFetch = true;
        return;
    }
    endFetchAfterFailure(this);
}

void CFReadStream::eventErrorOccurred()
{
    qCDebug(lcStream).noquote() << "ErrorOccurred Event";
    transportFailure(Failure::Connection,
                     QStringLiteral("The Internet connection has been lost or an unrecoverable error has occurred."));
}

void CFReadStream::CloseEquityTP1()
{
    mainWindow *w = mainWindow::instance();
    w->EscFetch();
    // What the update tab's reset relies on, whatever EscFetch has done: no
    // stream in flight and the wait ended.
    releaseCurrent();
    globalStuff::done = true;
    w->Blankstcv();
    w->fetchLB->DeleteAllRows();
    // The history run's rows were rows of the list just emptied: the run
    // checks none of them again in the copy that replaces it.
    w->archchecked.clear();
    w->dt->setText(QString());
    globalStuff::setupFetch = false;
    globalStuff::localstream = false;
    globalStuff::autofetch = false;
    w->fetchLB->setColumnAlignment(FetchCell::Text, plat::Listbox::AlignLeft);
    for (size_t i = 0; i < globalStuff::marketupdate.size(); ++i)
        globalStuff::marketupdate[i] = false;
    w->LoadMainList();
}
