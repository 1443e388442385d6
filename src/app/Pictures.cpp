#include "app/Pictures.h"

#include "platform/system/Worker.h"

#include <QColor>
#include <QFileInfo>
#include <QImageReader>

#include <condition_variable>
#include <mutex>
#include <vector>

// The pictures read ahead: the worker fills images in the order of names and
// counts them in done; the store's thread takes them.
struct PictureStore::Preload {
    QStringList names;
    std::vector<QImage> images;
    std::vector<bool> taken; // the store's thread only
    size_t done = 0;         // guarded by mutex
    std::mutex mutex;
    std::condition_variable progressed;
    plat::Worker worker;
};

PictureStore::PictureStore(const QString &folder)
    : m_folder(folder)
{
}

PictureStore::~PictureStore()
{
    waitForPreload();
}

QImage PictureStore::read(const QString &name) const
{
    // Read as PNG by Qt's own reader. Asked to detect the format, Qt first
    // loads every image plug-in installed (GIF, ICO, JPEG, with their
    // libraries) to ask each whether it reads PNG; that was most of the time
    // the first picture of a start took.
    QImageReader reader(m_folder + QLatin1Char('/') + name + QStringLiteral(".png"), "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

void PictureStore::preload(const QStringList &names)
{
    waitForPreload();
    auto p = std::make_unique<Preload>();
    for (const QString &name : names)
        if (m_cache.find(name) == m_cache.end() && !p->names.contains(name))
            p->names.append(name);
    p->images.resize(size_t(p->names.size()));
    p->taken.assign(size_t(p->names.size()), false);
    Preload *shared = p.get();
    const bool made = p->worker.start([this, shared] {
        for (qsizetype i = 0; i < shared->names.size(); ++i) {
            QImage image = read(shared->names.at(i));
            std::lock_guard lock(shared->mutex);
            shared->images[size_t(i)] = std::move(image);
            ++shared->done;
            shared->progressed.notify_all();
        }
    });
    // Without a thread the accessors read their pictures themselves.
    if (made)
        m_preload = std::move(p);
}

void PictureStore::waitForPreload()
{
    if (m_preload && m_preload->worker.joinable())
        m_preload->worker.join();
}

QImage PictureStore::takePreloaded(const QString &name)
{
    if (!m_preload)
        return {};
    const qsizetype i = m_preload->names.indexOf(name);
    if (i < 0 || m_preload->taken[size_t(i)])
        return {};
    std::unique_lock lock(m_preload->mutex);
    m_preload->progressed.wait(lock, [&] { return m_preload->done > size_t(i); });
    m_preload->taken[size_t(i)] = true;
    return std::move(m_preload->images[size_t(i)]);
}

QImage *PictureStore::load(const QString &name)
{
    auto it = m_cache.find(name);
    if (it != m_cache.end())
        return it->second.get();
    // A picture the preload could not read is read here once more.
    QImage image = takePreloaded(name);
    if (image.isNull())
        image = read(name);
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
    const QImage *mask = load(maskName);
    if (!mask) {
        *picture = picture->convertToFormat(QImage::Format_ARGB32);
        return picture; // without its mask the picture stays opaque
    }
    Pictures::ApplyMask(*picture, *mask);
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
    static PictureStore s((registerPictures(), QStringLiteral(":/pictures")));
    return s;
}

void ApplyMask(QImage &picture, const QImage &mask)
{
    // An opaque picture (the artwork mostly is) takes the mask's
    // transparency as it stands.
    const bool opaque = !picture.hasAlphaChannel();
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    // Read line by line in one known format: a look-up per pixel through
    // QImage::pixel() made this a noticeable part of the start (the splash
    // artwork has 160,000 pixels). The masks are stored as greys and read
    // as they are; any other mask is turned into colours first.
    const bool greys = mask.format() == QImage::Format_Grayscale8;
    const QImage m = greys ? mask : mask.convertToFormat(QImage::Format_ARGB32);
    const int w = std::min(picture.width(), m.width());
    const int h = std::min(picture.height(), m.height());
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        const uchar *cut = m.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            const uint grey = greys ? cut[x] : uint(qGray(reinterpret_cast<const QRgb *>(cut)[x]));
            const uint alpha = 255 - grey;
            // alpha * the picture's alpha / 255, rounded down as an integer
            // division would, without one.
            const uint shown = opaque ? alpha : (alpha * uint(qAlpha(line[x])) * 257 + 257) >> 16;
            line[x] = (line[x] & 0x00ffffffu) | (shown << 24);
        }
    }
}

void PreloadStartPictures()
{
    // In the order the start uses them: the splash window's logos and
    // artwork, the fetch panel's and the menus' pictures, the toolbar's,
    // the quick fetch's globe (lit or not) in the first paint.
    store().preload({
        QStringLiteral("mbs"), QStringLiteral("valentina_logo"), QStringLiteral("helplogic"),
        QStringLiteral("graphB"), QStringLiteral("splashpage"), QStringLiteral("splashpagemask"),
        QStringLiteral("flag"), QStringLiteral("flagmask"), QStringLiteral("save"),
        QStringLiteral("savemask"), QStringLiteral("remove"), QStringLiteral("removemask"),
        QStringLiteral("clear"), QStringLiteral("clearmask"), QStringLiteral("Asave"),
        QStringLiteral("ARsave"), QStringLiteral("xmlchin"), QStringLiteral("xmlchinmask"),
        QStringLiteral("xmlch"), QStringLiteral("mirror"), QStringLiteral("mirrormask"),
        QStringLiteral("question"), QStringLiteral("edit"), QStringLiteral("editmask"),
        QStringLiteral("fetch"), QStringLiteral("fetchmask"), QStringLiteral("close"),
        QStringLiteral("toolMask"), QStringLiteral("Globesm"), QStringLiteral("GlobesmF"),
    });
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
