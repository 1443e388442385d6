#include "app/Pictures.h"
#include "platform/ui/PngReader.h"

#include "support/LoadedPlugins.h"

#include <QDir>
#include <QDirIterator>
#include <QImageReader>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <string>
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

// The pictures are PNG files read by Qt's own reader: no image plug-in is
// loaded to ask whether it reads them (each brings its libraries).
TEST(PictureStoreTest, PicturesAreReadWithoutLoadingTheImagePlugins)
{
    const QStringList plugins = testsupport::pluginFiles(QStringLiteral("imageformats"));
    if (plugins.isEmpty())
        GTEST_SKIP() << "no image plug-ins installed";
    for (const QString &file : plugins)
        ASSERT_FALSE(testsupport::isLoaded(file)) << qPrintable(file);
    ASSERT_NE(Pictures::splashpage(), nullptr);
    ASSERT_NE(Pictures::flag(), nullptr);
    for (const QString &file : plugins)
        EXPECT_FALSE(testsupport::isLoaded(file)) << qPrintable(file);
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

// Pictures read ahead on the worker are the files' pictures, and the store
// behaves as without the preload: a missing one is none and is read again on
// the next call, a masked one gets its mask once, a cached one is not read
// again.
TEST(PictureStoreTest, PreloadedPicturesAreTheFilesAndTheStoreBehavesAsBefore)
{
    QTemporaryDir dir;
    writePicture(dir.path(), QStringLiteral("metalbgd"), Qt::gray);
    writePicture(dir.path(), QStringLiteral("remove"), Qt::blue);
    writeMask(dir.path(), QStringLiteral("removemask"));
    PictureStore store(dir.path());
    QImage *cached = store.plain(QStringLiteral("metalbgd"));
    ASSERT_TRUE(cached);
    cached->setPixel(0, 0, qRgb(1, 2, 3));

    store.preload({QStringLiteral("metalbgd"), QStringLiteral("remove"),
                   QStringLiteral("removemask"), QStringLiteral("sample")});
    store.waitForPreload();
    // The files change after the worker has read them: a preloaded picture
    // is the one read, a missing one is looked for again.
    writePicture(dir.path(), QStringLiteral("removemask"), Qt::white);
    EXPECT_EQ(store.plain(QStringLiteral("metalbgd")), cached);
    EXPECT_EQ(cached->pixel(0, 0), qRgb(1, 2, 3));

    QImage *removed = store.masked(QStringLiteral("remove"), QStringLiteral("removemask"));
    ASSERT_TRUE(removed);
    EXPECT_EQ(qAlpha(removed->pixel(0, 1)), 0);
    EXPECT_EQ(qAlpha(removed->pixel(3, 1)), 255);
    EXPECT_EQ(qBlue(removed->pixel(3, 1)), 255);

    EXPECT_EQ(store.plain(QStringLiteral("sample")), nullptr);
    writePicture(dir.path(), QStringLiteral("sample"), Qt::red);
    QImage *sample = store.plain(QStringLiteral("sample"));
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->pixel(0, 0), QColor(Qt::red).rgb());
}

// A masked copy leaves the plain picture as it is; without either file
// there is none, and the files are looked for again on the next call.
TEST(PictureStoreTest, MaskedCopyIsAPictureOfItsOwn)
{
    QTemporaryDir dir;
    writePicture(dir.path(), QStringLiteral("splashpage"), Qt::blue);
    PictureStore store(dir.path());
    EXPECT_EQ(store.maskedCopy(QStringLiteral("splashpage"), QStringLiteral("splashpagemask")), nullptr);
    writeMask(dir.path(), QStringLiteral("splashpagemask"));
    QImage *copy = store.maskedCopy(QStringLiteral("splashpage"), QStringLiteral("splashpagemask"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(qAlpha(copy->pixel(0, 1)), 0);
    EXPECT_EQ(qAlpha(copy->pixel(3, 1)), 255);
    EXPECT_EQ(store.maskedCopy(QStringLiteral("splashpage"), QStringLiteral("splashpagemask")), copy);
    QImage *plain = store.plain(QStringLiteral("splashpage"));
    ASSERT_TRUE(plain);
    EXPECT_NE(plain, copy);
    EXPECT_EQ(qAlpha(plain->pixel(0, 1)), 255);
}

// Masks applied on the worker give what the accessors give without the
// preload: one mask shared by several pictures masks each of them and stays
// plain itself; a picture asked for in another way than it was read ahead
// is read as asked; a missing mask leaves a masked picture opaque and a
// masked copy none.
TEST(PictureStoreTest, PreloadedMasksAreThoseTheAccessorsApply)
{
    QTemporaryDir dir;
    for (const char *name : {"remove", "ARsave", "edit", "close", "splashpage"})
        writePicture(dir.path(), QString::fromLatin1(name), Qt::blue);
    writeMask(dir.path(), QStringLiteral("removemask"));
    writeMask(dir.path(), QStringLiteral("splashpagemask"));
    PictureStore store(dir.path());
    store.preload({PictureStore::Wanted(QStringLiteral("remove"), QStringLiteral("removemask")),
                   PictureStore::Wanted(QStringLiteral("ARsave"), QStringLiteral("removemask")),
                   QStringLiteral("removemask"),
                   PictureStore::Wanted(QStringLiteral("edit"), QStringLiteral("removemask")),
                   PictureStore::Wanted(QStringLiteral("close"), QStringLiteral("toolMask")),
                   PictureStore::Wanted(QStringLiteral("splashpage"), QStringLiteral("toolMask"), true),
                   PictureStore::Wanted(QStringLiteral("splashpage"), QStringLiteral("splashpagemask"), true)});
    store.waitForPreload();
    // What was read ahead is not read again.
    for (const char *name : {"remove", "ARsave", "removemask", "splashpagemask"})
        ASSERT_TRUE(QFile::remove(dir.path() + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png")));
    for (const char *name : {"remove", "ARsave"}) {
        SCOPED_TRACE(name);
        QImage *p = store.masked(QString::fromLatin1(name), QStringLiteral("removemask"));
        ASSERT_TRUE(p);
        EXPECT_EQ(p->format(), QImage::Format_ARGB32);
        EXPECT_EQ(qAlpha(p->pixel(0, 1)), 0);
        EXPECT_EQ(p->pixel(3, 1), qRgba(0, 0, 255, 255));
    }
    QImage *mask = store.plain(QStringLiteral("removemask"));
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(mask->pixel(3, 0), qRgb(0, 0, 0));

    QImage *edit = store.plain(QStringLiteral("edit"));
    ASSERT_TRUE(edit);
    EXPECT_EQ(qAlpha(edit->pixel(0, 1)), 255);

    QImage *close = store.masked(QStringLiteral("close"), QStringLiteral("toolMask"));
    ASSERT_TRUE(close);
    EXPECT_EQ(qAlpha(close->pixel(0, 1)), 255);
    EXPECT_EQ(store.maskedCopy(QStringLiteral("splashpage"), QStringLiteral("toolMask")), nullptr);

    QImage *art = store.maskedCopy(QStringLiteral("splashpage"), QStringLiteral("splashpagemask"));
    ASSERT_TRUE(art);
    EXPECT_EQ(qAlpha(art->pixel(0, 1)), 0);
    QImage *plain = store.plain(QStringLiteral("splashpage"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(qAlpha(plain->pixel(0, 1)), 255);
}

// The preload reads the compiled-in pictures with the plain PNG reader (it
// may run before the application object exists): each of them reads as
// Qt's reader reads it, so nothing it shows depends on which read it.
TEST(PicturesTest, EveryCompiledInPictureReadsAsQtReadsIt)
{
    int pictures = 0;
    for (QDirIterator it(QStringLiteral(":/pictures"), {QStringLiteral("*.png")}); it.hasNext();) {
        const QString path = it.next();
        SCOPED_TRACE(qPrintable(path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QImage plain = plat::ReadPlainPng(file.readAll());
        QImageReader reader(path, "png");
        const QImage qt = reader.read();
        ASSERT_FALSE(qt.isNull());
        ASSERT_FALSE(plain.isNull()) << "a kind of file the preload leaves to its accessor";
        EXPECT_EQ(plain.format(), qt.format());
        EXPECT_EQ(plain, qt);
        EXPECT_EQ(plain.dotsPerMeterX(), qt.dotsPerMeterX());
        EXPECT_EQ(plain.dotsPerMeterY(), qt.dotsPerMeterY());
        ++pictures;
    }
    EXPECT_GT(pictures, 0);
}

// A picture in a kind of file the plain reader leaves (here a palette) is
// read by Qt's reader, read ahead or not, masked or not.
TEST(PictureStoreTest, APictureThePlainReaderLeavesIsReadByQt)
{
    QTemporaryDir dir;
    QImage palette(4, 4, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(0, 0, 255), qRgb(255, 0, 0)});
    palette.fill(0);
    palette.setPixel(3, 3, 1);
    for (const char *name : {"pal", "early", "earlymasked"})
        ASSERT_TRUE(palette.save(dir.path() + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png")));
    writeMask(dir.path(), QStringLiteral("mask"));
    PictureStore store(dir.path());
    store.preload({QStringLiteral("early"), PictureStore::Wanted(QStringLiteral("earlymasked"), QStringLiteral("mask"))});
    store.waitForPreload();
    for (const char *name : {"pal", "early"}) {
        SCOPED_TRACE(name);
        QImage *picture = store.plain(QString::fromLatin1(name));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->pixel(0, 0), qRgb(0, 0, 255));
        EXPECT_EQ(picture->pixel(3, 3), qRgb(255, 0, 0));
    }
    QImage *masked = store.masked(QStringLiteral("earlymasked"), QStringLiteral("mask"));
    ASSERT_TRUE(masked);
    EXPECT_EQ(qAlpha(masked->pixel(0, 1)), 0);
    EXPECT_EQ(masked->pixel(3, 3), qRgb(255, 0, 0));
}

// The start's preload gives every accessor the picture it reads from the
// compiled-in file, whether the accessor comes before or after the worker
// has read it.
TEST(PicturesTest, StartPicturesReadAheadAreTheCompiledInPictures)
{
    Pictures::PreloadStartPictures();
    const std::pair<const char *, std::function<QImage *()>> plain[] = {
        {"mbs", Pictures::mbs}, {"splashpage", Pictures::splashpage},
        {"splashpagemask", Pictures::splashpagemask}, {"question", Pictures::question},
        {"toolMask", Pictures::toolMask},
    };
    for (const auto &[name, accessor] : plain) {
        SCOPED_TRACE(name);
        const QImage file(QStringLiteral(":/pictures/") + QString::fromLatin1(name)
                          + QStringLiteral(".png"));
        ASSERT_FALSE(file.isNull());
        ASSERT_TRUE(accessor());
        EXPECT_EQ(*accessor(), file);
    }
    const std::pair<const char *, std::function<QImage *()>> masked[] = {
        {"close", Pictures::close}, {"remove", Pictures::remove}, {"ARsave", Pictures::ARsave},
        {"xmlch", Pictures::xmlch}, {"splashpage", Pictures::splashpageMasked},
    };
    const char *masks[] = {"toolMask", "removemask", "removemask", "xmlchinmask", "splashpagemask"};
    for (size_t i = 0; i < std::size(masked); ++i) {
        const auto &[name, accessor] = masked[i];
        SCOPED_TRACE(name);
        QImage picture(QStringLiteral(":/pictures/") + QString::fromLatin1(name) + QStringLiteral(".png"));
        Pictures::ApplyMask(picture, QImage(QStringLiteral(":/pictures/") + QString::fromLatin1(masks[i])
                                            + QStringLiteral(".png")));
        ASSERT_TRUE(accessor());
        EXPECT_EQ(*accessor(), picture);
    }
}

// The mask as alpha, pixel by pixel, in any format of picture and mask: grey
// in the mask makes the picture partly transparent, a picture's own alpha is
// scaled, and only where both reach is anything changed.
TEST(PicturesTest, MaskBecomesThePicturesTransparencyInAnyFormat)
{
    QImage picture(5, 3, QImage::Format_ARGB32);
    picture.fill(qRgba(200, 100, 50, 255));
    picture.setPixel(1, 0, qRgba(10, 20, 30, 128));
    QImage mask(4, 3, QImage::Format_RGB32);
    mask.fill(qRgb(0, 0, 0));
    mask.setPixel(0, 0, qRgb(255, 255, 255));
    mask.setPixel(1, 0, qRgb(128, 128, 128));
    mask.setPixel(2, 1, qRgb(64, 64, 64));
    for (QImage::Format pictureFormat : {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
                                         QImage::Format_RGB32, QImage::Format_RGB888}) {
        for (QImage::Format maskFormat : {QImage::Format_RGB32, QImage::Format_Grayscale8, QImage::Format_Indexed8}) {
            SCOPED_TRACE(int(pictureFormat) * 100 + int(maskFormat));
            QImage p = picture.convertToFormat(pictureFormat);
            const QImage m = mask.convertToFormat(maskFormat);
            Pictures::ApplyMask(p, m);
            EXPECT_EQ(p.format(), QImage::Format_ARGB32);
            const QImage original = picture.convertToFormat(pictureFormat).convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < 5; ++x) {
                    const QRgb was = original.pixel(x, y);
                    const int alpha = x < 4 ? (255 - qGray(m.pixel(x, y))) * qAlpha(was) / 255 : qAlpha(was);
                    EXPECT_EQ(p.pixel(x, y), qRgba(qRed(was), qGreen(was), qBlue(was), alpha)) << x << "," << y;
                }
            }
        }
    }
}

TEST(PicturesTest, EveryAlphaOfAPictureMeetsEveryGreyOfAMask)
{
    // Column a has alpha a, row g the mask's grey g: the result is the
    // integer (255 - g) * a / 255, for all of them.
    QImage picture(256, 256, QImage::Format_ARGB32);
    QImage mask(256, 256, QImage::Format_RGB32);
    for (int g = 0; g < 256; ++g)
        for (int a = 0; a < 256; ++a) {
            picture.setPixel(a, g, qRgba(a, 255 - a, g, a));
            mask.setPixel(a, g, qRgb(g, g, g));
        }
    // As colours and as greys (the program's masks are stored so).
    for (QImage::Format maskFormat : {QImage::Format_RGB32, QImage::Format_Grayscale8}) {
        SCOPED_TRACE(int(maskFormat));
        QImage masked = picture;
        Pictures::ApplyMask(masked, mask.convertToFormat(maskFormat));
        int wrong = 0;
        for (int g = 0; g < 256; ++g)
            for (int a = 0; a < 256; ++a)
                wrong += masked.pixel(a, g) != qRgba(a, 255 - a, g, (255 - g) * a / 255);
        EXPECT_EQ(wrong, 0);
    }
}

// Whether a PNG file is an 8-bit, non-interlaced picture whose rows are all
// stored unfiltered, the form that reads fastest.
bool rowsUnfiltered(const QByteArray &png)
{
    if (!png.startsWith("\x89PNG\r\n\x1a\n"))
        return false;
    QByteArray header, data;
    for (qsizetype i = 8; i + 12 <= png.size();) {
        const auto length = qsizetype(qFromBigEndian<quint32>(png.constData() + i));
        const QByteArray kind = png.mid(i + 4, 4);
        if (kind == "IHDR")
            header = png.mid(i + 8, length);
        else if (kind == "IDAT")
            data += png.mid(i + 8, length);
        i += 12 + length;
    }
    if (header.size() != 13 || header.at(8) != 8 || header.at(12) != 0)
        return false;
    // Grey, RGB, grey and alpha, RGBA; a palette (3) is not of the kind.
    const int bytesPerPixel = QList<int>{1, 0, 3, 0, 2, 0, 4}.value(header.at(9));
    if (bytesPerPixel == 0)
        return false;
    const auto width = qFromBigEndian<quint32>(header.constData());
    const auto height = qFromBigEndian<quint32>(header.constData() + 4);
    const qsizetype stride = 1 + qsizetype(width) * bytesPerPixel;
    // qUncompress wants the inflated size ahead of the stream.
    QByteArray sized(4, '\0');
    qToBigEndian<quint32>(quint32(stride * height), sized.data());
    const QByteArray rows = qUncompress(sized + data);
    if (rows.size() != stride * qsizetype(height))
        return false;
    for (qsizetype row = 0; row < rows.size(); row += stride)
        if (rows.at(row) != 0)
            return false;
    return true;
}

// Runs the recipe that draws the program's pictures in folder, with every
// step it takes after the drawing.
void drawPictures(const QString &folder)
{
    QProcess draw;
    draw.setWorkingDirectory(folder);
    draw.setProcessChannelMode(QProcess::ForwardedChannels);
    draw.start(QStringLiteral(DRAW_PICTURES), {});
    ASSERT_TRUE(draw.waitForFinished(60000)) << qPrintable(draw.errorString());
    ASSERT_EQ(draw.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(draw.exitCode(), 0);
}

// The pictures stored unfiltered (the large ones the start reads) keep
// that form when the artwork is drawn again; the others stay as Qt writes
// them.
TEST(PicturesTest, ARedrawKeepsThePicturesStoredUnfilteredInThatForm)
{
    QStringList unfiltered, others;
    for (QDirIterator it(QStringLiteral(":/pictures"), {QStringLiteral("*.png")}); it.hasNext();) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        (rowsUnfiltered(file.readAll()) ? unfiltered : others) << it.fileInfo().fileName();
    }
    ASSERT_TRUE(unfiltered.contains(QStringLiteral("splashpage.png")));
    ASSERT_TRUE(unfiltered.contains(QStringLiteral("splashpagemask.png")));

    QTemporaryDir dir;
    ASSERT_NO_FATAL_FAILURE(drawPictures(dir.path()));
    int filtered = 0;
    for (const QString &name : unfiltered + others) {
        SCOPED_TRACE(qPrintable(name));
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const bool fast = rowsUnfiltered(file.readAll());
        if (unfiltered.contains(name)) {
            EXPECT_TRUE(fast);
        }
        filtered += !fast;
    }
    // The check tells the forms apart: Qt's writer filters most rows.
    EXPECT_GT(filtered, 0);
}

// The first pixel where two pictures of one size differ, as text; empty
// when every pixel is the same.
std::string firstDifference(const QImage &a, const QImage &b)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "at (" + std::to_string(x) + ", " + std::to_string(y) + ") drawn #"
                    + QString::number(a.pixel(x, y), 16).toStdString() + ", the file #"
                    + QString::number(b.pixel(x, y), 16).toStdString();
    return {};
}

// The recipe draws exactly the pictures the program is built with, so a
// redraw after a change to one picture leaves every other picture as it is.
// The pictures are compared as read, not as stored: two builds of zlib or
// libpng may pack the same pixels into different bytes.
TEST(PicturesTest, TheRecipeDrawsEveryCompiledInPicturePixelForPixel)
{
    QTemporaryDir dir;
    ASSERT_NO_FATAL_FAILURE(drawPictures(dir.path()));
    QStringList compiledIn;
    for (QDirIterator it(QStringLiteral(":/pictures"), {QStringLiteral("*.png")}); it.hasNext();) {
        it.next();
        const QString name = it.fileInfo().fileName();
        compiledIn << name;
        SCOPED_TRACE(qPrintable(name));
        ASSERT_TRUE(QFileInfo::exists(dir.filePath(name))) << "the recipe does not draw it";
        QImageReader committedReader(it.filePath(), "png"), drawnReader(dir.filePath(name), "png");
        const QImage committed = committedReader.read(), drawn = drawnReader.read();
        ASSERT_FALSE(committed.isNull()) << qPrintable(committedReader.errorString());
        ASSERT_FALSE(drawn.isNull()) << qPrintable(drawnReader.errorString());
        const auto size = [](const QImage &i) { return std::to_string(i.width()) + " x " + std::to_string(i.height()); };
        ASSERT_EQ(size(drawn), size(committed));
        // The format as read follows the file's colour type and depth (grey,
        // RGB, with or without alpha), which the start's reader depends on.
        EXPECT_EQ(drawn.format(), committed.format()) << "the drawn picture reads in another QImage format";
        EXPECT_EQ(firstDifference(drawn, committed), "") << "the drawn picture differs from the file";
    }
    EXPECT_FALSE(compiledIn.isEmpty());
    QStringList drawnNames = QDir(dir.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
    compiledIn.sort();
    drawnNames.sort();
    EXPECT_EQ(drawnNames, compiledIn);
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
