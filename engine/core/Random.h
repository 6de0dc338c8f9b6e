#pragma once
// The game's one random source, seeded so headless runs repeat exactly.
#include <cstdint>
#include <random>

namespace rr {

class Random {
public:
    static void Seed(uint32_t seed) { engine() = std::mt19937(seed); }
    /// A float in [min, max].
    static float Range(float min, float max) {
        return std::uniform_real_distribution<float>(min, max)(engine());
    }
    /// An int in [min, max) (max excluded, as the game's ranges are written).
    static int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(engine());
    }
    /// A float in [0, 1].
    static float value() { return Range(0.0f, 1.0f); }

private:
    static std::mt19937& engine() {
        static std::mt19937 e(12345);
        return e;
    }
};

}  // namespace rr
