// The plain PNG reader gives what Qt's reader gives for the kinds of file
// it reads, and leaves every other kind, and any damaged file, to Qt's
// reader (a null image, never a wrong one).

#include "platform/ui/PngReader.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <gtest/gtest.h>

namespace {

// Encodes in memory with Qt's own writer, so the tests need no picture files. A failed write is
// reported here, but the bytes are still returned.
QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    EXPECT_TRUE(writer.write(image)) << qPrintable(writer.errorString());
    return bytes;
}

// Names the format so that Qt does not have to detect it. An unreadable file gives a null image.
QImage readByQt(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    return reader.read();
}

// Pixels that differ in every channel, so a swapped or dropped channel,
// a wrong row or a shifted column shows.
QImage pattern(QImage::Format format, QSize size = QSize(37, 11))
{
    // Built with alpha first and then converted, so each format starts from the same colours.
    // Pixel (1, 2) has red 7, green 46, blue 2 and alpha 23.
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgba((x * 7) & 255, (y * 23) & 255, (x * y) & 255, (x * 13 + y * 5) & 255));
    return image.convertToFormat(format);
}

TEST(PngReader, TheKindsItReadsComeOutAsQtReadsThem)
{
    const std::pair<const char *, QImage::Format> kinds[] = {
        {"grey", QImage::Format_Grayscale8},
        {"RGB", QImage::Format_RGB32},
        {"RGBA", QImage::Format_ARGB32},
    };
    for (const auto &[what, format] : kinds) {
        SCOPED_TRACE(what);
        QImage image = pattern(format);
        // The two resolutions differ, so exchanging across and down would show.
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(3780);
        const QByteArray file = pngOf(image);
        const QImage qt = readByQt(file);
        ASSERT_FALSE(qt.isNull());
        const QImage plain = plat::ReadPlainPng(file);
        ASSERT_FALSE(plain.isNull());
        EXPECT_EQ(plain.format(), qt.format());
        EXPECT_EQ(plain, qt);
        // Comparing two QImages leaves their resolution out, so it is checked separately.
        EXPECT_EQ(plain.dotsPerMeterX(), qt.dotsPerMeterX());
        EXPECT_EQ(plain.dotsPerMeterY(), qt.dotsPerMeterY());
    }
}

TEST(PngReader, OtherKindsAreLeftToQt)
{
    QImage palette = pattern(QImage::Format_ARGB32).convertToFormat(QImage::Format_Indexed8);
    const std::pair<const char *, QImage> kinds[] = {
        {"palette", palette},
        {"16 bits a channel", pattern(QImage::Format_RGBA64)},
        {"1 bit a pixel", pattern(QImage::Format_Mono)},
    };
    for (const auto &[what, image] : kinds) {
        SCOPED_TRACE(what);
        const QByteArray file = pngOf(image);
        // Qt can read the file, so the null image below means the kind was declined and not that
        // the file is bad.
        ASSERT_FALSE(readByQt(file).isNull());
        EXPECT_TRUE(plat::ReadPlainPng(file).isNull());
    }
}

TEST(PngReader, ADamagedFileGivesNoPicture)
{
    const QByteArray file = pngOf(pattern(QImage::Format_ARGB32, QSize(64, 64)));
    QByteArray badCrc = file;
    // The chunk's data starts 4 bytes after the "I", so this alters its seventh byte. The stored
    // checksum stays as it was and no longer matches.
    badCrc[file.indexOf("IDAT") + 10] = char(badCrc[file.indexOf("IDAT") + 10] ^ 0x55);
    QByteArray badSignature = file;
    badSignature[1] = 'X';
    // The cuts follow the PNG layout. 8 bytes are the signature; 20 add the header chunk's length,
    // type and the width, but not the height. The last 12 bytes are the closing chunk: length,
    // type and checksum, with no data. Cutting them leaves the pixels complete, and the file must
    // still be refused.
    const std::pair<const char *, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"the signature only", file.left(8)},
        {"cut in the header", file.left(20)},
        {"cut in the image data", file.left(file.indexOf("IDAT") + 40)},
        {"cut before the end", file.left(file.size() - 12)},
        {"a damaged image chunk", badCrc},
        {"not a PNG", badSignature},
        {"text", QByteArray("just some text, long enough to be read as a header")},
    };
    for (const auto &[what, bytes] : cases) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(plat::ReadPlainPng(bytes).isNull());
    }
}

} // namespace
