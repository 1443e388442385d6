#pragma once
// The program's pictures: toolbar icons, button faces, backgrounds and logos,
// compiled in as resources (":/pictures/<name>.png"). Each accessor loads its
// file on first use and keeps it for the rest of the run; a masked picture
// gets its mask applied once, into the cached image itself, so every caller
// shares one object and sees changes another caller made to it.
// An accessor returns nullptr when its file is missing or unreadable, and
// then tries the file again on the next call.
// The pictures a start shows can be read ahead on a worker thread
// (preload), so their decoding does not hold up the start; an accessor then
// takes the picture read for it, waiting for it when it is not read yet.

#include <QImage>
#include <QList>
#include <QString>
#include <map>
#include <memory>

// A cache of pictures read from one folder.
class PictureStore {
public:
    explicit PictureStore(const QString &folder);
    // Waits for a preload under way.
    ~PictureStore();
    PictureStore(const PictureStore &) = delete;
    PictureStore &operator=(const PictureStore &) = delete;

    // The picture of the file "<name>.png".
    QImage *plain(const QString &name);
    // The same, with the picture maskName applied as its mask on the first
    // load: where the mask is white the picture becomes transparent, where
    // it is black it stays opaque (grey is partly transparent).
    QImage *masked(const QString &name, const QString &maskName);
    // The picture name with maskName applied, as a picture of its own: the
    // plain picture stays as it is. None when either file is missing.
    QImage *maskedCopy(const QString &name, const QString &maskName);

    // A picture to read ahead, as one of the accessors above gives it:
    // plain, masked, or a masked copy. The mask is applied on the worker.
    struct Wanted {
        Wanted(const QString &name) : name(name) {} // plain
        Wanted(const QString &name, const QString &mask, bool copy = false)
            : name(name), mask(mask), copy(copy)
        {
        }
        QString name;
        QString mask; // none for a plain picture
        bool copy = false;
        bool operator==(const Wanted &) const = default;
    };

    QString folder() const { return m_folder; }

    // Starts reading the pictures asked (those not loaded yet) on a worker
    // thread, in that order, and applying their masks; the accessors take
    // them from there (an accessor asking for a picture in another way than
    // it was read ahead reads it itself). A file several of them need is
    // read once. A preload still under way is waited for first. The cache
    // stays with the caller's thread.
    void preload(const QList<Wanted> &pictures);
    // Waits until the preload has read all its pictures.
    void waitForPreload();

private:
    struct Preload;
    QImage *load(const QString &name);
    QImage *keep(const QString &key, QImage image);
    // The picture kept under key, or else the one read ahead as wanted, now
    // kept under key; none when neither.
    QImage *keptOrReadAhead(const QString &key, const Wanted &wanted);
    // The bytes of the file "<name>.png"; none when it cannot be read.
    QByteArray fileOf(const QString &name) const;
    // The picture of a file; readPlain() only as the plain PNG reader reads
    // it (the preload's reader, which may run before the application
    // object exists), read() by Qt's reader too, the file read once.
    QImage readPlain(const QString &name) const;
    QImage read(const QString &name) const;
    QImage takePreloaded(const Wanted &wanted);
    QString m_folder;
    std::map<QString, std::unique_ptr<QImage>> m_cache;
    std::unique_ptr<Preload> m_preload;
};

namespace Pictures {

// The store behind the accessors below, over the compiled-in resources.
PictureStore &store();

// Makes mask the transparency of picture (turned into ARGB32) where both
// reach: where the mask is white the picture becomes transparent, where it
// is black it stays opaque (grey is partly transparent).
void ApplyMask(QImage &picture, const QImage &mask);

// Starts reading the pictures that the splash window and the main window
// show at the start, on a worker thread (PictureStore::preload); once, and
// it may be called before the application object exists.
void PreloadStartPictures();

QImage *close();
QImage *toolMask();
QImage *splashpagemask();
QImage *splashpage();
// The splash artwork with its mask applied (splashpage stays plain).
QImage *splashpageMasked();
QImage *valentina_logo();
QImage *helplogic();
QImage *mbs();
QImage *graphB();
QImage *Globesm();
QImage *GlobesmF();
QImage *nbdateall();
QImage *nbsaveall();
QImage *nbsavenoteall();
QImage *nbremoveall();
QImage *tbprevall();
QImage *tbnextall();
QImage *tbremoveall();
QImage *preftitle();
QImage *question();
QImage *flagmask();
QImage *flag();
QImage *closeicons();
QImage *GlobesmMnu();
QImage *questionMenu();
QImage *sample();
QImage *dunmorrowarch();
QImage *escall();
QImage *esclarge();
QImage *save();
QImage *savemask();
QImage *clear();
QImage *clearmask();
QImage *edit();
QImage *editmask();
QImage *remove();
QImage *removemask();
QImage *fetch();
QImage *fetchmask();
QImage *ARsave();
QImage *Asave();
QImage *mirror();
QImage *mirrormask();
QImage *xmlch();
QImage *xmlchin();
QImage *xmlchinmask();
QImage *calMetalbgd();
QImage *metalbgd();

// An image to draw or set as an icon: the picture, or a null image when
// the accessor has none.
inline QImage orNull(const QImage *picture) { return picture ? *picture : QImage(); }

} // namespace Pictures
