#include "app/Pictures.h"

#include "platform/system/Worker.h"
#include "platform/ui/PngReader.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImageReader>

#include <condition_variable>
#include <mutex>
#include <vector>

// The pictures read ahead: the worker fills images in the order asked and
// counts them in done; the store's thread takes them.
struct PictureStore::Preload {
    QList<Wanted> wanted;
    std::vector<QImage> images;
    std::vector<bool> taken; // the store's thread only
    size_t done = 0;         // guarded by mutex
    std::mutex mutex;
    std::condition_variable progressed;
    plat::Worker worker;
};

namespace {

// Where a masked copy is kept: apart from the plain picture (no file name
// holds a line break).
QString copyKey(const QString &name, const QString &maskName)
{
    return name + QLatin1Char('\n') + maskName;
}

// A picture with its mask applied. Without the mask a masked picture stays
// opaque and a masked copy is none.
QImage withMask(QImage picture, const QImage &mask, bool copy)
{
    if (picture.isNull())
        return picture;
    if (!mask.isNull())
        Pictures::ApplyMask(picture, mask);
    else if (copy)
        picture = QImage();
    else
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    return picture;
}

} // namespace

PictureStore::PictureStore(const QString &folder)
    : m_folder(folder)
{
}

PictureStore::~PictureStore()
{
    waitForPreload();
}

QByteArray PictureStore::fileOf(const QString &name) const
{
    QFile file(m_folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage PictureStore::readPlain(const QString &name) const
{
    return plat::ReadPlainPng(fileOf(name));
}

QImage PictureStore::read(const QString &name) const
{
    const QByteArray bytes = fileOf(name);
    if (QImage picture = plat::ReadPlainPng(bytes); !picture.isNull())
        return picture;
    // A kind of file the plain reader leaves alone: read as PNG by Qt's own
    // reader. Asked to detect the format, Qt first loads every image
    // plug-in installed (GIF, ICO, JPEG, with their libraries) to ask each
    // whether it reads PNG.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

void PictureStore::preload(const QList<Wanted> &pictures)
{
    waitForPreload();
    auto p = std::make_unique<Preload>();
    for (const Wanted &w : pictures) {
        const QString key = w.copy ? copyKey(w.name, w.mask) : w.name;
        if (m_cache.find(key) == m_cache.end() && !p->wanted.contains(w))
            p->wanted.append(w);
    }
    p->images.resize(size_t(p->wanted.size()));
    p->taken.assign(size_t(p->wanted.size()), false);
    Preload *shared = p.get();
    const bool made = p->worker.start([this, shared] {
        // Each file is read once, by the plain reader only: the preload may
        // start before the application object. A file only one picture
        // needs is handed over as it is; one that several need is shared,
        // and masking it works on a copy. A picture whose files the plain
        // reader leaves is left to its accessor.
        std::map<QString, int> uses;
        for (const Wanted &w : shared->wanted) {
            ++uses[w.name];
            if (!w.mask.isEmpty())
                ++uses[w.mask];
        }
        std::map<QString, QImage> files;
        const auto file = [&](const QString &name) {
            auto it = files.find(name);
            if (it == files.end())
                it = files.emplace(name, readPlain(name)).first;
            if (--uses[name] > 0)
                return it->second;
            QImage last = std::move(it->second);
            files.erase(it);
            return last;
        };
        for (qsizetype i = 0; i < shared->wanted.size(); ++i) {
            const Wanted &w = shared->wanted.at(i);
            QImage image = file(w.name);
            if (!w.mask.isEmpty()) {
                const QImage mask = file(w.mask);
                image = image.isNull() || mask.isNull() ? QImage() : withMask(std::move(image), mask, w.copy);
            }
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

QImage PictureStore::takePreloaded(const Wanted &wanted)
{
    if (!m_preload)
        return {};
    const qsizetype i = m_preload->wanted.indexOf(wanted);
    if (i < 0 || m_preload->taken[size_t(i)])
        return {};
    std::unique_lock lock(m_preload->mutex);
    m_preload->progressed.wait(lock, [&] { return m_preload->done > size_t(i); });
    m_preload->taken[size_t(i)] = true;
    return std::move(m_preload->images[size_t(i)]);
}

QImage *PictureStore::keep(const QString &key, QImage image)
{
    return (m_cache[key] = std::make_unique<QImage>(std::move(image))).get();
}

QImage *PictureStore::keptOrReadAhead(const QString &key, const Wanted &wanted)
{
    const auto it = m_cache.find(key);
    if (it != m_cache.end())
        return it->second.get();
    if (QImage image = takePreloaded(wanted); !image.isNull())
        return keep(key, std::move(image));
    return nullptr;
}

QImage *PictureStore::load(const QString &name)
{
    if (QImage *picture = keptOrReadAhead(name, name))
        return picture;
    // A picture the preload could not read is read here once more.
    QImage image = read(name);
    if (image.isNull())
        return nullptr; // not kept: the next call reads the file again
    return keep(name, std::move(image));
}

QImage *PictureStore::plain(const QString &name)
{
    return load(name);
}

QImage *PictureStore::masked(const QString &name, const QString &maskName)
{
    if (QImage *kept = keptOrReadAhead(name, Wanted(name, maskName)))
        return kept;
    QImage *picture = load(name);
    if (!picture)
        return nullptr;
    const QImage *mask = load(maskName);
    *picture = withMask(std::move(*picture), mask ? *mask : QImage(), false);
    return picture;
}

QImage *PictureStore::maskedCopy(const QString &name, const QString &maskName)
{
    const QString key = copyKey(name, maskName);
    if (QImage *kept = keptOrReadAhead(key, Wanted(name, maskName, true)))
        return kept;
    const QImage *picture = load(name);
    const QImage *mask = load(maskName);
    if (!picture || !mask)
        return nullptr;
    return keep(key, withMask(*picture, *mask, true));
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
    // Once: the program starts it before its application object, and the
    // start's steps ask again.
    static bool started = false;
    if (started)
        return;
    started = true;
    // In the order the start uses them, as it uses them: the splash
    // window's logos and artwork, the fetch panel's and the menus'
    // pictures, the toolbar's, the quick fetch's globe (lit or not) in the
    // first paint, the menus' icons.
    const auto masked = [](const char *name, const char *mask) {
        return PictureStore::Wanted(QString::fromLatin1(name), QString::fromLatin1(mask));
    };
    store().preload({
        QStringLiteral("mbs"), QStringLiteral("valentina_logo"), QStringLiteral("helplogic"),
        QStringLiteral("graphB"),
        PictureStore::Wanted(QStringLiteral("splashpage"), QStringLiteral("splashpagemask"), true),
        masked("flag", "flagmask"), masked("save", "savemask"), masked("remove", "removemask"),
        masked("clear", "clearmask"), masked("Asave", "removemask"), masked("ARsave", "removemask"),
        masked("xmlchin", "xmlchinmask"), masked("xmlch", "xmlchinmask"),
        masked("mirror", "mirrormask"), QStringLiteral("question"), masked("edit", "editmask"),
        masked("fetch", "fetchmask"), masked("close", "toolMask"), QStringLiteral("Globesm"),
        QStringLiteral("GlobesmF"), QStringLiteral("GlobesmMnu"), QStringLiteral("questionMenu"),
        QStringLiteral("escall"),
    });
}

QImage *splashpageMasked()
{
    return store().maskedCopy(QStringLiteral("splashpage"), QStringLiteral("splashpagemask"));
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
