#pragma once
// Work the start has done ahead, on one thread of its own, while the main
// thread makes the application object, the menus and the first window:
//   - the font configuration: fontconfig reads and parses its files the
//     first time any text is measured or drawn, several milliseconds of
//     work;
//   - Qt plug-ins of the kinds named: Qt loads a kind of plug-in (with the
//     libraries it needs) the first time the program asks for one, and
//     loading a library is mostly the dynamic linker's work. A plug-in
//     loaded ahead is found loaded when Qt asks for it; Qt still chooses
//     which to use and makes it.
// Both libraries are thread-safe for this: a text measured before the font
// configuration is ready only has fontconfig read it twice, and a plug-in
// Qt asks for while its library is still loading waits for that load.

#include <QStringList>

namespace plat {

// Starts the thread: the font configuration first, then the plug-ins in
// the folders `pluginKinds` ("networkinformation") of Qt's plug-in folder.
// Once per process: a second call does nothing. A library that does not
// load is left to Qt, which reports it as it would.
void StartReadAhead(const QStringList &pluginKinds);

// Waits until the font configuration is read; at once when no read-ahead
// was started or it is past that point.
void WaitForFontConfig();

// Waits until the thread has done all its work (tests; the end of the
// program waits for it too).
void WaitForReadAhead();

} // namespace plat
