#pragma once
// A running 64-bit hash (FNV-style) of what the renderer draws, so that a picture or a merged mesh
// is made again when anything in it changes.
#include <cstdint>
#include <cstring>

namespace rr {

/// Where every fingerprint starts.
constexpr uint64_t kFingerprintStart = 0xcbf29ce484222325ull;

inline void Mix(uint64_t& h, uint64_t v) { h = (h ^ v) * 0x100000001b3ull; }

/// Mixes floats by their bits, so that any change at all counts.
inline void MixFloats(uint64_t& h, const float* f, int n) {
    for (int i = 0; i < n; ++i) {
        uint32_t bits;
        std::memcpy(&bits, &f[i], sizeof bits);
        Mix(h, bits);
    }
}

}  // namespace rr
