#pragma once
// While a capture exists, addresses handed to the browser are kept here and
// no browser starts: a test reads which page a command opened.

#include "platform/system/Browser.h"

#include <QList>
#include <QUrl>
#include <QUrlQuery>

class BrowserCapture {
public:
    BrowserCapture()
    {
        plat::SetUrlOpener([this](const QUrl &url) { m_opened.append(url); });
    }
    ~BrowserCapture() { plat::SetUrlOpener({}); }
    BrowserCapture(const BrowserCapture &) = delete;
    BrowserCapture &operator=(const BrowserCapture &) = delete;

    const QList<QUrl> &opened() const { return m_opened; }
    void clear() { m_opened.clear(); }
    // A query item of the last page opened, decoded; empty when none.
    QString lastQueryItem(const QString &key) const
    {
        return m_opened.isEmpty() ? QString()
                                  : QUrlQuery(m_opened.last()).queryItemValue(key, QUrl::FullyDecoded);
    }

private:
    QList<QUrl> m_opened;
};
