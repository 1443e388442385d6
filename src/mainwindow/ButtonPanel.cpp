// The fetch strip's seven button pictures and the menus' twelve small
// icons (globalStuff::buttonpic), drawn once at start-up after the flags.

#include "mainwindow/DrawnPicture.h"
#include "mainwindow/SupportRoutines.h"

#include "app/Pictures.h"
#include "platform/ui/Graphics.h"
#include "store/globalStuff.h"

namespace {

const QColor kFace(QRgb(0xFFFFEE));
const QColor kClockBlue(QRgb(0x0000FF)), kHandRed(QRgb(0xFF0000));
const QColor kHistoryGreen(QRgb(0x09662D));

// The button face: a rounded rectangle over the whole picture.
void drawFace(plat::Graphics &g, int w, int h)
{
    g.setForeColor(kFace);
    g.FillRoundRect(0, 0, w, h, 12, 12);
    g.setForeColor(Qt::black);
    g.DrawRoundRect(0, 0, w, h, 12, 12);
}

// The clock and the letter H, drawn from their top left corner (2 on the
// buttons, 0 on the menu icons).
void drawClock(plat::Graphics &g, int o)
{
    g.setForeColor(kClockBlue);
    g.DrawOval(o, o, 17, 17);
    g.setForeColor(kHandRed);
    g.DrawLine(o + 8, o + 10, o + 8, o + 1);
    g.DrawLine(o + 7, o + 8, o + 13, o + 8);
}

void drawHistory(plat::Graphics &g, int o)
{
    g.setForeColor(kHistoryGreen);
    g.FillOval(o, o, 17, 17);
    g.setForeColor(Qt::white);
    g.setPenWidth(2);
    g.DrawLine(o + 4, o + 2, o + 4, o + 14);
    g.DrawLine(o + 11, o + 2, o + 11, o + 14);
    g.setPenWidth(3);
    g.DrawLine(o + 4, o + 8, o + 10, o + 8);
    g.setPenWidth(1);
}

QImage embedded(QImage *(*accessor)()) { return Pictures::orNull(accessor()); }

// A strip button: the face, then what the steps draw on it.
DrawnPicture button(int w, const std::function<void(plat::Graphics &)> &steps)
{
    DrawnPicture pic(w, 21);
    pic.draw([&](plat::Graphics &g) {
        drawFace(g, w, 21);
        steps(g);
    });
    return pic;
}

QImage roundedMask(int w, int h)
{
    return DrawnPicture::maskPicture(w, h, [&](plat::Graphics &g) { g.FillRoundRect(0, 0, w, h, 12, 12); });
}

// The round menu icon of a button's drawing without the face, reduced from
// 17 x 17 to 14 x 14.
QImage roundIcon(const std::function<void(plat::Graphics &)> &steps)
{
    DrawnPicture work(17, 17);
    work.draw(steps);
    const QImage worked = work.image();
    DrawnPicture icon(14, 14);
    icon.draw([&](plat::Graphics &g) { g.DrawPicture(worked, 0, 0, 14, 14); });
    icon.drawMask(DrawnPicture::maskPicture(14, 14, [](plat::Graphics &g) { g.FillOval(0, 0, 14, 14); }));
    return icon.image();
}

// A menu icon: the top left 50 x 52 of an embedded picture, reduced.
DrawnPicture menuIcon(const QImage &source)
{
    DrawnPicture pic(14, 14);
    pic.draw([&](plat::Graphics &g) {
        if (!source.isNull())
            g.painter().drawImage(QRect(0, 0, 14, 14), source, QRect(0, 0, 50, 52));
    });
    return pic;
}

} // namespace

namespace globalStuff {

void initButtonPanel()
{
    buttonpic.assign(19, QImage());
    const QImage flag = embedded(&Pictures::flag);

    std::vector<DrawnPicture> small = {
        button(21, [](plat::Graphics &g) { drawClock(g, 2); }),
        button(21, [](plat::Graphics &g) { drawHistory(g, 2); }),
        button(21, [&](plat::Graphics &g) { g.DrawPicture(flag, 2, 2); }),
    };
    buttonpic[6] = roundIcon([](plat::Graphics &g) { drawClock(g, 0); });
    buttonpic[7] = roundIcon([](plat::Graphics &g) { drawHistory(g, 0); });
    buttonpic[8] = roundIcon([&](plat::Graphics &g) { g.DrawPicture(flag, 0, 0); });

    // The market buttons carry element 1 of each flag as it is now.
    const QImage leaf = mapleleaf.at(1), us = starsstripes.at(1), aus = ausflag.at(1), uk = britflag.at(1);
    std::vector<DrawnPicture> wide = {
        button(22, [&](plat::Graphics &g) { g.painter().drawImage(QRect(5, 4, 12, 13), leaf, QRect(0, 0, 11, 12)); }),
        button(22, [&](plat::Graphics &g) { g.DrawPicture(us, 5, 5); }),
        button(22, [&](plat::Graphics &g) { g.DrawPicture(aus, 5, 5); }),
        button(22, [&](plat::Graphics &g) { g.DrawPicture(uk, 5, 5); }),
    };

    const QImage mask21 = roundedMask(21, 21);
    for (size_t k = 0; k < small.size(); ++k) {
        small[k].drawMask(mask21);
        buttonpic[k] = small[k].image();
    }
    const QImage mask22 = roundedMask(22, 21);
    const size_t wideElements[] = {3, 4, 5, 18};
    for (size_t k = 0; k < wide.size(); ++k) {
        wide[k].drawMask(mask22);
        buttonpic[wideElements[k]] = wide[k].image();
    }

    // Elements 9 and 12 are two pictures drawn alike.
    QImage *(*const sources[])() = {&Pictures::save, &Pictures::remove, &Pictures::clear, &Pictures::save,
        &Pictures::Asave, &Pictures::ARsave, &Pictures::xmlchin, &Pictures::xmlch, &Pictures::mirror};
    const QImage mask14 = roundedMask(14, 14);
    for (size_t k = 0; k < 9; ++k) {
        DrawnPicture icon = menuIcon(embedded(sources[k]));
        icon.drawMask(mask14);
        buttonpic[9 + k] = icon.image();
    }
}

} // namespace globalStuff
