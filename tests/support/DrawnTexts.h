#pragma once
// What a control draws, as it draws it: each text with its size, its ink,
// the box of its line (its advance, ascent and descent) and the clip it is
// drawn in, and the place of each picture, all in the control's own
// coordinates. The layout checker reads it, and so can a test that checks
// where one window's texts land against each other.

#include <QRectF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QWidget;

namespace testsupport {

struct DrawnText {
    QString text;
    int pixels = 0; // the size as drawn, scaled as the painter scales it
    QRectF ink;
    QRectF box;
    std::optional<QRectF> clip;
};

struct Drawing {
    std::vector<DrawnText> texts; // blank texts left out
    std::vector<QRectF> pictures;
};

// Everything `w` draws itself, without the controls it holds.
Drawing drawingOf(QWidget *w);
// What `paint` draws with a painter on a device of `w`'s size and metrics.
Drawing drawingOf(const QWidget *w, const std::function<void(QPainter &)> &paint);

} // namespace testsupport
