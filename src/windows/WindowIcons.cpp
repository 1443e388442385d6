/*
 * Places the icon controls and picks their pictures from the lists in globalStuff. A list too
 * short for the wanted picture yields a null QImage.
 */
#include "windows/WindowIcons.h"

#include "app/Reachability.h"
#include "mainwindow/cvInfo.h"
#include "platform/text/Text.h"
#include "platform/ui/Access.h"
#include "store/globalStuff.h"

namespace windowicons {

namespace {

QImage first(const std::vector<QImage> &pictures)
{
    return pictures.empty() ? QImage() : pictures[0];
}

} // namespace

cvInfo *make(QWidget *parent, const QString &name, const QRect &rect, const QString &spokenName)
{
    auto *icon = plat::nameControl(new cvInfo(parent), name, spokenName);
    icon->setGeometry(rect);
    return icon;
}

void setTag(cvInfo *icon, const QString &tag)
{
    // Qt shows no tip for an empty text, so a call while tags are off also clears an earlier tag.
    icon->setToolTip(globalStuff::setTagsOn == 1 ? tag : QString());
}

QImage information()
{
    const std::vector<QImage> &icons = globalStuff::infoicon;
    const size_t state = Reachability::networkUp() ? 0 : 1;
    return state < icons.size() ? icons[state] : QImage();
}

QImage flag(const QString &market)
{
    const int m = plat::ToInt32(plat::Val(market));
    if (m < 2)
        return first(globalStuff::mapleleaf);
    // 2 to 5 is American, 6 Australian, 7 and up British; anything below 2, negatives included,
    // was Canadian.
    if (m < 6)
        return first(globalStuff::starsstripes);
    return first(m == 6 ? globalStuff::ausflag : globalStuff::britflag);
}

} // namespace windowicons
