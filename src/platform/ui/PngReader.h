#pragma once
// Reads the common kinds of PNG file straight through libpng, without Qt's
// image plug-in machinery: 8-bit grey, RGB or RGBA, not interlaced, with no
// transparency chunk and no colour-space or gamma chunks. Those give the
// image Qt's own reader gives (the same format, pixels and resolution);
// any other kind, or a damaged file, gives a null image, and the caller
// reads it with Qt's reader. Safe on any thread, also before the
// application object exists (Qt's reader is not: it looks up its plug-ins
// through the application).

#include <QByteArray>
#include <QImage>

namespace plat {

QImage ReadPlainPng(const QByteArray &file);

} // namespace plat
