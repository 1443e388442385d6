#pragma once
// Opening an address in the user's web browser (or mail program). Every
// caller goes through OpenURL, so tests capture the addresses by installing
// their own opener instead of starting a browser.

#include <QUrl>

#include <functional>

namespace plat {

using UrlOpener = std::function<void(const QUrl &)>;

// Hands the address to the desktop (QDesktopServices::openUrl), or to the
// opener a test installed.
void OpenURL(const QUrl &url);
// Installs an opener in place of the desktop's; an empty one restores it.
void SetUrlOpener(UrlOpener opener);

} // namespace plat
