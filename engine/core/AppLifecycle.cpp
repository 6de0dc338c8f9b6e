/*
 * Keeps the pause reasons, the pause hooks and the droppable caches in one static State. Set turns
 * reason bits on and off and tells the hooks only when the total goes between none and some;
 * LowMemory walks the caches, measures each before and after its drop and logs the difference.
 */
#include "engine/core/AppLifecycle.h"

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace rr {

namespace {

struct State {
    unsigned reasons = 0;
    // One counter serves both maps, so a hook and a cache do not get the same id, and both maps
    // are walked in order of registration.
    int nextId = 1;
    std::map<int, AppLifecycle::PauseHook> hooks;
    std::map<int, AppLifecycle::Cache> caches;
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

// Background then FocusLost makes 1, then 5; clearing Background leaves 4, so the app stays paused
// until FocusLost goes too. The hooks run twice in all: at 1 and back at 0.
void AppLifecycle::Set(Reason reason, bool on) {
    const bool was = S().reasons != 0;
    if (on)
        S().reasons |= reason;
    else
        S().reasons &= ~unsigned(reason);
    const bool now = S().reasons != 0;
    if (was == now) return;
    Time::Get().paused = now;
    // A copy: a hook may remove itself.
    auto hooks = S().hooks;
    for (auto& [id, hook] : hooks) hook(now);
    // Said once the hooks are done: "paused" means silent and every saved key in the file.
    Log::Info(now ? "app paused" : "app resumed");
}

bool AppLifecycle::paused() { return S().reasons != 0; }

void AppLifecycle::Reset() {
    for (Reason r : {Background, Minimized, FocusLost}) Set(r, false);
}

int AppLifecycle::AddCache(Cache cache) {
    const int id = S().nextId++;
    S().caches.emplace(id, std::move(cache));
    return id;
}

void AppLifecycle::RemoveCache(int id) { S().caches.erase(id); }

size_t AppLifecycle::CacheBytes() {
    size_t sum = 0;
    for (auto& [id, c] : S().caches) sum += c.bytesHeld();
    return sum;
}

size_t AppLifecycle::LowMemory() {
    size_t freed = 0;
    std::string each;
    // By id, each looked up afresh: dropping one may end an object that removes its cache.
    std::vector<int> ids;
    for (auto& [id, c] : S().caches) ids.push_back(id);
    for (int id : ids) {
        auto it = S().caches.find(id);
        if (it == S().caches.end()) continue;
        // Copied because drop may lead to RemoveCache, which would destroy the function while it
        // runs.
        const Cache c = it->second;
        const size_t before = c.bytesHeld();
        c.drop();
        const size_t after = c.bytesHeld();
        // Sizes are unsigned: for a cache that grew, the difference would wrap to a huge number,
        // so it counts as 0.
        const size_t gone = before > after ? before - after : 0;
        freed += gone;
        each += (each.empty() ? "" : ", ") + c.name + " " + std::to_string(gone);
    }
    Log::Info("low memory: let go of " + std::to_string(freed) + " bytes" + (each.empty() ? "" : " (" + each + ")"));
    return freed;
}

}  // namespace rr
