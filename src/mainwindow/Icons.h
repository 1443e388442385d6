#pragma once
// The flags and small window icons drawn in code into the picture globals
// (mapleleaf, starsstripes, ausflag, britflag, graphicon, infoicon,
// noteicon, pageicon), and the pressed and disabled looks of a fetch-strip
// button. Each init routine replaces the pictures it owns with new ones.

#include <QImage>

namespace globalStuff {

// The four flags, in the order Canada, United States, Australia, Britain.
void initAllFlags();
void initCanFlag();
void initUSFlag();
void initAusFlag();
void initBritFlag();
// The chart, information, note and table icons.
void initGraph();
void initInfo();
void initNote();
void initPage();

// The pressed look of a strip button: a new 22 x 21 picture, opaque inside
// the button's rounded rectangle, every colour but pure white darker by 0.2
// of value. The argument is not changed.
QImage makePressedIcon(const QImage &picture);
// The disabled look: a new 22 x 21 picture whose non-white pixels show
// partly transparent. Makes the argument's own pure white transparent for
// good, as its callers' later drawings rely on.
QImage makeDisabledIcon(QImage &picture);

} // namespace globalStuff
