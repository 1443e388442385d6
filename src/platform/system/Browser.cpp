#include "platform/system/Browser.h"

#include <QDesktopServices>

namespace plat {

namespace {
CheckedUrlOpener &installed()
{
    static CheckedUrlOpener opener;
    return opener;
}
} // namespace

bool OpenURL(const QUrl &url)
{
    if (installed())
        return installed()(url);
    return QDesktopServices::openUrl(url);
}

void SetUrlOpener(UrlOpener opener)
{
    if (!opener) {
        installed() = {};
        return;
    }
    installed() = [opener = std::move(opener)](const QUrl &url) {
        opener(url);
        return true;
    };
}

void SetCheckedUrlOpener(CheckedUrlOpener opener)
{
    installed() = std::move(opener);
}

} // namespace plat
