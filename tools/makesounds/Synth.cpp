/*
 * Builds mono sounds sample by sample: noise and sums of sines pass through filters that keep
 * state between calls, are multiplied by envelopes of time, and land in a Buffer. The buffer
 * helpers then mix, fade, loop and level finished samples in place. Instruments combine these
 * parts but leave the final level to the caller, who mixes them by gain and normalises at the end.
 * Filters, phases and generators are locals of each instrument call, so equal arguments give equal
 * samples.
 */
#include "tools/makesounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

// Rounds to the nearest frame: 0.0005 s is 11.025 frames and gives 11. Negative times must not
// come in, as the result is unsigned.
size_t Frames(double seconds) { return static_cast<size_t>(std::llround(seconds * kRate)); }

double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// The shifts turn 0 into 0 for ever, hence the rule that the state is never 0. Dividing by 2^31
// maps the 32-bit range to 0..2, and the subtraction centres it.
float Noise::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

// The coefficient is the share of the gap to the input closed per sample: 700 Hz gives about 0.18.
// It stays between 0 and 1 for any positive cutoff, so the filter cannot run away.
LowPass::LowPass(double hz) : a(static_cast<float>(1.0 - std::exp(-2.0 * kPi * hz / kRate))) {}

float BandPass::operator()(float x, double hz, double q) {
    // Topology-preserving state-variable filter: stays stable however fast the centre moves.
    const double g = std::tan(kPi * std::clamp(hz, 20.0, 0.45 * kRate) / kRate);
    // Damping is the inverse of `q`, so `q` must not be 0. The clamp above keeps the tangent away
    // from its pole at half the rate.
    const double k = 1.0 / q;
    // These factors solve the filter's feedback equations for the current sample directly, so no
    // extra sample of delay enters the loop.
    const double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
    const double v3 = x - low;
    const double v1 = a1 * band + a2 * v3;
    const double v2 = low + a2 * band + a3 * v3;
    // The trapezoidal integrators store twice the new output minus the old state. Both updates
    // come after v1 and v2, which need the old states.
    band = static_cast<float>(2 * v1 - band);
    low = static_cast<float>(2 * v2 - low);
    return static_cast<float>(k * v1);  // a gain of 1 at the centre
}

float Harmonics(double phase, double hz, int n, double tilt, bool odd) {
    double sum = 0;
    for (int k = 1; k <= n; k += odd ? 2 : 1) {
        // Frequencies only rise with k, so the first one too high ends the sum. At 3000 Hz the
        // limit of 9922.5 Hz lets through harmonics 1 to 3.
        if (k * hz >= 0.45 * kRate) break;
        sum += std::sin(2 * kPi * k * phase) / std::pow(k, tilt);
    }
    return static_cast<float>(sum);
}

// Negative time gives silence, so a later hit is written as Hit(t - delay, ...). The decay never
// quite reaches 0; callers cut the remainder with a fade or Gate.
float Hit(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / decay));
}

float Gate(double t, double length, double attack, double release) {
    if (t < 0 || t >= length) return 0;
    double g = 1;
    if (t < attack) g = t / attack;
    // Taking the smaller ramp keeps short notes continuous where attack and release overlap. With
    // length 0.1, attack 0.08 and release 0.06, t = 0.06 gives min(0.75, 0.67) = 0.67.
    if (t > length - release) g = std::min(g, (length - t) / release);
    return static_cast<float>(g);
}

void Add(Buffer& dst, const Buffer& src, size_t at, float gain, bool wrap) {
    // Also keeps the remainder below from dividing by zero.
    if (dst.empty()) return;
    for (size_t i = 0; i < src.size(); ++i) {
        size_t j = at + i;
        if (j >= dst.size()) {
            if (!wrap) break;
            // The remainder lets a source longer than the loop go round several times. Four frames
            // added at 8 in a buffer of 10 land on 8, 9, 0 and 1.
            j %= dst.size();
        }
        dst[j] += src[i] * gain;
    }
}

void Normalize(Buffer& b, float peak) {
    float m = 0;
    for (float x : b) m = std::max(m, std::fabs(x));
    // A silent buffer stays silent instead of being divided by zero.
    if (m > 0)
        for (float& x : b) x *= peak / m;
}

void Edges(Buffer& b, double fadeIn, double fadeOut) {
    // Fades are cut to the buffer's length; a fade of 0 frames skips its loop and so its division.
    // Otherwise the outermost sample becomes exactly 0.
    const size_t in = std::min(b.size(), Frames(fadeIn)), out = std::min(b.size(), Frames(fadeOut));
    for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void CloseLoop(Buffer& b, size_t loop, size_t fade) {
    // Equal-power weights: the material is noise-like, so its two halves add as powers.
    for (size_t i = 0; i < fade; ++i) {
        // At i = 0 the head is wholly b[loop], the natural successor of b[loop - 1]. Halfway both
        // weights are 0.707, whose squares add to 1.
        const double t = static_cast<double>(i) / static_cast<double>(fade);
        b[i] = static_cast<float>(b[loop + i] * std::cos(t * kPi / 2) + b[i] * std::sin(t * kPi / 2));
    }
    b.resize(loop);
}

void RemoveDc(Buffer& b) {
    double mean = 0;
    for (float x : b) mean += x;
    // The lower bound of 1 avoids dividing by zero on an empty buffer.
    mean /= static_cast<double>(std::max<size_t>(b.size(), 1));
    for (float& x : b) x -= static_cast<float>(mean);
}

void Saturate(Buffer& b, float drive) {
    // Dividing by `drive` restores a slope of 1 near 0 and limits the output to 1 / drive, so 1.6
    // caps it at 0.625.
    for (float& x : b) x = std::tanh(x * drive) / drive;
}

// ---- instruments ----------------------------------------------------------------------------

Buffer Pluck(double hz, double seconds, float brightness, uint32_t seed) {
    Buffer y(Frames(seconds), 0.0f);
    // At 441 Hz a period is 50 samples, so the delay is 49.5.
    const double period = kRate / hz - 0.5;  // the two-tap average adds half a sample of delay
    const size_t burst = static_cast<size_t>(period);
    // Loss per trip round the string, so the note falls by about 60 dB over `seconds`.
    const double loss = std::exp(-6.9 * period / (kRate * seconds));
    Noise n(seed);
    LowPass tone(400 + brightness * 7000);
    // Reads the output written so far at a fractional position, by linear interpolation, so pitch
    // is not tied to whole-sample periods. Before the start the string is at rest.
    auto at = [&](double t) -> double {
        if (t < 0) return 0;
        const size_t i = static_cast<size_t>(t);
        const double f = t - static_cast<double>(i);
        return y[i] * (1 - f) + (i + 1 < y.size() ? y[i + 1] : 0) * f;
    };
    for (size_t i = 0; i < y.size(); ++i) {
        const double x = i < burst ? tone(n.Next()) : 0.0;
        const double t = static_cast<double>(i) - period;
        // The output itself is the delay line, so samples must be made in order. Averaging two
        // neighbours dulls high harmonics faster than low ones on every trip.
        y[i] = static_cast<float>(x + loss * 0.5 * (at(t) + at(t - 1)));
    }
    for (size_t i = 0; i < y.size(); ++i) y[i] *= Gate(static_cast<double>(i) / kRate, seconds, 0.001, 0.05);
    return y;
}

Buffer Bass(double hz, double seconds) {
    Buffer b(Frames(seconds));
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The decay is 0.7 of the length, which leaves roughly a quarter of the level at the end
        // for the gate's 30 ms release to remove.
        b[i] = Harmonics(hz * t, hz, 6, 1.4) * Hit(t, 0.006, seconds * 0.7) * Gate(t, seconds, 0.001, 0.03);
    }
    return b;
}

Buffer Pad(double hz, double seconds) {
    // The extra 0.4 s lets the release overlap the next chord: a 2 s pad starts to fade at 1.9 s
    // and ends at 2.4 s.
    Buffer b(Frames(seconds + 0.4));
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        float s = 0;
        // Three slightly detuned voices beat slowly against each other; at 440 Hz neighbours lie
        // 1.32 Hz apart.
        for (double d : {0.997, 1.0, 1.003}) s += Harmonics(hz * d * t + d, hz * d, 7, 2.0, true);
        b[i] = s / 3 * Gate(t, seconds + 0.4, 0.3, 0.5);
    }
    return b;
}

Buffer Lead(double hz, double seconds) {
    Buffer b(Frames(seconds));
    LowPass soft(2800);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double vib = t > 0.12 ? 0.004 * std::sin(2 * kPi * 5.5 * t) : 0.0;
        // Summing the phase keeps the wave continuous while the vibrato moves the frequency.
        phase += hz * (1 + vib) / kRate;
        b[i] = soft(Harmonics(phase, hz, 11, 1.1, true)) * Gate(t, seconds, 0.012, 0.06);
    }
    return b;
}

Buffer Bell(double hz, double seconds, float brightness) {
    static const double ratio[] = {1.0, 2.0, 2.76, 4.07, 5.40};
    static const double amp[] = {1.0, 0.5, 0.35, 0.2, 0.12};
    Buffer b(Frames(seconds));
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double s = 0;
        for (int k = 0; k < 5; ++k) {
            // The ratios must stay in rising order, because the first partial above the limit ends
            // the loop.
            if (hz * ratio[k] >= 0.45 * kRate) break;
            const double a = k == 0 ? amp[k] : amp[k] * brightness;
            // Higher partials die sooner: over `seconds` the first falls by e^-3 and the fifth by
            // e^-19. The Hit below therefore serves mainly as a 2 ms attack.
            s += a * std::sin(2 * kPi * hz * ratio[k] * t) * std::exp(-t * (3 + 4 * k) / seconds);
        }
        b[i] = static_cast<float>(s) * Hit(t, 0.002, 10.0);
    }
    Edges(b, 0.002, 0.02);
    return b;
}

Buffer Kick(float punch) {
    Buffer b(Frames(0.35));
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch falls from 168 Hz towards 48 Hz and is about 92 Hz after 30 ms.
        phase += (48 + 120 * std::exp(-t / 0.03)) / kRate;
        b[i] = static_cast<float>(std::sin(2 * kPi * phase)) * Hit(t, 0.001, 0.16) * punch;
    }
    Edges(b, 0.0005, 0.02);
    return b;
}

Buffer Snare(uint32_t seed) {
    Buffer b(Frames(0.25));
    Noise n(seed);
    HighPass hp(1200);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        b[i] = hp(n.Next()) * Hit(t, 0.001, 0.06) + static_cast<float>(std::sin(2 * kPi * 190 * t)) * Hit(t, 0.001, 0.04) * 0.6f;
    }
    Edges(b, 0.0005, 0.02);
    return b;
}

Buffer HiHat(uint32_t seed, double decay) {
    // Four time constants leave about 2% of the level, which the closing fade takes to 0.
    Buffer b(Frames(decay * 4));
    Noise n(seed);
    HighPass hp(6500);
    for (size_t i = 0; i < b.size(); ++i) b[i] = hp(n.Next()) * Hit(static_cast<double>(i) / kRate, 0.0005, decay);
    Edges(b, 0.0005, 0.01);
    return b;
}

Buffer HandDrum(double hz, double decay, uint32_t seed) {
    Buffer b(Frames(decay * 5));
    Noise n(seed);
    BandPass slap;
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The skin starts at 1.6 times `hz` and settles within a few hundredths of a second: 95 Hz
        // starts at 152 Hz.
        phase += hz * (1 + 0.6 * std::exp(-t / 0.015)) / kRate;
        b[i] = static_cast<float>(std::sin(2 * kPi * phase)) * Hit(t, 0.001, decay) +
               slap(n.Next(), hz * 6, 2.0) * Hit(t, 0.0005, 0.012) * 0.7f;
    }
    Edges(b, 0.0005, 0.02);
    return b;
}

}  // namespace synth
