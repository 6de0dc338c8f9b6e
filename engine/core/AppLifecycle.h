#pragma once
// The app going to the background and coming back, and the system running short of memory.
// While paused no game time passes (Time::paused) and the pause hooks have been told (sound stops
// its device there, the saved-state store makes its keys durable). When memory runs short every
// registered cache lets go of what it can make again from content files or the network.
//
// The window turns SDL's events into these calls; the scenario verbs "background",
// "foreground" and "low-memory" make the same calls without a window.
#include <cstddef>
#include <functional>
#include <string>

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

    /// Memory something keeps only to be quicker next time: what it holds and how to let go.
    struct Cache {
        std::string name;                   ///< for the log ("sounds", "promo popup picture")
        std::function<size_t()> bytesHeld;  ///< bytes it holds right now
        std::function<void()> drop;         ///< lets go of what can be rebuilt; the rest stays
    };
    /// Registers a cache. Returns an id for RemoveCache.
    static int AddCache(Cache cache);
    static void RemoveCache(int id);
    /// Bytes every registered cache holds right now.
    static size_t CacheBytes();
    /// The system asks for memory back: every cache drops what it can, and one log line says how
    /// much each let go. Returns the bytes freed in all.
    static size_t LowMemory();
};

}  // namespace rr
