#pragma once
// While a capture exists, addresses handed to the browser are kept here and
// no browser starts: a test reads which page a command opened. A refusing
// capture keeps them too, and answers as a desktop that has no browser.

#include "platform/system/Browser.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

class BrowserCapture {
public:
    BrowserCapture()
    {
        plat::SetCheckedUrlOpener([this](const QUrl &url) {
            m_opened.append(url);
            return !m_refusing;
        });
    }
    ~BrowserCapture() { plat::SetUrlOpener({}); }
    BrowserCapture(const BrowserCapture &) = delete;
    BrowserCapture &operator=(const BrowserCapture &) = delete;

    void setRefusing(bool refusing) { m_refusing = refusing; }

    const QList<QUrl> &opened() const { return m_opened; }
    void clear() { m_opened.clear(); }
    // A query item of the last page opened, decoded; empty when none.
    QString lastQueryItem(const QString &key) const
    {
        return m_opened.isEmpty() ? QString()
                                  : QUrlQuery(m_opened.last()).queryItemValue(key, QUrl::FullyDecoded);
    }

    // A page as its path and decoded query ("/q?s=BP.L").
    static QString pageOf(const QUrl &url)
    {
        return url.path() + (url.hasQuery() ? QLatin1Char('?') + url.query(QUrl::FullyDecoded) : QString());
    }
    // The last page opened in that form; empty when none.
    QString page() const { return m_opened.isEmpty() ? QString() : pageOf(m_opened.last()); }

private:
    QList<QUrl> m_opened;
    bool m_refusing = false;
};
