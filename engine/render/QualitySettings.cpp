/*
 * Keeps a fixed table of quality levels and one selected index shared by the whole program.
 * Choosing a different valid level moves the index and raises the version, which tells a reader
 * that it must refresh what it built.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/Log.h"

namespace rr {

namespace {

const QualityLevel kTable[QualitySettings::kLevels] = {
    {"Low", 0.75f, 0, 0, 0, 150},
    {"Medium", 1.0f, 1024, 50, 0, 300},
    {"High", 1.0f, 2048, 80, 4, 600},
};

struct State {
    int level = 1;
    unsigned version = 1;
};
State& S() {
    static State s;
    return s;
}

}  // namespace

void QualitySettings::SetQualityLevel(int level) {
    if (level < 0 || level >= kLevels) {
        Log::Warning("quality level " + std::to_string(level) + " does not exist; staying at " +
                     std::to_string(S().level));
        return;
    }
    // Choosing the current level again leaves the version alone, so nothing is remade for it.
    if (level == S().level) return;
    S().level = level;
    ++S().version;
}

int QualitySettings::GetQualityLevel() { return S().level; }

const QualityLevel& QualitySettings::current() { return kTable[S().level]; }

// Clamps where SetQualityLevel refuses: -1 gives Low, 7 gives High.
const QualityLevel& QualitySettings::level(int i) { return kTable[i < 0 ? 0 : i >= kLevels ? kLevels - 1 : i]; }

unsigned QualitySettings::version() { return S().version; }

}  // namespace rr
