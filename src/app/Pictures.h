#pragma once
// The program's pictures: toolbar icons, button faces, backgrounds and logos,
// compiled in as resources (":/pictures/<name>.png"). Each accessor loads its
// file on first use and keeps it for the rest of the run; a masked picture
// gets its mask applied once, into the cached image itself, so every caller
// shares one object and sees changes another caller made to it.
// An accessor returns nullptr when its file is missing or unreadable, and
// then tries the file again on the next call.

#include <QImage>
#include <QString>
#include <map>
#include <memory>

// A cache of pictures read from one folder.
class PictureStore {
public:
    explicit PictureStore(const QString &folder);

    // The picture of the file "<name>.png".
    QImage *plain(const QString &name);
    // The same, with the picture maskName applied as its mask on the first
    // load: where the mask is white the picture becomes transparent, where
    // it is black it stays opaque (grey is partly transparent).
    QImage *masked(const QString &name, const QString &maskName);

    QString folder() const { return m_folder; }

private:
    QImage *load(const QString &name);
    QString m_folder;
    std::map<QString, std::unique_ptr<QImage>> m_cache;
};

namespace Pictures {

// The store behind the accessors below, over the compiled-in resources.
PictureStore &store();

QImage *close();
QImage *toolMask();
QImage *splashpagemask();
QImage *splashpage();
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
