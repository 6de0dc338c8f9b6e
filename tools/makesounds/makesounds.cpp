// Writes every sound the game plays to the folder named on the command line, as mono 16-bit
// 22050 Hz WAV files. Everything is made here from oscillators and seeded noise, so the same
// program always writes the same bytes. Loops are made seamless by construction: tones hold a
// whole number of cycles over the loop, noise is cross-faded round its end, and music is mixed
// round a circle so the last notes ring on into the first bar.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Wav.h"
#include "tools/makesounds/Synth.h"

using namespace synth;

namespace {

// Time of frame `i` in seconds, taken from the index each time so that no rounding error builds up
// along a sound.
double T(size_t i) { return static_cast<double>(i) / kRate; }

// ---- interface ------------------------------------------------------------------------------

Buffer ButtonClick() {
    Buffer b(Frames(0.06));
    // Each sound has its own fixed seed, so changing one sound leaves the noise in the others as
    // it was.
    Noise n(11);
    BandPass bp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = T(i);
        // The pitched part dies with a 9 ms time constant and the noise with 2 ms, so the noise
        // marks only the contact.
        b[i] = static_cast<float>(std::sin(2 * kPi * 1750 * t) * 0.8 + std::sin(2 * kPi * 3400 * t) * 0.25) *
                   Hit(t, 0.0005, 0.009) +
               bp(n.Next(), 4000, 1.5) * Hit(t, 0.0002, 0.002);
    }
    Edges(b, 0.0005, 0.01);
    // Normalising comes after the fades, so the peak is measured on the samples that are really
    // written.
    Normalize(b, 0.6f);
    return b;
}

// Two filtered noise clicks 0.11 s apart with a faint rustle between them. One generator feeds
// three filters in a fixed order each frame, so adding or moving a draw changes all the noise that
// follows.
Buffer CameraShutter() {
    Buffer b(Frames(0.32));
    Noise n(23);
    BandPass first, second;
    LowPass whirr(900);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = T(i);
        float s = first(n.Next(), 2600, 3) * Hit(t, 0.0003, 0.006);                        // the blade opens
        // The gate is open from 0.02 to 0.09 s, between the two clicks.
        s += whirr(n.Next()) * Gate(t - 0.02, 0.07, 0.01, 0.03) * 0.35f;                    // spring travel
        // The shifted time keeps this silent until 0.11 s, but the filter runs from the first
        // frame and is already settled when the click comes.
        s += second(n.Next(), 1500, 2.5) * Hit(t - 0.11, 0.0003, 0.012) * 1.3f;            // and snaps shut
        s += static_cast<float>(std::sin(2 * kPi * 140 * t)) * Hit(t - 0.11, 0.001, 0.02) * 0.5f;
        b[i] = s;
    }
    Edges(b);
    Normalize(b, 0.7f);
    return b;
}

Buffer CountdownTick() {
    Buffer b(Frames(0.1));
    Noise n(31);
    HighPass hp(3000);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = T(i);
        // 2870 Hz lies a little above the octave of 1400 Hz, so the two partials do not fuse into
        // one plain tone.
        b[i] = static_cast<float>(std::sin(2 * kPi * 1400 * t) + 0.5 * std::sin(2 * kPi * 2870 * t)) * Hit(t, 0.0005, 0.018) +
               hp(n.Next()) * Hit(t, 0.0002, 0.002) * 0.6f;
    }
    Edges(b);
    Normalize(b, 0.6f);
    return b;
}

// ---- pickups and results --------------------------------------------------------------------

Buffer GemPickup() {
    Buffer b(Frames(0.5));
    const double notes[] = {Midi(88), Midi(95), Midi(100)};  // E6, B6, E7: a rising sparkle
    // The bells start at 0, 0.05 and 0.10 s with gains 1, 0.85 and 0.7. The last ends at 0.4 s,
    // inside the buffer, so Add cuts nothing.
    for (int k = 0; k < 3; ++k) Add(b, Bell(notes[k], 0.3, 0.6f), Frames(0.05 * k), 1.0f - 0.15f * k);
    Noise n(41);
    HighPass hp(5000);
    for (size_t i = 0; i < b.size(); ++i) b[i] += hp(n.Next()) * Hit(T(i), 0.01, 0.08) * 0.08f;
    Edges(b);
    Normalize(b, 0.65f);
    return b;
}

Buffer Coin() {
    Buffer b(Frames(0.45));
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = T(i);
        const double hz = t < 0.07 ? Midi(83) : Midi(88);  // B5 then E6
        // The first note holds its full level; the second starts its own envelope at the change,
        // with a 1 ms attack and a 0.12 s decay.
        const float env = t < 0.07 ? 1.0f : Hit(t - 0.07, 0.001, 0.12);
        b[i] = Harmonics(hz * t, hz, 7, 1.0, true) * env;
    }
    Edges(b, 0.001, 0.03);
    Normalize(b, 0.5f);
    return b;
}

// Two bells, the second starting while the first still rings. They end at 0.80 and 0.79 s, so both
// fit in the 0.9 s buffer.
Buffer Checkpoint() {
    Buffer b(Frames(0.9));
    Add(b, Bell(Midi(84), 0.8, 0.8f), 0);               // C6
    Add(b, Bell(Midi(91), 0.7, 0.8f), Frames(0.09));   // G6
    Edges(b);
    Normalize(b, 0.65f);
    return b;
}

Buffer Success() {
    Buffer b(Frames(1.9));
    const double run[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int k = 0; k < 4; ++k) {
        // Notes last 0.14 s but start 0.11 s apart, so each overlaps the next by 30 ms. The bell
        // below doubles the lead an octave higher.
        Add(b, Lead(Midi(run[k]), 0.14), Frames(0.11 * k), 0.6f);
        Add(b, Bell(Midi(run[k] + 12), 0.3, 0.5f), Frames(0.11 * k), 0.2f);
    }
    for (double note : {84.0, 88.0, 91.0}) {  // the closing C major chord
        // 0.44 s is the fifth step of the 0.11 s grid, so the chord lands in time after the run.
        Add(b, Lead(Midi(note), 1.3), Frames(0.44), 0.35f);
        Add(b, Bell(Midi(note), 1.4, 0.7f), Frames(0.44), 0.25f);
    }
    // One common release from 1.4 s on brings the lead and bell tails down together.
    for (size_t i = 0; i < b.size(); ++i) b[i] *= Gate(T(i), 1.9, 0.001, 0.5);
    Edges(b);
    Normalize(b, 0.7f);
    return b;
}

Buffer Failure() {
    // Four falling notes, the last held and wobbling: a sad trombone through a wah.
    Buffer b(Frames(1.5));
    // Each note is one semitone below the one before. The four arrays are read by the same index
    // and must keep equal lengths.
    const double notes[] = {67, 66, 65, 64};
    const double starts[] = {0, 0.22, 0.44, 0.66};
    const double lengths[] = {0.2, 0.2, 0.2, 0.8};
    const double releases[] = {0.05, 0.05, 0.05, 0.3};
    for (int k = 0; k < 4; ++k) {
        // Every note gets a fresh buffer, filter and phase, so nothing of the last note colours
        // the next.
        Buffer n(Frames(lengths[k]));
        BandPass wah;
        double phase = 0;
        const double hz = Midi(notes[k]);
        for (size_t i = 0; i < n.size(); ++i) {
            const double t = T(i);
            // Only the last, long note wobbles, by 1.2% six times a second.
            const double vib = k == 3 ? 0.012 * std::sin(2 * kPi * 6 * t) : 0.0;
            phase += hz * (1 + vib) / kRate;
            // The wah opens from 500 Hz to 1900 Hz at the middle of the note and closes again,
            // whatever the note's length.
            const double open = 500 + 1400 * std::sin(kPi * std::min(t / lengths[k], 1.0));
            n[i] = wah(Harmonics(phase, hz, 14, 1.0), open, 1.2) * Gate(t, lengths[k], 0.02, releases[k]);
        }
        Add(b, n, Frames(starts[k]));
    }
    Edges(b);
    Normalize(b, 0.7f);
    return b;
}

Buffer Whoosh() {
    Buffer b(Frames(0.8));
    Noise n(51);
    BandPass bp;
    LowPass rumble(250);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = T(i), u = t / 0.8;
        // The exponent moves the brightest point forward: the centre peaks at 2600 Hz near 0.3 s,
        // while the loudness peaks at 0.4 s. The sound is thus already darkening as it is loudest.
        const double centre = 300 + 2300 * std::sin(kPi * std::pow(u, 0.7));
        const float env = static_cast<float>(std::pow(std::sin(kPi * u), 2));
        // Drawn once because both filters must hear the same sample; two draws would make two
        // unrelated noises.
        const float x = n.Next();
        b[i] = (bp(x, centre, 1.8) + rumble(x) * 0.6f) * env;
    }
    Edges(b);
    Normalize(b, 0.7f);
    return b;
}

Buffer Hammer() {
    Buffer b(Frames(0.5));
    Noise n(61);
    LowPass thud(1200);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = T(i);
        // The body falls from 160 Hz towards 90 Hz; the steady high partials below give the ring
        // of metal.
        phase += (90 + 70 * std::exp(-t / 0.02)) / kRate;
        float s = static_cast<float>(std::sin(2 * kPi * phase)) * Hit(t, 0.0005, 0.07);
        for (double f : {1130.0, 2570.0, 3930.0}) s += static_cast<float>(std::sin(2 * kPi * f * t)) * Hit(t, 0.0005, 0.09) * 0.25f;
        s += thud(n.Next()) * Hit(t, 0.0002, 0.01);
        b[i] = s;
    }
    Edges(b);
    Normalize(b, 0.75f);
    return b;
}

// ---- vehicles -------------------------------------------------------------------------------

Buffer EngineLoop() {
    // One second holding whole cycles of every partial: a 40 Hz firing note with its harmonics
    // shaped by a body resonance, a half-rate lope, and mechanical noise pulsing with the firing.
    // It stays a believable engine from 20 Hz (pitch 0.5) to 80 Hz (pitch 2).
    const size_t loop = Frames(1.0), fade = Frames(0.05);
    // The extra `fade` frames are the tail that CloseLoop blends into the head and then drops.
    Buffer noise(loop + fade);
    Noise n(71);
    LowPass lp(700);
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = lp(n.Next());
    CloseLoop(noise, loop, fade);
    Buffer b(loop);
    Noise phases(72);
    // Index 0 belongs to the 20 Hz lope and 1 to 24 to the harmonics, so the size must be one more
    // than the number of harmonics.
    double phase[25];
    // Maps -1..1 to 0..1 cycles. Scattered start phases keep the partials from all peaking at the
    // same moment.
    for (double& p : phase) p = (phases.Next() + 1) / 2;
    for (size_t i = 0; i < loop; ++i) {
        const double t = T(i);
        double s = 0;
        for (int k = 1; k <= 24; ++k) {
            const double f = 40.0 * k;
            // The factor is 2.5 at 320 Hz, the eighth harmonic, and falls to about 1 far from it.
            const double body = 1.0 + 1.5 * std::exp(-std::pow((f - 320) / 180, 2));  // a resonance near 320 Hz
            s += body / std::pow(k, 0.85) * std::sin(2 * kPi * (f * t + phase[k]));
        }
        // Any partial added here needs a whole number of hertz, since the loop lasts exactly one
        // second; 20 Hz makes 20 full cycles.
        s += 0.6 * std::sin(2 * kPi * (20 * t + phase[0]));
        // Swings between 0 and 1 forty times a second, so the noise comes in bursts in step with
        // the firing note.
        const double firing = 0.5 + 0.5 * std::cos(2 * kPi * 40 * t);
        b[i] = static_cast<float>(s * 0.12 + noise[i] * 2.5 * firing);
    }
    // The order matters: saturation leaves an offset, RemoveDc takes it out, and Normalize then
    // sets the final peak. There is no Edges call, as fades would make a dip at every repeat.
    Saturate(b, 1.6f);
    RemoveDc(b);
    Normalize(b, 0.7f);
    return b;
}

Buffer NitroLoop() {
    const size_t loop = Frames(1.2), fade = Frames(0.1);
    Buffer b(loop + fade);
    Noise n(81);
    HighPass hp(1800);
    BandPass hiss;
    for (size_t i = 0; i < b.size(); ++i) {
        const float x = n.Next();
        // 10 Hz over 1.2 s is 12 cycles, so the flutter in the extra tail is in step with the head
        // it is blended into.
        const double flutter = 1 + 0.15 * std::sin(2 * kPi * 10 * T(i));  // whole cycles in 1.2 s
        b[i] = (hp(x) * 0.6f + hiss(x, 5200, 1.2)) * static_cast<float>(flutter);
    }
    CloseLoop(b, loop, fade);
    Normalize(b, 0.6f);
    return b;
}

// Rain on the road and the roof: a soft low roar of wash under a patter of small drops.
Buffer RainLoop() {
    const size_t loop = Frames(2.0), fade = Frames(0.2);
    Buffer b(loop + fade);
    Noise wash(131), drops(137);
    LowPass roar(900);
    BandPass patter;
    for (size_t i = 0; i < b.size(); ++i) {
        const float d = drops.Next();
        // a drop now and then: the noise's rare peaks, short and bright
        const float tick = std::abs(d) > 0.97f ? d : 0.0f;
        b[i] = roar(wash.Next()) * 0.9f + patter(wash.Next() * 0.3f + tick, 3200, 0.9) * 0.8f;
    }
    CloseLoop(b, loop, fade);
    Normalize(b, 0.5f);
    return b;
}

Buffer BlowOff() {
    Buffer b(Frames(0.7));
    Noise n(91);
    BandPass bp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = T(i);
        // The centre falls from 4100 Hz towards 1100 Hz and is near 2200 Hz after 0.15 s.
        const double centre = 1100 + 3000 * std::exp(-t / 0.15);
        // For the first 0.3 s the level swings between 0.2 and 1, 28 times a second.
        const double flutter = t < 0.3 ? 0.6 + 0.4 * std::cos(2 * kPi * 28 * t) : 1.0;
        b[i] = bp(n.Next(), centre, 1.5) * Hit(t, 0.004, 0.16) * static_cast<float>(flutter);
    }
    Edges(b);
    Normalize(b, 0.7f);
    return b;
}

Buffer SirenLoop() {
    // A wail sweeping 600..1300 Hz and back in two seconds. The sweep's integral over the loop is
    // zero, so the loop holds exactly 1900 cycles and its end meets its start.
    const size_t loop = Frames(2.0);
    Buffer b(loop);
    LowPass soft(3500);
    double phase = 0;
    // Phase and filter carry over between the passes; only the second pass is stored. With a cold
    // filter the first samples would not follow on from the last ones.
    for (int warm = 0; warm < 2; ++warm)  // the second pass starts with the filter settled
        for (size_t i = 0; i < loop; ++i) {
            const double t = T(i);
            // Even at the top of the sweep the sixth harmonic is 7800 Hz, under the limit in
            // Harmonics, so no harmonic drops in or out on the way.
            const double hz = 950 - 350 * std::cos(2 * kPi * t / 2.0);
            const float s = soft(Harmonics(phase, hz, 6, 1.2));
            phase += hz / kRate;
            // The 8 Hz tremolo makes 16 whole cycles in two seconds, so it closes with the loop
            // too.
            if (warm) b[i] = s * static_cast<float>(1 + 0.08 * std::sin(2 * kPi * 8 * t));
        }
    Normalize(b, 0.6f);
    return b;
}

Buffer Horn() {
    Buffer b(Frames(0.7));
    BandPass honk;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = T(i);
        // Both notes start about 3% sharp and settle together, so the interval between them stays
        // the same.
        const double droop = 1 + 0.03 * std::exp(-t / 0.03);
        const double a = 410 * droop, c = 517 * droop;  // roughly a major third apart
        const float s = Harmonics(a * t, a, 12, 0.9) + Harmonics(c * t, c, 12, 0.9);
        // Part of the unfiltered tone is mixed back in, so the lows and highs are not lost to the
        // band-pass.
        b[i] = (honk(s, 1100, 0.9) + s * 0.3f) * Gate(t, 0.7, 0.015, 0.06);
    }
    Edges(b);
    Normalize(b, 0.65f);
    return b;
}

Buffer Crash() {
    Buffer b(Frames(1.4));
    // The glass has its own generator, so its scatter does not depend on how many samples the
    // crumple draws.
    Noise n(101), glass(102);
    LowPass body(1500);
    // The frequencies are not multiples of one another, so they clang instead of forming a note.
    const double metal[] = {317, 563, 871, 1297, 1873, 2441, 3119};
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = T(i);
        phase += (40 + 60 * std::exp(-t / 0.05)) / kRate;
        float s = static_cast<float>(std::sin(2 * kPi * phase)) * Hit(t, 0.001, 0.25);  // the thump
        s += body(n.Next()) * Hit(t, 0.001, 0.3) * 1.2f;                                  // crumple
        // Partial k starts 10 ms after the one before and the higher ones die sooner: time
        // constants run from 0.5 s down to about 0.15 s.
        for (int k = 0; k < 7; ++k)
            s += static_cast<float>(std::sin(2 * kPi * metal[k] * t)) * Hit(t - 0.01 * k, 0.001, 0.5 / (1 + 0.4 * k)) * 0.12f;
        b[i] = s;
    }
    // Glass: short high pings scattered through the first half second.
    for (int k = 0; k < 14; ++k) {
        // Each ping takes two draws, first its time (0.02 to 0.52 s), then its pitch (3000 to 7000
        // Hz). The latest ends by about 0.67 s, well inside the buffer.
        const double at = 0.02 + 0.5 * (glass.Next() + 1) / 2;
        const double hz = 3000 + 4000 * (glass.Next() + 1) / 2;
        Buffer ping(Frames(0.15));
        for (size_t i = 0; i < ping.size(); ++i) ping[i] = static_cast<float>(std::sin(2 * kPi * hz * T(i))) * Hit(T(i), 0.0005, 0.03);
        Add(b, ping, Frames(at), 0.15f);
    }
    Edges(b, 0.001, 0.05);
    Normalize(b, 0.8f);
    return b;
}

// ---- music ----------------------------------------------------------------------------------

// A loop of whole bars, mixed round a circle.
struct Song {
    // The buffer's length is fixed once from the tempo: 16 beats at 120 bpm are 8 s, or 176400
    // frames. Changing `bpm` later would move the notes but not the loop's end.
    double bpm;
    Buffer mix;
    Song(double bpmIn, int beats) : bpm(bpmIn), mix(Frames(beats * 60.0 / bpmIn)) {}
    double Sec(double beats) const { return beats * 60.0 / bpm; }
    // Places a sound by beat and wraps its tail. In a 16-beat song at 120 bpm, a 2.4 s pad put on
    // beat 12 starts at 6 s and its last 0.4 s sounds under the first bar.
    void Put(const Buffer& b, double beat, float gain) { Add(mix, b, Frames(Sec(beat)), gain, true); }
};

// Start and length are in beats; `midi` is a note number for Midi().
struct Note {
    double beat, length, midi;
};

Buffer MenuMusic() {
    // Relaxed C major at 120 bpm: C Am F G, a bar each, over four bars.
    Song s(120, 16);
    const double chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const double roots[4] = {48, 45, 41, 43};
    // Steps into the bar's chord, where 3 stands for the root two octaves up and not for a fourth
    // chord note. In the first bar 0, 1, 2, 3 give 72, 76, 79, 84.
    const int arp[8] = {0, 1, 2, 3, 2, 1, 3, 2};
    // Raised before each noisy voice, so repeated drums and strings differ slightly. Adding or
    // removing such a voice shifts the seeds of those made after it.
    uint32_t seed = 200;
    for (int bar = 0; bar < 4; ++bar) {
        const double b0 = bar * 4.0;
        for (double m : chords[bar]) s.Put(Pad(Midi(m), s.Sec(4)), b0, 0.10f);
        s.Put(Bass(Midi(roots[bar]), s.Sec(1.5)), b0, 0.45f);
        s.Put(Bass(Midi(roots[bar]), s.Sec(1.0)), b0 + 2.5, 0.35f);
        // The octave jump on the last half beat leads into the next bar's root.
        s.Put(Bass(Midi(roots[bar] + 12), s.Sec(0.5)), b0 + 3.5, 0.25f);
        for (int e = 0; e < 8; ++e) {
            const int k = arp[e];
            const double m = k == 3 ? chords[bar][0] + 24 : chords[bar][k] + 12;
            // Eighths on the beat are louder than those between.
            s.Put(Pluck(Midi(m), 0.6, 0.5f, ++seed), b0 + e * 0.5, e % 2 ? 0.16f : 0.22f);
        }
        for (int beat = 0; beat < 4; ++beat) {
            // Kick on the first and third beats, snare on the second and fourth; the hi-hat fills
            // the half beats between.
            s.Put(beat % 2 ? Snare(++seed) : Kick(0.8f), b0 + beat, beat % 2 ? 0.12f : 0.45f);
            s.Put(HiHat(++seed), b0 + beat + 0.5, 0.07f);
        }
    }
    // A bell line on top, once through the loop.
    for (Note n : {Note{0, 2, 76}, Note{2, 2, 79}, Note{4, 3, 76}, Note{7, 1, 72}, Note{8, 2, 77}, Note{10, 2, 76},
                   Note{12, 2, 74}, Note{14, 2, 71}})
        s.Put(Bell(Midi(n.midi), s.Sec(n.length) + 0.5, 0.5f), n.beat, 0.14f);
    // Must come last, when every voice is in the mix. Edges is left out of the music because the
    // wrapped tails already join the end to the start.
    Normalize(s.mix, 0.7f);
    return s.mix;
}

Buffer DriveMusic1() {
    // A driving A minor groove at 120 bpm: Am F C G, four on the floor, a pentatonic hook.
    Song s(120, 16);
    const double chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}};
    const double roots[4] = {45, 41, 48, 43};
    uint32_t seed = 300;
    for (int bar = 0; bar < 4; ++bar) {
        const double b0 = bar * 4.0;
        for (int e = 0; e < 8; ++e)  // eighth-note bass, root and octave
            s.Put(Bass(Midi(roots[bar] + (e % 4 == 2 ? 12 : 0)), s.Sec(0.45)), b0 + e * 0.5, 0.4f);
        for (int beat = 0; beat < 4; ++beat) {
            s.Put(Kick(1.0f), b0 + beat, 0.55f);
            if (beat % 2) s.Put(Snare(++seed), b0 + beat, 0.3f);
            // The third of the four sixteenths falls on the half beat; its hat is longer and
            // louder, which gives the off-beat pulse.
            for (int q = 0; q < 4; ++q) s.Put(HiHat(++seed, q == 2 ? 0.05 : 0.025), b0 + beat + q * 0.25, q == 2 ? 0.1f : 0.05f);
            // Short chord stabs on the half beats, an octave above the written chord, with a
            // separate seed for each string.
            for (double m : chords[bar]) s.Put(Pluck(Midi(m + 12), 0.25, 0.7f, ++seed), b0 + beat + 0.5, 0.08f);
        }
    }
    // The notes follow each other without a gap and fill the 16 beats exactly, the last one
    // holding from 14 to 16.
    const Note hook[] = {
        {0, 0.5, 76},  {0.5, 0.5, 79},  {1, 1, 81},   {2, 0.5, 79},  {2.5, 0.5, 76}, {3, 1, 74},
        {4, 0.5, 72},  {4.5, 0.5, 74},  {5, 1, 76},   {6, 0.5, 74},  {6.5, 0.5, 72}, {7, 1, 69},
        {8, 0.5, 76},  {8.5, 0.5, 79},  {9, 1, 81},   {10, 0.5, 79}, {10.5, 0.5, 76}, {11, 1, 74},
        {12, 0.5, 72}, {12.5, 0.5, 74}, {13, 0.5, 76}, {13.5, 0.5, 79}, {14, 2, 81},
    };
    // Each note is 5% short, so repeats and steps stay separate and the last one ends before the
    // loop does.
    for (Note n : hook) s.Put(Lead(Midi(n.midi), s.Sec(n.length) * 0.95), n.beat, 0.16f);
    Normalize(s.mix, 0.7f);
    return s.mix;
}

Buffer DriveMusic2() {
    // A bouncing D minor groove at 150 bpm over six bars, on hand drums and plucked strings.
    Song s(150, 24);
    // One root and one chord per bar, read by the same index. The last bar is A major, which pulls
    // back to the D minor of the first when the loop repeats.
    const double roots[6] = {50, 48, 46, 48, 50, 45};
    const double chords[6][3] = {{62, 65, 69}, {60, 64, 67}, {58, 62, 65}, {60, 64, 67}, {62, 65, 69}, {57, 61, 64}};
    uint32_t seed = 400;
    for (int bar = 0; bar < 6; ++bar) {
        const double b0 = bar * 4.0;
        // Three layers of hand drum: low strokes, high strokes, and soft, shorter high strokes on
        // the quarter beats between them.
        for (double at : {0.0, 1.5, 2.0}) s.Put(HandDrum(95, 0.12, ++seed), b0 + at, 0.5f);
        for (double at : {1.0, 2.5, 3.0, 3.5}) s.Put(HandDrum(330, 0.05, ++seed), b0 + at, 0.3f);
        for (double at : {0.75, 1.75, 3.25}) s.Put(HandDrum(330, 0.03, ++seed), b0 + at, 0.12f);
        s.Put(Kick(0.7f), b0, 0.35f);
        s.Put(Kick(0.7f), b0 + 2, 0.3f);
        // The hats sit a quarter beat after each eighth, in the spaces the other parts leave.
        for (int e = 0; e < 8; ++e) s.Put(HiHat(++seed, 0.02), b0 + e * 0.5 + 0.25, 0.05f);
        for (double at : {0.0, 1.5, 2.5, 3.0}) s.Put(Bass(Midi(roots[bar]), s.Sec(0.6)), b0 + at, 0.4f);
        // 3.5 beats are 1.4 s, and the pad's own 0.4 s tail takes it to 1.8 s, just over the 1.6 s
        // bar. Chords therefore overlap by 0.2 s, the last one round the loop.
        for (double m : chords[bar]) s.Put(Pad(Midi(m), s.Sec(3.5)), b0, 0.06f);
    }
    // The melody: D minor pentatonic runs, answered a bar later.
    const double phrase[6][8] = {
        {74, 77, 79, 81, 79, 77, 74, 0},  {72, 74, 76, 79, 76, 74, 72, 0}, {70, 74, 77, 79, 77, 74, 70, 74},
        {72, 76, 79, 84, 79, 76, 72, 0},  {74, 77, 81, 86, 81, 77, 74, 77}, {73, 76, 81, 79, 76, 73, 69, 0},
    };
    for (int bar = 0; bar < 6; ++bar)
        for (int e = 0; e < 8; ++e)
            if (phrase[bar][e] > 0) s.Put(Pluck(Midi(phrase[bar][e]), 0.5, 0.8f, ++seed), bar * 4.0 + e * 0.5, 0.22f);
    Normalize(s.mix, 0.7f);
    return s.mix;
}

// Pairs a file name with the function that makes it. The sound is made only when its turn comes,
// so finished buffers do not pile up in memory.
struct Sound {
    const char* file;
    std::function<Buffer()> make;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: makesounds OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    const Sound sounds[] = {
        {"ui_click.wav", ButtonClick},     {"camera_shutter.wav", CameraShutter}, {"countdown_tick.wav", CountdownTick},
        {"gem_pickup.wav", GemPickup},     {"coin.wav", Coin},                    {"checkpoint.wav", Checkpoint},
        {"success.wav", Success},          {"failure.wav", Failure},              {"whoosh.wav", Whoosh},
        {"hammer.wav", Hammer},            {"engine_loop.wav", EngineLoop},       {"nitro_loop.wav", NitroLoop},
        {"blowoff.wav", BlowOff},          {"siren_loop.wav", SirenLoop},         {"horn.wav", Horn},
        {"crash.wav", Crash},              {"music_menu.wav", MenuMusic},         {"music_drive1.wav", DriveMusic1},
        {"music_drive2.wav", DriveMusic2}, {"rain_loop.wav", RainLoop},
    };
    size_t total = 0;
    for (const Sound& s : sounds) {
        const Buffer b = s.make();
        const auto bytes = rr::EncodeWav16(b.data(), b.size(), 1, kRate);
        std::ofstream f(out / s.file, std::ios::binary | std::ios::trunc);
        if (!f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
            std::fprintf(stderr, "makesounds: cannot write %s\n", (out / s.file).c_str());
            return 1;
        }
        total += bytes.size();
        std::printf("%-20s %6.2f s %8zu bytes\n", s.file, static_cast<double>(b.size()) / kRate, bytes.size());
    }
    std::printf("%zu sounds, %zu bytes\n", std::size(sounds), total);
    return 0;
}
