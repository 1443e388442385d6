// The refresh's icons: the same pictures every time, set only where an
// item's picture changed.

#include "app/Pictures.h"
#include "menus/MenuItems.h"
#include "menus/MenuRefresh.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QPainter>

namespace menurefresh {

namespace {

// A picture list shorter than expected gives a null image, so callers need no size check.
QImage element(const std::vector<QImage> &pictures, size_t i)
{
    return i < pictures.size() ? pictures[i] : QImage();
}

// The globe shows as a disc: the round mask of the history picture (the
// letter H on its disc) laid over the globe's own, at the top left.
QImage globe()
{
    // Kept between refreshes, so the picture is composed again only when a source changes.
    static QImage made;
    // Differs from the key of two null images, 0 ^ 0 = 0, so the first call always composes.
    static qint64 madeFrom = -1;
    const QImage disc = element(globalStuff::buttonpic, 7);
    const QImage plain = Pictures::orNull(Pictures::GlobesmMnu());
    // Replacing or editing either source gives it a new cacheKey, which changes the combined key.
    const qint64 key = disc.cacheKey() ^ plain.cacheKey();
    if (key == madeFrom)
        return made;
    madeFrom = key;
    // The format needs an alpha channel, or the corners could not become transparent.
    made = plain.convertToFormat(QImage::Format_ARGB32);
    // Without the disc picture the globe stays uncut.
    if (!made.isNull() && !disc.isNull()) {
        QPainter p(&made);
        // Keeps the globe's pixels in proportion to the mask's alpha; the disc's colours, letter
        // included, have no effect.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        // As large as the globe, since drawing touches only the area covered. With a 16-pixel disc
        // on a 20-pixel globe, the outer 4 pixels would otherwise survive.
        QImage mask(made.size(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels until filled.
        mask.fill(Qt::transparent);
        QPainter m(&mask);
        m.drawImage(0, 0, disc.convertToFormat(QImage::Format_ARGB32));
        // Painting on the mask must end before it is drawn as a source.
        m.end();
        p.drawImage(0, 0, mask);
    }
    return made;
}

} // namespace

void menuIcons()
{
    using namespace globalStuff;
    using menus::archM, menus::erec, menus::fetchauto, menus::mrsM, menus::noteM, menus::store,
        menus::tableM;
    const QImage globeMenu = globe();
    const QImage question = Pictures::orNull(Pictures::questionMenu());
    const QImage esc = Pictures::orNull(Pictures::escall());
    auto pic = [](size_t i) { return element(buttonpic, i); };
    setIcon(store(0), globeMenu);
    setIcon(store(3), pic(6));
    setIcon(store(4), pic(7));
    setIcon(menus::mkgrph(), graphicon);
    setIcon(fetchauto(0), pic(8));
    // Set even while equityTab() hides these entries, so they have their flags once shown.
    setIcon(fetchauto(2), element(mapleleaf, 0));
    setIcon(fetchauto(3), element(starsstripes, 0));
    setIcon(fetchauto(4), element(ausflag, 0));
    setIcon(fetchauto(5), element(britflag, 0));
    setIcon(erec(5), question);
    // Picture 7 is also the disc that globe() cuts with.
    setIcon(erec(4), pic(7));
    setIcon(erec(2), pic(9));
    setIcon(erec(3), pic(10));
    setIcon(erec(0), pic(12));
    setIcon(erec(7), globeMenu);
    setIcon(erec(9), pic(11));
    setIcon(noteM(0), noteicon);
    setIcon(noteM(1), noteicon);
    setIcon(noteM(7), esc);
    setIcon(tableM(0), pageicon);
    setIcon(tableM(4), esc);
    setIcon(archM(1), pic(15));
    setIcon(archM(2), pic(16));
    setIcon(archM(3), pic(17));
    setIcon(archM(8), pic(10));
    setIcon(archM(9), pic(14));
    setIcon(archM(10), pic(13));
    setIcon(archM(13), esc);
    setIcon(mrsM(3), pic(10));
    setIcon(mrsM(4), pic(13));
    setIcon(mrsM(5), pic(14));
    setIcon(mrsM(6), pic(7));
    setIcon(menus::sTimeperiod(), pic(6));
    setIcon(menus::sHistory(), pic(7));
}

} // namespace menurefresh
