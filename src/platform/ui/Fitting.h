#pragma once
// Texts and pictures sized to their places. The program places each text
// in a rectangle of fixed size and asks for a pixel size; where the text
// does not fit there in the program's font (its letters are wider than
// those the places were measured in), it is drawn at the largest smaller
// size that fits, and no control moves. Below kSmallestTextSize it is not
// shrunk: a text that fits at no size down to it is drawn at it and runs
// past its place (a label or a button cuts it at its own edge). A picture
// larger than its place is drawn whole, scaled down into it.

#include <QFont>
#include <QImage>
#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <functional>

namespace plat {

class Graphics;

// No text is made smaller than this: below it, letters stop being legible.
// The fitting gives it to a text that fits at no size, which then runs
// past its place rather than shrinking further.
constexpr int kSmallestTextSize = 8;

// The largest size from `pixels` down to kSmallestTextSize at which `fits`
// holds for that size; kSmallestTextSize when none does. For what is laid
// out at a size rather than measured (a bar's row of items).
int FittingSize(int pixels, const std::function<bool(int size)> &fits);

// The largest size from `pixels` down to kSmallestTextSize at which `fits`
// holds for `font` at that size; kSmallestTextSize when none does.
int FittingTextSize(const QFont &font, int pixels, const std::function<bool(const QFontMetrics &)> &fits);

// Whether every line fits `width` in `font` at `pixels`.
bool TextFits(const QFont &font, int pixels, const QStringList &lines, int width);

// The largest size, at most `pixels`, at which every line fits `width`.
int FittingTextSize(const QFont &font, int pixels, const QStringList &lines, int width);

// The largest size, at most `pixels`, at which the text, laid out with the
// flags (alignment, Qt::TextWordWrap), fits the room.
int FittingTextSize(const QFont &font, int pixels, const QString &text, const QSize &room, int flags);

// Draws a picture with its top-left corner at the place's: at its own size
// when it fits the place, else scaled down, in proportion, to fit it.
void DrawPictureIn(Graphics &g, const QImage &picture, const QRect &place);

} // namespace plat
