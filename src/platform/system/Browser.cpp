#include "platform/system/Browser.h"

#include <QDesktopServices>

namespace plat {

namespace {
UrlOpener &installed()
{
    static UrlOpener opener;
    return opener;
}
} // namespace

void OpenURL(const QUrl &url)
{
    if (installed())
        installed()(url);
    else
        QDesktopServices::openUrl(url);
}

void SetUrlOpener(UrlOpener opener)
{
    installed() = std::move(opener);
}

} // namespace plat
