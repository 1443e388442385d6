#include "platform/ui/PngReader.h"

#include <csetjmp>
#include <cstring>
#include <png.h>
#include <vector>

namespace plat {

namespace {

struct Source {
    const uchar *next;
    size_t left;
};

void readBytes(png_structp png, png_bytep into, png_size_t count)
{
    auto *source = static_cast<Source *>(png_get_io_ptr(png));
    if (count > source->left)
        png_error(png, "the file ends early");
    std::memcpy(into, source->next, count);
    source->next += count;
    source->left -= count;
}

void fail(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void ignore(png_structp, png_const_charp) {}

// The format Qt's reader gives the file, after asking libpng for the
// transformations it asks for; Invalid when this reader leaves the file to
// Qt's.
QImage::Format formatOf(png_structp png, png_infop info)
{
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    const png_uint_32 marks = PNG_INFO_tRNS | PNG_INFO_gAMA | PNG_INFO_cHRM | PNG_INFO_sRGB | PNG_INFO_iCCP;
    if (depth != 8 || interlace != PNG_INTERLACE_NONE || png_get_valid(png, info, marks))
        return QImage::Format_Invalid;
    switch (colour) {
    case PNG_COLOR_TYPE_GRAY:
        return QImage::Format_Grayscale8;
    case PNG_COLOR_TYPE_RGB:
        // Qt keeps 32 bits a pixel: B, G, R and an opaque filler in memory.
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
        png_set_bgr(png);
        return QImage::Format_RGB32;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        png_set_bgr(png);
        return QImage::Format_ARGB32;
    default:
        return QImage::Format_Invalid;
    }
}

// The two steps that call into libpng, which ends an error with a jump back
// to the step's start. They hold nothing that such a jump would have to
// destroy.
bool readInfo(png_structp png, png_infop info, QImage::Format *format)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    *format = formatOf(png, info);
    if (*format != QImage::Format_Invalid)
        png_read_update_info(png, info);
    return true;
}

bool readRows(png_structp png, png_infop info, png_bytepp rows, png_uint_32 *dotsX, png_uint_32 *dotsY)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows);
    png_read_end(png, info);
    int unit = 0;
    if (!png_get_pHYs(png, info, dotsX, dotsY, &unit) || unit != PNG_RESOLUTION_METER)
        *dotsX = *dotsY = 0;
    return true;
}

} // namespace

QImage ReadPlainPng(const QByteArray &file)
{
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the byte order of the formats above");
    const auto *bytes = reinterpret_cast<const uchar *>(file.constData());
    if (file.size() < 8 || png_sig_cmp(bytes, 0, 8) != 0)
        return {};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, ignore);
    if (!png)
        return {};
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return {};
    }
    Source source{bytes, size_t(file.size())};
    png_set_read_fn(png, &source, readBytes);

    QImage image;
    QImage::Format format = QImage::Format_Invalid;
    if (readInfo(png, info, &format) && format != QImage::Format_Invalid) {
        const int width = int(png_get_image_width(png, info));
        const int height = int(png_get_image_height(png, info));
        image = QImage(width, height, format);
        if (!image.isNull()) {
            std::vector<png_bytep> rows(static_cast<size_t>(height));
            for (int y = 0; y < height; ++y)
                rows[size_t(y)] = image.scanLine(y);
            png_uint_32 dotsX = 0, dotsY = 0;
            if (readRows(png, info, rows.data(), &dotsX, &dotsY)) {
                // As Qt's reader sets them (a 0 leaves the image's own).
                image.setDotsPerMeterX(int(dotsX));
                image.setDotsPerMeterY(int(dotsY));
            } else {
                image = QImage();
            }
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

} // namespace plat
