#pragma once
// A tiny synthesiser for the game's sounds: mono float buffers at one rate, oscillators built
// from sines (so nothing aliases), noise from a seeded generator (so every run writes the same
// bytes), a few filters, envelopes, and mixing that can wrap around a loop's end.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

inline constexpr int kRate = 22050;
inline constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;
using std::size_t;

/// Frames in `seconds`.
size_t Frames(double seconds);
/// Frequency of a MIDI note number (69 = A 440 Hz).
double Midi(double note);

/// xorshift32: the same numbers on every machine.
struct Noise {
    uint32_t state;  ///< never 0
    /// A generator that always gives the same numbers for the same seed.
    explicit Noise(uint32_t seed) : state(seed ? seed : 1) {}
    /// Uniform in -1..1.
    float Next();
};

/// One-pole low-pass (cutoff in Hz).
struct LowPass {
    float a = 0, z = 0;  ///< coefficient and state
    /// A filter passing what lies below `hz`.
    explicit LowPass(double hz);
    /// Filters one sample.
    float operator()(float x) { return z += a * (x - z); }
};

/// One-pole high-pass (cutoff in Hz).
struct HighPass {
    LowPass lp;  ///< what is taken away
    /// A filter passing what lies above `hz`.
    explicit HighPass(double hz) : lp(hz) {}
    /// Filters one sample.
    float operator()(float x) { return x - lp(x); }
};

/// State-variable filter whose centre may move every sample; band-pass output.
struct BandPass {
    float low = 0, band = 0;  ///< integrator states
    /// Filters one sample around `hz` with quality `q` (higher is narrower).
    float operator()(float x, double hz, double q);
};

/// Sum of harmonics 1..n of `hz` with amplitude 1/k^tilt, stopping below the Nyquist frequency.
/// `odd`: odd harmonics only (a square-ish tone). `phase` is in cycles.
float Harmonics(double phase, double hz, int n, double tilt, bool odd = false);

/// Exponential decay from 1 with the given time constant, after a linear attack.
float Hit(double t, double attack, double decay);
/// 0 -> 1 -> 0 over `length`: attack, hold, release, all in seconds.
float Gate(double t, double length, double attack, double release);

/// Adds `src` times `gain` into `dst` from frame `at`; with `wrap`, what passes the end comes in
/// again at the start (a loop's tail rings into its head), else it is cut off.
void Add(Buffer& dst, const Buffer& src, size_t at, float gain = 1, bool wrap = false);
/// Scales so the loudest sample is `peak`.
void Normalize(Buffer& b, float peak);
/// Short fades at both ends so a one-shot never starts or ends with a click.
void Edges(Buffer& b, double fadeIn = 0.002, double fadeOut = 0.01);
/// Makes the first `loop` frames of `b` (which holds `loop + fade` frames) a seamless loop: the
/// extra tail is cross-faded into the head, so the sample after the last is the one that
/// followed it in the original.
void CloseLoop(Buffer& b, size_t loop, size_t fade);
/// Takes out any constant offset (saturation leaves one); a loop stays a loop.
void RemoveDc(Buffer& b);
/// Soft saturation that keeps quiet parts linear.
void Saturate(Buffer& b, float drive);

// ---- instruments (each returns a fresh buffer starting at time 0) ----------------------------

/// A plucked string (Karplus-Strong) at `hz`, ringing about `seconds`.
Buffer Pluck(double hz, double seconds, float brightness, uint32_t seed);
/// A round bass note: a few harmonics, quick attack, gentle decay.
Buffer Bass(double hz, double seconds);
/// A soft sustained chord tone with slow attack and release.
Buffer Pad(double hz, double seconds);
/// A reedy lead with vibrato.
Buffer Lead(double hz, double seconds);
/// A bell with inharmonic partials.
Buffer Bell(double hz, double seconds, float brightness = 1);
/// A bass drum with a falling pitch.
Buffer Kick(float punch = 1);
/// A snare: bright noise over a short tone.
Buffer Snare(uint32_t seed);
/// A closed hi-hat tick; `decay` in seconds.
Buffer HiHat(uint32_t seed, double decay = 0.035);
/// A hand drum with a falling pitch (low "dum" or high "tak").
Buffer HandDrum(double hz, double decay, uint32_t seed);

}  // namespace synth
