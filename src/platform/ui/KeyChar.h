#pragma once
// Key codes as the program's key handlers read them: every window's key-down
// handler takes the character code this gives.

#include <QChar>
#include <QString>

namespace plat {

// The character code a handler compares a navigation key with (Home 1, End
// 4, Page Up 11, Page Down 12, arrows 28 to 31, Return 13, Enter 3, Escape 27,
// Tab 9, Backspace 8, Delete 127, Space 32); other keys give their character,
// or a null character when they have none.
QChar KeyChar(int qtKey, const QString &text = {});

} // namespace plat
