#pragma once
// Opening an address in the user's web browser (or mail program). Every
// caller goes through OpenURL, so tests capture the addresses by installing
// their own opener instead of starting a browser.

#include <QUrl>

#include <functional>

namespace plat {

using UrlOpener = std::function<void(const QUrl &)>;
// An opener that answers whether the address could be opened.
using CheckedUrlOpener = std::function<bool(const QUrl &)>;
// What is done with an address that could not be opened.
using UrlFailure = std::function<void(const QUrl &)>;

// Hands the address to the desktop, or to the opener a test installed.
// When it cannot be opened, failed runs with it: at once when no browser
// can be started (OpenURL then answers false), or later, on the main
// thread, when the desktop's launcher started and then gave up. Without a
// failed of the caller's, the program's box names the address
// (ShowUrlNotOpened).
bool OpenURL(const QUrl &url, UrlFailure failed = {});
// The box of an address that could not be opened.
void ShowUrlNotOpened(const QUrl &url);
// Installs an opener in place of the desktop's; an empty one restores it.
void SetUrlOpener(UrlOpener opener);
void SetCheckedUrlOpener(CheckedUrlOpener opener);

} // namespace plat
