/*
 * Plays scenes with random input drawn from one seed and stops at the first broken promise. For
 * each frame RunSoak has InputStream inject its events, runs the world one fixed step, and then
 * asks Checks about saved values, left-over objects and time spent. SceneWatch sits in the world
 * as a system and tells Checks when a scene was left during that step. The saved-state store must
 * be open and the engine's services started first. A replay needs the same random draws in the
 * same order, so adding or moving a draw changes what an old seed does.
 */
#include "app/Soak.h"

#include <algorithm>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/AppLifecycle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/state/GameKeys.h"

namespace rr::app {

namespace {

namespace keys = game::keys;

// The step is fixed whatever the real speed, so lengths counted in frames mean the same on a slow
// machine: 60 frames are one second of play.
constexpr float kFrameSeconds = 1.0f / 60.0f;
// The inputs a failure report lists, last first.
constexpr size_t kRemembered = 50;
// A headless frame takes no longer than this on the main thread's clock (its own CPU time, so
// that other work on a shared machine does not count; the build with the sanitizers runs
// several times slower, so there the limit is that many times longer).
#if defined(__SANITIZE_ADDRESS__)
constexpr double kSlowestFrameMs = 50 * 8;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang tells of the sanitizer through __has_feature, GCC through the macro tested above. The test
// is nested because a preprocessor without __has_feature could not read a call to it on the same
// line as defined().
constexpr double kSlowestFrameMs = 50 * 8;
#else
constexpr double kSlowestFrameMs = 50;
#endif
#else
constexpr double kSlowestFrameMs = 50;
#endif

// Saved values and the range each must stay in, whatever is tapped.
struct Range {
    std::string key;
    int lo, hi;
};
// Both ends of a range are allowed values. The coins go up to the largest int, so only a negative
// total can fail there. SelectedTask is an index and stops at kTaskCount - 1, while lockFrom may
// reach kTaskCount itself.
std::vector<Range> SavedRanges() {
    std::vector<Range> r = {
        {std::string(keys::BusTotalCoins), 0, 2147483647},
        {std::string(keys::lockFrom), 0, game::kTaskCount},
        {std::string(keys::SelectedTask), 0, game::kTaskCount - 1},
        {std::string(keys::SelectedBus), 0, game::kVehicleCount - 1},
        {std::string(keys::Jungle), 0, 2},
        {std::string(keys::graphics), 0, 2},
        {std::string(keys::SoundOff), 0, 1},
        {std::string(keys::RateUs), 0, 1},
        {std::string(keys::FreeMode), 0, 1},
        {std::string(keys::RainSet), 0, 1},
        {std::string(keys::lifeSave), 0, 1},
        {std::string(keys::firsttimeHelp), 0, 11},
        {std::string(keys::guideanimvalue), 0, 4},
        {std::string(keys::guideanimvalue1), 0, 3},
    };
    for (int t = 0; t < game::kTaskCount; ++t) r.push_back({keys::Star(t), 0, 3});
    for (int v = 0; v < game::kVehicleCount; ++v) r.push_back({keys::UnlockCarIndex(v), 0, 1});
    return r;
}

// Keys a player has on a keyboard or a phone's back button: driving, nitro, pause and back.
constexpr SDL_Scancode kKeys[] = {SDL_SCANCODE_UP,    SDL_SCANCODE_DOWN,   SDL_SCANCODE_LEFT,  SDL_SCANCODE_RIGHT,
                                  SDL_SCANCODE_W,     SDL_SCANCODE_A,      SDL_SCANCODE_S,     SDL_SCANCODE_D,
                                  SDL_SCANCODE_SPACE, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RETURN, SDL_SCANCODE_N,
                                  SDL_SCANCODE_P,     SDL_SCANCODE_C,      SDL_SCANCODE_AC_BACK, SDL_SCANCODE_LSHIFT};

// What a restless player does, drawn from one seed; it also remembers what it sent last.
class InputStream {
public:
    // The same seed repeats a run only while the game answers alike, because half the touches aim
    // at whatever controls are live at that moment.
    explicit InputStream(uint32_t seed) : rng_(seed) {}

    // This frame's events: fingers moving and lifting, keys released, the app coming back, and
    // now and then something new.
    void Step(long frame) {
        // Set before anything else, since Touch, Start and Note all stamp their work with frame_.
        frame_ = frame;
        for (auto it = fingers_.begin(); it != fingers_.end();) {
            Finger& f = *it;
            // Runs from 0 to 1 over the touch: a drag begun at frame 100 for 20 frames is halfway,
            // at 0.5, on frame 110. The test on the ends keeps the division away from zero.
            const float t = f.end > f.start ? float(frame - f.start) / float(f.end - f.start) : 1.0f;
            const glm::vec2 at = f.from + (f.to - f.from) * std::min(t, 1.0f);
            // A one-frame tap begun in Step(100) is lifted in Step(101), so the world runs a frame
            // between the press and the lift. The lift replaces that frame's move, and erase()
            // hands back the next finger, so the iterator is not advanced here.
            if (frame >= f.end) {
                Input::InjectTouchUp(f.id, at);
                it = fingers_.erase(it);
                continue;
            }
            if (f.to != f.from) Input::InjectTouchMove(f.id, at);
            ++it;
        }
        for (auto it = keysDown_.begin(); it != keysDown_.end();) {
            if (frame >= it->second) {
                Input::InjectKey(it->first, false);
                it = keysDown_.erase(it);
            } else {
                ++it;
            }
        }
        // -1 stands for "not in the background"; the same goes for tiltUntil_ below.
        if (backUntil_ >= 0 && frame >= backUntil_) {
            AppLifecycle::Set(AppLifecycle::Background, false);
            backUntil_ = -1;
            Note("app back in front");
        }
        if (tiltUntil_ >= 0 && frame >= tiltUntil_) {
            Input::InjectAcceleration({0, -1, 0});  // held upright in landscape again
            tiltUntil_ = -1;
        }
        // Comes last so that an input begun now is not aged in the same step. One frame in six
        // tries on average, about ten tries per second of play, though Start may turn a try down.
        if (Chance(1.0f / 6)) Start();
    }

    // Lets go of everything: fingers up, keys up, the app in front, the phone held level.
    void LetGo() {
        // Lifts each finger at the end point of its path, not where it had got to. Nothing here
        // draws a random number or goes into the report's list, so a call does not shift the rest
        // of the stream.
        for (const Finger& f : fingers_) Input::InjectTouchUp(f.id, f.to);
        fingers_.clear();
        for (const auto& [key, up] : keysDown_) Input::InjectKey(key, false);
        keysDown_.clear();
        if (backUntil_ >= 0) AppLifecycle::Set(AppLifecycle::Background, false);
        backUntil_ = -1;
        Input::InjectAcceleration({0, -1, 0});
        tiltUntil_ = -1;
    }

    // Counts lines noted, not actions: a two-finger touch adds two here and one in kinds(), and
    // the app's return to the front adds one here and none there.
    long sent() const { return sent_; }
    const std::map<std::string, long>& kinds() const { return kinds_; }
    const std::deque<std::string>& last() const { return last_; }

private:
    // Positions are screen pixels; start and end are frame numbers of the soak, and the finger
    // lifts at the first step that reaches `end`.
    struct Finger {
        int64_t id;
        glm::vec2 from, to;
        long start, end;
    };

    bool Chance(float p) { return std::uniform_real_distribution<float>(0, 1)(rng_) < p; }
    // Gives 0 to n - 1, so n must be at least 1. Frames below includes both of its ends.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    long Frames(long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(rng_); }

    // Half the time on something that takes taps (a button, a toggle, a slider), the rest anywhere.
    glm::vec2 Point(std::string* what) {
        // `what` receives the control's path when one is chosen and is left as it was otherwise.
        // If the coin falls for a control but none is live, the point is drawn from the whole
        // screen instead.
        const Screen& s = Screen::Get();
        if (Chance(0.5f)) {
            // Gathered afresh for each point and dropped on return, because the objects may be
            // gone after the next frame.
            std::vector<GameObject*> live;
            for (GameObject* root : World::Get().roots()) Collect(root, live);
            if (!live.empty()) {
                GameObject* o = live[static_cast<size_t>(Pick(static_cast<int>(live.size())))];
                if (what) *what = o->path();
                return o->GetComponent<RectTransform>()->screenRect().center();
            }
        }
        std::uniform_real_distribution<float> x(0, float(s.width)), y(0, float(s.height));
        return {x(rng_), y(rng_)};
    }
    // An inactive object ends its whole branch, while a control that is merely not interactable
    // still has its children visited. The RectTransform is required because Point uses it without
    // a test.
    static void Collect(GameObject* o, std::vector<GameObject*>& out) {
        if (!o->activeInHierarchy()) return;
        const auto* sel = o->GetComponent<Selectable>();
        if (sel && sel->IsInteractable() && o->GetComponent<RectTransform>()) out.push_back(o);
        for (GameObject* c : o->children()) Collect(c, out);
    }

    // Presses at once and leaves the moves and the lift to later steps. `frames` counts from the
    // current frame.
    void Touch(const char* kind, glm::vec2 from, glm::vec2 to, long frames, const std::string& what) {
        Finger f{nextFinger_++, from, to, frame_, frame_ + frames};
        Input::InjectTouchDown(f.id, from);
        fingers_.push_back(f);
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s %.0f,%.0f -> %.0f,%.0f for %ld frames", kind, from.x, from.y, to.x, to.y, frames);
        // The path is joined on outside the fixed buffer, so a deep object's long path is not cut
        // short.
        Note(buf + (what.empty() ? "" : " (" + what + ")"));
    }

    void Start() {
        std::string what;
        // The roll, 0 to 99, shares out the kinds: 35 taps, 15 drags, 12 holds, 8 two-finger
        // touches, 20 keys, 6 tilts, 3 app switches and 1 low-memory warning in a hundred. A
        // branch that returns early sends nothing and counts nothing.
        const int roll = Pick(100);
        if (roll < 35) {
            if (fingers_.size() >= 4) return;
            const glm::vec2 p = Point(&what);
            Touch("tap", p, p, Frames(1, 3), what);
            ++kinds_["taps"];
        } else if (roll < 50) {
            if (fingers_.size() >= 4) return;
            Touch("drag", Point(&what), Point(nullptr), Frames(4, 40), what);
            ++kinds_["drags"];
        } else if (roll < 62) {
            if (fingers_.size() >= 4) return;
            const glm::vec2 p = Point(&what);
            Touch("hold", p, p, Frames(30, 240), what);
            ++kinds_["holds"];
        } else if (roll < 70) {
            // Two fingers are added below, so starting from at most two keeps to the same ceiling
            // of four as the other touches.
            if (fingers_.size() >= 3) return;
            // two fingers at once: a thumb on the pedals and one on the wheel, or a pinch
            const long n = Frames(10, 120);
            std::string other;
            Touch("finger 1 of 2", Point(&what), Point(nullptr), n, what);
            // The second finger lifts up to five frames before or after the first. As n is at
            // least 10, it stays down for at least five.
            Touch("finger 2 of 2", Point(&other), Point(nullptr), n + Frames(-5, 5), other);
            ++kinds_["two-finger touches"];
        } else if (roll < 90) {
            const SDL_Scancode key = kKeys[Pick(static_cast<int>(std::size(kKeys)))];
            // A key already held is left alone; pressing it again would overwrite its release
            // frame and send a second press with no release between.
            if (keysDown_.count(key)) return;
            const long n = Frames(1, 90);
            Input::InjectKey(key, true);
            keysDown_[key] = frame_ + n;
            Note(std::string("key ") + SDL_GetScancodeName(key) + " for " + std::to_string(n) + " frames");
            ++kinds_["key presses"];
        } else if (roll < 96) {
            std::normal_distribution<float> g(0, 0.5f);
            const glm::vec3 a{g(rng_), -1 + g(rng_) * 0.5f, g(rng_)};  // about a phone held upright
            Input::InjectAcceleration(a);
            // A new tilt may arrive during an old one: it replaces the reading and the time at
            // which the phone is held level again.
            tiltUntil_ = frame_ + Frames(20, 300);
            char buf[96];
            std::snprintf(buf, sizeof buf, "tilt %.2f,%.2f,%.2f g", a.x, a.y, a.z);
            Note(buf);
            ++kinds_["tilts"];
        } else if (roll < 99) {
            // One spell in the background at a time, so that each switch away is matched by one
            // return.
            if (backUntil_ >= 0) return;
            AppLifecycle::Set(AppLifecycle::Background, true);
            backUntil_ = frame_ + Frames(1, 120);
            Note("app to the background for " + std::to_string(backUntil_ - frame_) + " frames");
            ++kinds_["app switches"];
        } else {
            AppLifecycle::LowMemory();  // the phone asking for memory back
            Note("low memory");
            ++kinds_["low-memory warnings"];
        }
    }

    void Note(const std::string& text) {
        ++sent_;
        // The newest line goes to the back and the oldest leaves the front, which is why the
        // report can print the queue as it stands, oldest first.
        last_.push_back("frame " + std::to_string(frame_) + ": " + text);
        if (last_.size() > kRemembered) last_.pop_front();
    }

    std::mt19937 rng_;
    long frame_ = 0;
    long sent_ = 0;
    int64_t nextFinger_ = 100;
    std::vector<Finger> fingers_;
    std::map<SDL_Scancode, long> keysDown_;
    long backUntil_ = -1;
    long tiltUntil_ = -1;
    std::map<std::string, long> kinds_;
    std::deque<std::string> last_;
};

// Hears of every scene being left, and keeps what it held until the checks have looked.
class SceneWatch : public System {
public:
    // The world is handed a pointer to this object, so the destructor must take it out again
    // before the object goes.
    SceneWatch() { World::Get().AddSystem(this); }
    ~SceneWatch() override { World::Get().RemoveSystem(this); }
    void SceneUnloading() override {
        ++left_;
        // Holds the root objects only, not their children. Several scenes left before the next
        // check add up in the same list.
        for (GameObject* root : World::Get().roots())
            if (!root->persistent()) held_.emplace_back(root);
    }
    // The left scene's objects still alive (its music, kept on purpose, does not count).
    std::vector<std::string> Survivors() {
        std::vector<std::string> alive;
        // Persistence is asked again here, since an object may have been made persistent after it
        // was noted. The list is emptied afterwards, so the next call speaks only of scenes left
        // since.
        for (const Ref<GameObject>& r : held_)
            if (r && !r->persistent()) alive.push_back(r->path());
        held_.clear();
        return alive;
    }
    // A running total that is never reset; callers compare it with an earlier reading to learn
    // whether a scene was left.
    long left() const { return left_; }

private:
    std::vector<Ref<GameObject>> held_;
    long left_ = 0;
};

// The game's promises, checked after each frame.
class Checks {
public:
    Checks() : ranges_(SavedRanges()) {
        // The zeros only create the keys; the loop below puts in what the store holds now. A soak
        // on a store with progress in it is therefore measured from that progress.
        for (int t = 0; t < game::kTaskCount; ++t) best_[keys::Star(t)] = 0;
        best_[std::string(keys::lockFrom)] = 0;
        for (auto& [key, best] : best_) best = Prefs::Get().GetInt(key);
    }

    // The first broken promise, or empty.
    std::string After(SceneWatch& watch, double frameMs, bool loaded) {
        // Stops at the first failure, so the later checks of that frame are not made. `loaded`
        // excuses the frame from the time limit but from nothing else.
        Prefs& p = Prefs::Get();
        for (const Range& r : ranges_) {
            ++checked_;
            // A value never saved has no range to break, though it still adds to the count of
            // checks.
            if (!p.HasKey(r.key)) continue;
            const int v = p.GetInt(r.key);
            if (v < r.lo || v > r.hi)
                return "saved \"" + r.key + "\" is " + std::to_string(v) + ", outside " + std::to_string(r.lo) + ".." +
                       std::to_string(r.hi);
        }
        for (auto& [key, best] : best_) {
            ++checked_;
            const int v = p.GetInt(key);
            // Stars and lockFrom may only rise. A star count going from 2 to 3 makes 3 the new
            // floor, and a later 2 is a failure.
            if (v < best) return "saved \"" + key + "\" went down from " + std::to_string(best) + " to " + std::to_string(v);
            best = v;
        }
        // Runs once after a scene has been left, not on each frame. A time scale other than 1 at
        // that point would carry a pause or slow motion into the next scene.
        if (watch.left() != seenLeft_) {
            seenLeft_ = watch.left();
            checked_ += 2;
            if (Time::Get().timeScale != 1.0f)
                return "the time scale is " + std::to_string(Time::Get().timeScale) + " after a scene was left";
            if (const auto alive = watch.Survivors(); !alive.empty())
                return std::to_string(alive.size()) + " objects of the left scene are alive, first \"" + alive.front() + "\"";
        }
        ++checked_;
        // Takes in frames with a load too, so this figure can lie above the limit in a run that
        // passed. The name is that of the scene active after the frame.
        if (frameMs > slowest_) {
            slowest_ = frameMs;
            slowestIn_ = SceneManager::Get().activeScene();
        }
        if (loaded)
            slowestLoad_ = std::max(slowestLoad_, frameMs);
        else if (frameMs > kSlowestFrameMs)
            return "a frame took " + std::to_string(frameMs) + " ms";
        return {};
    }

    long checked() const { return checked_; }
    double slowest() const { return slowest_; }
    const std::string& slowestIn() const { return slowestIn_; }
    double slowestLoad() const { return slowestLoad_; }

private:
    std::vector<Range> ranges_;
    std::map<std::string, int> best_;
    long checked_ = 0;
    long seenLeft_ = 0;
    double slowest_ = 0, slowestLoad_ = 0;
    std::string slowestIn_;
};

// Processor time of the calling thread, so waiting and sleeping do not count. Use only the
// difference of two readings from the same thread.
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void Report(const SoakPlan& plan, const std::string& where, long frame, const std::string& what, const InputStream& in) {
    std::fprintf(stderr, "soak: FAILED at frame %ld in \"%s\" (seed %u): %s\n", frame, where.c_str(), plan.seed, what.c_str());
    std::fprintf(stderr, "soak: the last %zu inputs, oldest first:\n", in.last().size());
    for (const std::string& line : in.last()) std::fprintf(stderr, "  %s\n", line.c_str());
    const std::string scene = plan.scene.empty() ? "" : " --scene \"" + plan.scene + "\"";
    // The frame count belongs in the command as much as the seed: each scene's share is worked out
    // from it, so another count would change scenes at other frames.
    std::fprintf(stderr, "soak: again with: rickshaw --soak %u --frames %ld%s\n", plan.seed, plan.frames, scene.c_str());
}

}  // namespace

// Returns 0 when all frames passed, and 1 for a broken promise, a scene that would not load or an
// empty list.
int RunSoak(const SoakPlan& plan) {
    std::vector<std::string> scenes = plan.scene.empty() ? SceneManager::Get().buildList() : std::vector{plan.scene};
    if (scenes.empty()) {
        Log::Error("soak: the build list has no scenes");
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();
    // Checks reads its starting values from the store as it is built, so it has to exist before
    // the first scene can change them.
    InputStream in(plan.seed);
    SceneWatch watch;
    Checks checks;
    std::map<std::string, long> visited;
    long frame = 0;
    // Shares are cut from the running total, so rounding does not pile up: 36000 frames over 7
    // scenes end the first at 5142 and the second at 10285. With fewer frames than scenes some are
    // loaded and checked but run no frame.
    for (size_t k = 0; k < scenes.size(); ++k) {
        // Each scene gets its share of the frames, the last what is left over.
        const long until = k + 1 == scenes.size() ? plan.frames : plan.frames * long(k + 1) / long(scenes.size());
        // The soak's own move to the next scene is no player's doing (a player leaves a paused
        // drive by its buttons, which the taps cover): it starts the scene as a fresh run would.
        in.LetGo();
        // Set before the load, because leaving a paused scene would otherwise be reported as a
        // time scale that was not put back.
        Time::Get().timeScale = 1;
        if (!SceneManager::Get().LoadNow(scenes[k])) return 1;
        if (std::string why = checks.After(watch, 0, true); !why.empty()) {
            Report(plan, scenes[k], frame, why, in);
            return 1;
        }
        // The scene's first frame runs every Start, so it counts with the load.
        for (const long first = frame; frame < until; ++frame) {
            // The events go in before the frame that is to see them, and before the clock is read,
            // so injecting them is not charged to the frame.
            in.Step(frame);
            const long leftBefore = watch.left();
            const double t0 = ThreadMs();
            World::Get().Frame(kFrameSeconds);
            const double ms = ThreadMs() - t0;
            // Counted under the scene active after the frame, which need not be scenes[k]: a tap
            // may have led elsewhere.
            ++visited[SceneManager::Get().activeScene()];
            // A frame in which a scene was left counts as a load. `frame` has not moved on yet, so
            // a report names the very frame that failed.
            if (std::string why = checks.After(watch, ms, frame == first || watch.left() != leftBefore); !why.empty()) {
                Report(plan, SceneManager::Get().activeScene(), frame, why, in);
                return 1;
            }
        }
    }
    in.LetGo();
    const double wall = std::chrono::duration<double>(Clock::now() - began).count();
    // Reached only when no check failed, which is why the text can say 0 faults outright.
    std::printf("soak seed %u: %ld frames, %ld inputs, %ld checks, %ld scene changes, 0 faults, %.1f s\n", plan.seed,
                frame, in.sent(), checks.checked(), watch.left(), wall);
    std::printf("  inputs:");
    for (const auto& [kind, n] : in.kinds()) std::printf(" %ld %s;", n, kind.c_str());
    std::printf("\n  slowest frame %.1f ms of the main thread in \"%s\" (limit %.0f ms), slowest with a scene load %.1f ms\n",
                checks.slowest(), checks.slowestIn().c_str(), kSlowestFrameMs, checks.slowestLoad());
    std::printf("  frames by scene:");
    for (const auto& [scene, n] : visited) std::printf(" \"%s\" %ld;", scene.c_str(), n);
    std::printf("\n");
    return 0;
}

}  // namespace rr::app
