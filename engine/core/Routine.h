#pragma once
// Resumable routines: C++20 coroutines owned by a component, waiting in game time or for frames.
//
//   Routine soundImage() {
//       co_await WaitForSeconds(1.0f);   // game seconds: slower under a small time scale
//       co_await NextFrame();
//   }
//
// A routine starts running at once when started and runs to its first wait. It is resumed by the
// engine once per frame after the per-frame updates, ends when its object is deactivated or
// destroyed, and can be stopped by the name it was started with.
//
// One rule for writing waits: GCC 12 destroys the temporaries of a co_await expression twice.
// The engine's own wait objects are emptied when awaited, so that is harmless for them, but
// nothing else with a destructor may be a temporary there: a lambda that captures a shared_ptr,
// a std::string or a shared_ptr passed by value. Build such a condition in a function taking
// references (see WaitForDownload) or in a named local:
//
//   WaitUntil ready([d] { return d->done(); });
//   co_await std::move(ready);
#include <coroutine>
#include <functional>
#include <memory>

namespace rr {

/// Wait this many game seconds.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
/// Wait this many unscaled (real) seconds.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
/// Wait for the next frame.
struct NextFrame {};
/// Wait until the condition holds; checked once a frame.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    /// What the routine is waiting for.
    struct Wait {
        enum Kind { None, GameTime, RealTime, Frame, Until, Child } kind = None;
        double until = 0;       ///< game or real time at which it wakes
        long frame = 0;         ///< frame after which it wakes
        std::function<bool()> condition;
    };

    struct promise_type {
        Wait wait;
        std::unique_ptr<Routine> child;  ///< a routine this one awaits

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil&& w);  // empties w (see the rule above)
        std::suspend_always await_transform(Routine&& r);
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    /// Resumes when its wait is over. Returns true when the routine has finished.
    bool Tick();

private:
    bool ready();
    Handle h_{};
};

}  // namespace rr
