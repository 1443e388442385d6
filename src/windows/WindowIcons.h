#pragma once
// The icon canvases of the notes and table windows' pages: made at their
// design place, tagged when help tags are on, and given the pictures of the
// equity shown.

#include <QImage>
#include <QRect>
#include <QString>

class QWidget;
class cvInfo;

namespace windowicons {

// The spoken name says what a click opens ("Chart", "Price table").
cvInfo *make(QWidget *parent, const QString &name, const QRect &rect, const QString &spokenName = QString());
// The help tag, set only while help tags are on.
void setTag(cvInfo *icon, const QString &tag);
// The information icon in its state for the network.
QImage information();
// The flag of a market given as its index text: Canadian, American,
// Australian or British.
QImage flag(const QString &market);

} // namespace windowicons
