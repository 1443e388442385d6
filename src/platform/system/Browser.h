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

// Hands the address to the desktop (QDesktopServices::openUrl), or to the
// opener a test installed; false when the desktop (or a checked opener)
// could not open it.
bool OpenURL(const QUrl &url);
// Installs an opener in place of the desktop's; an empty one restores it.
void SetUrlOpener(UrlOpener opener);
void SetCheckedUrlOpener(CheckedUrlOpener opener);

} // namespace plat
