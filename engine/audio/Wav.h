#pragma once
// RIFF WAVE reading and writing. Pure code with no engine dependencies, so the sound generator
// tool compiles it too. Reading treats the bytes as untrusted: every size is checked against the
// bytes actually there before anything is read or allocated.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rr {

/// Decoded PCM: interleaved float samples in -1..1.
struct PcmData {
    int channels = 0;            ///< 1 or 2
    int sampleRate = 0;          ///< frames per second
    std::vector<float> samples;  ///< frames x channels, interleaved
    /// Sample frames held.
    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

/// Largest WAV file the game reads; sounds are short clips and loops, never whole albums.
inline constexpr size_t kMaxWavBytes = 32u << 20;

/// Decodes 8/16/24/32-bit integer or 32-bit float PCM, mono or stereo, 4 kHz to 192 kHz.
/// False with the reason in `why` for anything else or for a damaged file.
bool DecodeWav(const uint8_t* bytes, size_t size, PcmData& out, std::string* why);

/// Encodes interleaved float samples as 16-bit PCM (clamped to -1..1, rounded to nearest).
std::vector<uint8_t> EncodeWav16(const float* samples, size_t frames, int channels, int sampleRate);

}  // namespace rr
