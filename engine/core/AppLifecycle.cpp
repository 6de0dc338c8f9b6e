#include "engine/platform/AppLifecycle.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace rr {

namespace {

struct State {
    unsigned reasons = 0;
    int nextId = 1;
    std::map<int, AppLifecycle::PauseHook> hooks;
};
State& S() {
    static State s;
    return s;
}

}  // namespace

int AppLifecycle::AddPauseHook(PauseHook hook) {
    const int id = S().nextId++;
    S().hooks.emplace(id, std::move(hook));
    return id;
}

void AppLifecycle::RemovePauseHook(int id) { S().hooks.erase(id); }

void AppLifecycle::Set(Reason reason, bool on) {
    const bool was = S().reasons != 0;
    if (on)
        S().reasons |= reason;
    else
        S().reasons &= ~unsigned(reason);
    const bool now = S().reasons != 0;
    if (was == now) return;
    Time::Get().paused = now;
    Log::Info(now ? "app paused" : "app resumed");
    // A copy: a hook may remove itself.
    auto hooks = S().hooks;
    for (auto& [id, hook] : hooks) hook(now);
}

bool AppLifecycle::paused() { return S().reasons != 0; }

void AppLifecycle::Reset() {
    for (Reason r : {Background, Minimized, FocusLost}) Set(r, false);
}

}  // namespace rr
