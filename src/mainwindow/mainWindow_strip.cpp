// The fetch panel's button strip as a save shows it: one button's two-line
// caption, and the whole strip in its greyed save look.

#include "mainwindow/mainWindow.h"

#include "mainwindow/Icons.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"


namespace {

constexpr int kCaptionHeight = 28;
const QColor kSaveGrey(150, 150, 150);

struct Button {
    size_t picture;      // element of buttonpic
    QPoint withCaptions; // picture origin when captions show
    QPoint compact;      // and when they do not
    const char *line1;
    const char *line2;
    int top, y1, y2, left, width; // the caption in the save look
};

// The seven buttons in their drawing order: the left column, then the four
// market buttons.
const Button kButtons[] = {
    {0, {4, 4}, {4, 4}, "Auto", "Fetch", 4, 12, 24, 29, 45},
    {1, {4, 32}, {4, 32}, "Fetch", "History", 28, 40, 52, 29, 45},
    {2, {4, 60}, {4, 60}, "All", "Equities", 56, 68, 80, 29, 45},
    {3, {84, 4}, {30, 4}, "Canadian", "Equities", 4, 12, 24, 109, 58},
    {4, {84, 32}, {30, 32}, "American", "Equities", 28, 40, 52, 109, 58},
    {5, {84, 60}, {30, 60}, "Australian", "Equities", 56, 68, 80, 109, 58},
    {18, {174, 4}, {56, 4}, "British", "Equities", 4, 12, 24, 199, 58},
};

bool captionsShown()
{
    return globalStuff::captionSet == QStringLiteral("1");
}

} // namespace

void mainWindow::drawButtonText(plat::Graphics &g, bool bold, int top, const QString &line1, const QString &line2,
                                int y1, int y2, int left, int width)
{
    if (!captionsShown())
        return;
    g.ClearRect(left, top, width, kCaptionHeight);
    const QColor colour = g.ForeColor();
    // The style stays set for the caller's later drawing.
    g.setBold(bold);
    g.setForeColor(Qt::white);
    g.FillRect(left, top, width, kCaptionHeight);
    g.setForeColor(colour);
    g.DrawString(line1, left, y1);
    g.DrawString(line2, left, y2);
}

void mainWindow::SaveFetchButtons(plat::Graphics &g)
{
    g.setBold(false);
    g.setForeColor(Qt::white);
    g.FillRoundRect(0, 0, fetchLB->width() - 1, fetchBkgrnd->height() - 1, 12, 12);
    const bool captions = captionsShown();
    for (const Button &b : kButtons) {
        if (b.picture >= globalStuff::buttonpic.size())
            continue;
        const QPoint at = captions ? b.withCaptions : b.compact;
        g.DrawPicture(globalStuff::makeDisabledIcon(globalStuff::buttonpic[b.picture]), at.x(), at.y());
    }
    if (!captions)
        return;
    g.setForeColor(kSaveGrey);
    for (const Button &b : kButtons)
        drawButtonText(g, false, b.top, QString::fromLatin1(b.line1), QString::fromLatin1(b.line2), b.y1, b.y2,
                       b.left, b.width);
}
