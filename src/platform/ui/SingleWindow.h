#pragma once
// A window that exists at most once: made on first use by instance(), and
// found again through it until it is destroyed. A window class derives from
// SingleWindow<itself> (and befriends it, as its constructor is private).

#include <QPointer>

namespace plat {

// Whether instance() shows a window it has just made.
enum class WhenMade { Hidden, Shown };

template <class W, WhenMade made = WhenMade::Hidden>
class SingleWindow {
public:
    // The one window, made when none exists.
    static W *instance()
    {
        if (!s_window) {
            s_window = new W();
            if constexpr (made == WhenMade::Shown)
                s_window->show();
        }
        return s_window.data();
    }

    // True while the window exists (instance() would not make one).
    static bool exists() { return !s_window.isNull(); }

    // Destroys the window, so the next instance() starts afresh (tests, and
    // the ends of the program).
    static void destroyInstance()
    {
        delete s_window.data();
        s_window = nullptr;
    }

protected:
    // A window destroyed when it closes forgets itself as it closes, so a use
    // before the deferred delete makes a new window rather than reusing the
    // closing one.
    void forgetInstance()
    {
        if (s_window.data() == static_cast<W *>(this))
            s_window = nullptr;
    }

private:
    static inline QPointer<W> s_window;
};

} // namespace plat
