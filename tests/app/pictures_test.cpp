#include "app/Pictures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A picture filled with one colour, saved as "<name>.png" in folder.
void writePicture(const QString &folder, const QString &name, const QColor &colour,
                  QSize size = QSize(4, 4))
{
    QImage img(size, QImage::Format_ARGB32);
    img.fill(colour);
    ASSERT_TRUE(img.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// A mask: white on the left half (cut away), black on the right (kept).
void writeMask(const QString &folder, const QString &name)
{
    QImage img(4, 4, QImage::Format_ARGB32);
    img.fill(Qt::black);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            img.setPixel(x, y, qRgb(255, 255, 255));
    ASSERT_TRUE(img.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

TEST(PictureStoreTest, PictureIsLoadedOnceAndSharedByEveryCaller)
{
    QTemporaryDir dir;
    writePicture(dir.path(), QStringLiteral("metalbgd"), Qt::gray);
    PictureStore store(dir.path());
    QImage *first = store.plain(QStringLiteral("metalbgd"));
    ASSERT_TRUE(first);
    // A change one caller makes is what the next caller gets; the file is
    // not read again.
    first->setPixel(0, 0, qRgb(1, 2, 3));
    QFile::remove(dir.path() + QStringLiteral("/metalbgd.png"));
    QImage *second = store.plain(QStringLiteral("metalbgd"));
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->pixel(0, 0), qRgb(1, 2, 3));
}

TEST(PictureStoreTest, MissingPictureIsNoneAndIsTriedAgainOnTheNextCall)
{
    QTemporaryDir dir;
    PictureStore store(dir.path());
    EXPECT_EQ(store.plain(QStringLiteral("sample")), nullptr);
    EXPECT_EQ(store.plain(QStringLiteral("sample")), nullptr);
    QFile(dir.path() + QStringLiteral("/sample.png")).open(QIODevice::WriteOnly); // unreadable
    EXPECT_EQ(store.plain(QStringLiteral("sample")), nullptr);
    writePicture(dir.path(), QStringLiteral("sample"), Qt::red);
    EXPECT_NE(store.plain(QStringLiteral("sample")), nullptr);
}

TEST(PictureStoreTest, SharedMaskIsAppliedOnceToEachPictureOnItsFirstCall)
{
    QTemporaryDir dir;
    writeMask(dir.path(), QStringLiteral("removemask"));
    for (const char *name : {"remove", "ARsave", "Asave"})
        writePicture(dir.path(), QString::fromLatin1(name), Qt::blue);
    PictureStore store(dir.path());

    for (const char *name : {"remove", "ARsave", "Asave"}) {
        SCOPED_TRACE(name);
        QImage *p = store.masked(QString::fromLatin1(name), QStringLiteral("removemask"));
        ASSERT_TRUE(p);
        EXPECT_EQ(qAlpha(p->pixel(0, 1)), 0);   // white in the mask: cut away
        EXPECT_EQ(qAlpha(p->pixel(3, 1)), 255); // black: kept
        // A later call returns the same masked object; drawing over the
        // cut-away part shows the mask is not applied a second time.
        p->setPixel(0, 1, qRgba(0, 0, 255, 255));
        EXPECT_EQ(store.masked(QString::fromLatin1(name), QStringLiteral("removemask")), p);
        EXPECT_EQ(qAlpha(p->pixel(0, 1)), 255);
    }
    // The mask itself is a plain picture, loaded and cached like any other.
    QImage *mask = store.plain(QStringLiteral("removemask"));
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(qAlpha(mask->pixel(0, 0)), 255);
}

TEST(PictureStoreTest, PictureWhoseMaskIsMissingStaysOpaque)
{
    QTemporaryDir dir;
    writePicture(dir.path(), QStringLiteral("mirror"), Qt::green);
    PictureStore store(dir.path());
    QImage *p = store.masked(QStringLiteral("mirror"), QStringLiteral("mirrormask"));
    ASSERT_TRUE(p);
    EXPECT_EQ(qAlpha(p->pixel(0, 0)), 255);
}

TEST(PicturesTest, EveryPictureOfTheProgramIsCompiledIn)
{
    const std::pair<const char *, std::function<QImage *()>> all[] = {
        {"close", Pictures::close}, {"toolMask", Pictures::toolMask},
        {"splashpagemask", Pictures::splashpagemask}, {"splashpage", Pictures::splashpage},
        {"valentina_logo", Pictures::valentina_logo}, {"helplogic", Pictures::helplogic},
        {"mbs", Pictures::mbs}, {"graphB", Pictures::graphB}, {"Globesm", Pictures::Globesm},
        {"GlobesmF", Pictures::GlobesmF}, {"nbdateall", Pictures::nbdateall},
        {"nbsaveall", Pictures::nbsaveall}, {"nbsavenoteall", Pictures::nbsavenoteall},
        {"nbremoveall", Pictures::nbremoveall}, {"tbprevall", Pictures::tbprevall},
        {"tbnextall", Pictures::tbnextall}, {"tbremoveall", Pictures::tbremoveall},
        {"preftitle", Pictures::preftitle}, {"question", Pictures::question},
        {"flagmask", Pictures::flagmask}, {"flag", Pictures::flag},
        {"closeicons", Pictures::closeicons}, {"GlobesmMnu", Pictures::GlobesmMnu},
        {"questionMenu", Pictures::questionMenu}, {"sample", Pictures::sample},
        {"dunmorrowarch", Pictures::dunmorrowarch}, {"escall", Pictures::escall},
        {"esclarge", Pictures::esclarge}, {"save", Pictures::save},
        {"savemask", Pictures::savemask}, {"clear", Pictures::clear},
        {"clearmask", Pictures::clearmask}, {"edit", Pictures::edit},
        {"editmask", Pictures::editmask}, {"remove", Pictures::remove},
        {"removemask", Pictures::removemask}, {"fetch", Pictures::fetch},
        {"fetchmask", Pictures::fetchmask}, {"ARsave", Pictures::ARsave},
        {"Asave", Pictures::Asave}, {"mirror", Pictures::mirror},
        {"mirrormask", Pictures::mirrormask}, {"xmlch", Pictures::xmlch},
        {"xmlchin", Pictures::xmlchin}, {"xmlchinmask", Pictures::xmlchinmask},
        {"calMetalbgd", Pictures::calMetalbgd}, {"metalbgd", Pictures::metalbgd},
    };
    for (const auto &[name, accessor] : all) {
        SCOPED_TRACE(name);
        QImage *p = accessor();
        ASSERT_TRUE(p);
        EXPECT_FALSE(p->isNull());
        EXPECT_EQ(accessor(), p);
    }
    // The round remove icon is cut out by its mask: corners transparent.
    EXPECT_EQ(qAlpha(Pictures::remove()->pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(Pictures::remove()->pixel(16, 16)), 255);
}

} // namespace
