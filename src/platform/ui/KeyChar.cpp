/*
 * Turns a key code into one character: fixed codes for the navigation and editing keys first, then
 * the text the key typed, then the key code itself.
 */
#include "platform/ui/KeyChar.h"

#include <Qt>

namespace plat {

QChar KeyChar(int qtKey, const QString &text)
{
    switch (qtKey) {
    case Qt::Key_Home: return QChar(1);
    case Qt::Key_Enter: return QChar(3);
    case Qt::Key_End: return QChar(4);
    case Qt::Key_Backspace: return QChar(8);
    case Qt::Key_Tab: return QChar(9);
    case Qt::Key_PageUp: return QChar(11);
    case Qt::Key_PageDown: return QChar(12);
    case Qt::Key_Return: return QChar(13);
    case Qt::Key_Escape: return QChar(27);
    case Qt::Key_Left: return QChar(28);
    case Qt::Key_Right: return QChar(29);
    case Qt::Key_Up: return QChar(30);
    case Qt::Key_Down: return QChar(31);
    case Qt::Key_Space: return QChar(32);
    case Qt::Key_Delete: return QChar(127);
    default: break;
    }
    if (!text.isEmpty())
        return text.at(0);
    // Qt's codes here equal ASCII, with letters as capitals: Key_A without text gives "A", with
    // text "a" it gives "a".
    if (qtKey >= 0x20 && qtKey < 0x7f)
        return QChar(qtKey);
    return QChar();
}

} // namespace plat
