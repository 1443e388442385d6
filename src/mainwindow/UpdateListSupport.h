#pragma once
// Routines of the window openers and the drawn icons that the update list's
// table opener and the fetch panel's save look call.

#include <QImage>

namespace globalStuff {
// Sets properdatatext to the equity-list text of the equity whose id is in
// cell 2 of that update-list row; unchanged when no equity-list row matches.
void SetTableText(int row);
// The disabled look of a fetch-strip button: a 22 x 21 greyed copy.
QImage makeDisabledIcon(QImage &picture);
// Shows the table window, bringing it to the front.
void ShowTableWindow();
} // namespace globalStuff
