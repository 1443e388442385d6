/*
 * Answers from the list a test has set while there is one, and from Qt's live screens otherwise.
 * Both rectangle functions check their index first. The check counts through ScreenCount, so its
 * bounds follow whichever source is in use.
 */
#include "platform/ui/Screens.h"

#include "platform/system/Exceptions.h"

#include <QGuiApplication>
#include <QScreen>
#include <optional>

namespace plat {

namespace {
struct TestScreens {
    QList<QRect> full, available;
};
std::optional<TestScreens> &testScreens()
{
    static std::optional<TestScreens> screens;
    return screens;
}

void checkIndex(int index)
{
    if (index < 0 || index >= ScreenCount())
        throw OutOfBoundsException(QStringLiteral("Screen %1 out of range").arg(index));
}
} // namespace

int ScreenCount()
{
    if (testScreens())
        return int(testScreens()->full.size());
    return int(QGuiApplication::screens().size());
}

QRect ScreenRect(int index)
{
    checkIndex(index);
    if (testScreens())
        return testScreens()->full.at(index);
    return QGuiApplication::screens().at(index)->geometry();
}

QRect ScreenAvailableRect(int index)
{
    checkIndex(index);
    if (testScreens()) {
        const TestScreens &t = *testScreens();
        // The index is checked against the full list alone: with two full rectangles and one
        // available, index 1 passes and gets full.at(1).
        return index < t.available.size() ? t.available.at(index) : t.full.at(index);
    }
    return QGuiApplication::screens().at(index)->availableGeometry();
}

void SetTestScreens(const QList<QRect> &full, const QList<QRect> &available)
{
    testScreens() = TestScreens{full, available};
}

void ClearTestScreens() { testScreens().reset(); }

} // namespace plat
