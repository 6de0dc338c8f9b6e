/*
 * Runs coroutines step by step: awaiting something stores a Wait in the promise and suspends, and
 * a later Tick resumes the coroutine once ready() finds that wait over. A nested routine hangs off
 * its parent's promise, so ticking the outermost one reaches the innermost through the chain. The
 * Routine object owns the coroutine frame and destroys it.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace rr {

void Routine::promise_type::unhandled_exception() {
    Log::Error("a routine ended with an exception");
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = Wait{Wait::GameTime, Time::Get().time + w.seconds, 0, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = Wait{Wait::RealTime, Time::Get().unscaledTime + w.seconds, 0, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    // Awaited in frame 10, this wakes in frame 11 at the earliest, because ready() needs a larger
    // frame count.
    wait = Wait{Wait::Frame, 0, Time::Get().frameCount, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil&& w) {
    wait = Wait{Wait::Until, 0, 0, std::move(w.condition)};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& r) {
    // A nested routine starts at once, like a direct call, and the parent waits for its end.
    child = std::make_unique<Routine>(std::move(r));
    wait = Wait{Wait::Child, 0, 0, {}};
    child->h_.resume();
    return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

bool Routine::ready() {
    auto& p = h_.promise();
    const Time& t = Time::Get();
    switch (p.wait.kind) {
        case Wait::None: return true;
        case Wait::GameTime: return t.time >= p.wait.until;
        case Wait::RealTime: return t.unscaledTime >= p.wait.until;
        case Wait::Frame: return t.frameCount > p.wait.frame;
        case Wait::Until: return !p.wait.condition || p.wait.condition();
        case Wait::Child:
            // The parent resumes in the same tick in which the child finishes.
            if (p.child && !p.child->Tick()) return false;
            p.child.reset();
            return true;
    }
    return true;
}

bool Routine::Tick() {
    if (done()) return true;
    if (!ready()) return false;
    // Cleared before resuming, since the coroutine may store its next wait during resume().
    h_.promise().wait = Wait{};
    h_.resume();
    return h_.done();
}

}  // namespace rr
