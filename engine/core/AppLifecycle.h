#pragma once
// The app going to the background and coming back. While paused no game time passes
// (Time::paused) and the pause hooks have been told (sound stops its device there).
#include <functional>

namespace rr {

class AppLifecycle {
public:
    /// Why the app is paused; it stays paused while any reason holds.
    enum Reason : unsigned { Background = 1, Minimized = 2, FocusLost = 4 };
    using PauseHook = std::function<void(bool paused)>;

    /// Called with true on pausing and false on resuming. Returns an id for RemovePauseHook.
    static int AddPauseHook(PauseHook hook);
    static void RemovePauseHook(int id);

    /// Sets or clears one reason; pauses or resumes (and calls the hooks) when that changes.
    static void Set(Reason reason, bool on);
    static bool paused();
    /// Clears every reason (and resumes).
    static void Reset();
};

}  // namespace rr
