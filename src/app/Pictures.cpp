#include "app/Pictures.h"

#include <QColor>
#include <QFileInfo>

PictureStore::PictureStore(const QString &folder)
    : m_folder(folder)
{
}

QImage *PictureStore::load(const QString &name)
{
    auto it = m_cache.find(name);
    if (it != m_cache.end())
        return it->second.get();
    QImage image(m_folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    if (image.isNull())
        return nullptr; // not kept: the next call reads the file again
    return (m_cache[name] = std::make_unique<QImage>(std::move(image))).get();
}

QImage *PictureStore::plain(const QString &name)
{
    return load(name);
}

QImage *PictureStore::masked(const QString &name, const QString &maskName)
{
    const bool fresh = m_cache.find(name) == m_cache.end();
    QImage *picture = load(name);
    if (!picture || !fresh)
        return picture;
    *picture = picture->convertToFormat(QImage::Format_ARGB32);
    const QImage *mask = load(maskName);
    if (!mask)
        return picture; // without its mask the picture stays opaque
    const int w = std::min(picture->width(), mask->width());
    const int h = std::min(picture->height(), mask->height());
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture->scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int alpha = 255 - qGray(mask->pixel(x, y));
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]),
                            alpha * qAlpha(line[x]) / 255);
        }
    }
    return picture;
}

// The resources live in a static library, so they are registered by hand
// (the linker would otherwise leave them out).
static void registerPictures()
{
    Q_INIT_RESOURCE(pictures);
}

namespace Pictures {

PictureStore &store()
{
    static PictureStore s = (registerPictures(), PictureStore(QStringLiteral(":/pictures")));
    return s;
}

#define PLAIN(n) \
    QImage *n() { return store().plain(QStringLiteral(#n)); }
#define MASKED(n, m) \
    QImage *n() { return store().masked(QStringLiteral(#n), QStringLiteral(#m)); }

MASKED(close, toolMask)
PLAIN(toolMask)
PLAIN(splashpagemask)
PLAIN(splashpage)
PLAIN(valentina_logo)
PLAIN(helplogic)
PLAIN(mbs)
PLAIN(graphB)
PLAIN(Globesm)
PLAIN(GlobesmF)
PLAIN(nbdateall)
PLAIN(nbsaveall)
PLAIN(nbsavenoteall)
PLAIN(nbremoveall)
PLAIN(tbprevall)
PLAIN(tbnextall)
PLAIN(tbremoveall)
PLAIN(preftitle)
PLAIN(question)
PLAIN(flagmask)
MASKED(flag, flagmask)
PLAIN(closeicons)
PLAIN(GlobesmMnu)
PLAIN(questionMenu)
PLAIN(sample)
PLAIN(dunmorrowarch)
PLAIN(escall)
PLAIN(esclarge)
MASKED(save, savemask)
PLAIN(savemask)
MASKED(clear, clearmask)
PLAIN(clearmask)
MASKED(edit, editmask)
PLAIN(editmask)
MASKED(remove, removemask)
PLAIN(removemask)
MASKED(fetch, fetchmask)
PLAIN(fetchmask)
MASKED(ARsave, removemask)
MASKED(Asave, removemask)
MASKED(mirror, mirrormask)
PLAIN(mirrormask)
MASKED(xmlch, xmlchinmask)
MASKED(xmlchin, xmlchinmask)
PLAIN(xmlchinmask)
PLAIN(calMetalbgd)
PLAIN(metalbgd)

#undef PLAIN
#undef MASKED

} // namespace Pictures
