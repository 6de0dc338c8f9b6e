/*
 * Holds a fixed table of voices and sums the audible ones into stereo blocks. A voice goes from
 * Free to Playing in Claim, to Finished when mixing or skipping runs off its clip, and back to
 * Free through Reap or a stop. The game side sets target gains, and the mixing side ramps towards
 * them over one block. One mutex covers the table, while sample rate, master volume and pause are
 * atomics that can be set without it.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace rr {
namespace {

// An id is the generation shifted up by 8, plus the slot number counted from 1: slot 0 at
// generation 1 gives 257. The low byte must be able to hold kMaxVoices.
constexpr uint32_t kIndexBits = 8;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;

// One voice over one block, linear interpolation between clip frames. Returns false when a
// clip that does not loop ran out during the block.
template <int Channels>
bool Render(const float* s, size_t len, bool loop, double step, double& pos, float& gl, float& gr, float dl,
            float dr, float* out, int n) {
    const double end = static_cast<double>(len);
    for (int i = 0; i < n; ++i) {
        // Relies on pos being below len on entry, which Claim, Seek and the wrapping below
        // maintain. A position of 1.25 blends three quarters of frame 1 with a quarter of frame 2.
        const size_t i0 = static_cast<size_t>(pos);
        const float frac = static_cast<float>(pos - static_cast<double>(i0));
        size_t i1 = i0 + 1;
        bool next = i1 < len;
        if (!next && loop) {
            i1 = 0;  // a loop's last frame leads into its first
            next = true;
        }
        if constexpr (Channels == 1) {
            // A clip that does not loop fades towards zero after its last frame instead of reading
            // past the end.
            const float a = s[i0], b = next ? s[i1] : 0.0f;
            const float x = a + (b - a) * frac;
            // Samples are added to what is there, so the buffer must be zeroed before the first
            // voice.
            out[2 * i] += x * gl;
            out[2 * i + 1] += x * gr;
        } else {
            const float al = s[2 * i0], bl = next ? s[2 * i1] : 0.0f;
            const float ar = s[2 * i0 + 1], br = next ? s[2 * i1 + 1] : 0.0f;
            out[2 * i] += (al + (bl - al) * frac) * gl;
            out[2 * i + 1] += (ar + (br - ar) * frac) * gr;
        }
        gl += dl;
        gr += dr;
        pos += step;
        if (pos >= end) {
            if (!loop) return false;
            // The remainder keeps the overshoot, so the loop stays in time even when one step
            // spans more than the whole clip.
            pos = std::fmod(pos, end);
        }
    }
    return true;
}

}  // namespace

Mixer::Voice* Mixer::Find(VoiceId id) {
    // A low byte of zero wraps round to a huge index, which the range check below rejects.
    const uint32_t index = (id & kIndexMask) - 1;
    if (id == 0 || index >= kMaxVoices) return nullptr;
    Voice& v = voices_[index];
    return v.state != State::Free && v.generation == (id >> kIndexBits) ? &v : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const { return const_cast<Mixer*>(this)->Find(id); }

// Takes the first free slot; the caller holds the lock and has ruled out an empty clip. Finished
// slots are passed over until Reap frees them. When no slot is free, the clip is not moved.
VoiceId Mixer::Claim(std::shared_ptr<const AudioClip>& clip, const VoiceParams& p, uint32_t owner, bool oneShot,
                     float scale, double startFrame, std::shared_ptr<const AudioClip>& released) {
    for (uint32_t i = 0; i < kMaxVoices; ++i) {
        Voice& v = voices_[i];
        if (v.state != State::Free) continue;
        released = std::move(v.clip);
        v.clip = std::move(clip);
        v.state = State::Playing;
        v.paused = false;
        v.fresh = true;
        v.oneShot = oneShot;
        v.loop = p.loop && !oneShot;
        v.owner = owner;
        // The generation wraps within the 24 bits left above the slot number. Changing it on each
        // claim makes ids from the slot's previous use fail in Find.
        v.generation = (v.generation + 1) & (0xFFFFFFFFu >> kIndexBits);
        v.position = std::clamp(startFrame, 0.0, static_cast<double>(v.clip->frames() - 1));
        v.pitch = p.pitch;
        v.scale = scale;
        // In effect and target start equal, so the first block plays at full gain without a fade
        // in.
        v.gainL = v.targetL = p.gainLeft * scale;
        v.gainR = v.targetR = p.gainRight * scale;
        return (v.generation << kIndexBits) | (i + 1);
    }
    return 0;
}

VoiceId Mixer::Start(std::shared_ptr<const AudioClip> clip, const VoiceParams& p, uint32_t owner, double startFrame) {
    if (!clip || clip->frames() == 0) return 0;
    // Locals are destroyed in reverse order, so declaring this before the lock guard makes the
    // guard unlock first.
    std::shared_ptr<const AudioClip> released;  // freed after the lock, never under it
    std::lock_guard lock(mutex_);
    return Claim(clip, p, owner, false, 1, startFrame, released);
}

VoiceId Mixer::StartOneShot(std::shared_ptr<const AudioClip> clip, const VoiceParams& p, uint32_t owner, float scale) {
    if (!clip || clip->frames() == 0) return 0;
    std::shared_ptr<const AudioClip> released;
    std::lock_guard lock(mutex_);
    return Claim(clip, p, owner, true, scale, 0, released);
}

void Mixer::Stop(VoiceId id) {
    std::shared_ptr<const AudioClip> released;
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) {
        released = std::move(v->clip);
        v->state = State::Free;
    }
}

void Mixer::StopOwner(uint32_t owner) {
    // One place per slot lets all the clips outlive the lock without allocating.
    std::array<std::shared_ptr<const AudioClip>, kMaxVoices> released;
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (v.state == State::Free || v.owner != owner) continue;
        released[i] = std::move(v.clip);
        v.state = State::Free;
    }
}

void Mixer::PauseOwner(uint32_t owner, bool paused) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.state == State::Playing && v.owner == owner) v.paused = paused;
}

void Mixer::SetOwnerParams(uint32_t owner, const VoiceParams& p) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.state != State::Playing || v.owner != owner) continue;
        v.targetL = p.gainLeft * v.scale;
        v.targetR = p.gainRight * v.scale;
        // Nothing has been heard from this voice yet, so there is no jump to smooth out.
        if (v.fresh) {
            v.gainL = v.targetL;
            v.gainR = v.targetR;
        }
        v.pitch = p.pitch;
        if (!v.oneShot) v.loop = p.loop;
    }
}

bool Mixer::IsActive(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && v->state == State::Playing;
}

bool Mixer::IsPaused(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && v->state == State::Playing && v->paused;
}

bool Mixer::OwnerActive(uint32_t owner) const {
    std::lock_guard lock(mutex_);
    for (const Voice& v : voices_)
        if (v.state == State::Playing && v.owner == owner) return true;
    return false;
}

double Mixer::Position(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && v->state == State::Playing ? v->position : 0.0;
}

void Mixer::Seek(VoiceId id, double frame) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id); v && v->state == State::Playing)
        v->position = std::clamp(frame, 0.0, static_cast<double>(v->clip->frames() - 1));
}

void Mixer::Reap() {
    std::array<std::shared_ptr<const AudioClip>, kMaxVoices> released;
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (v.state != State::Finished) continue;
        released[i] = std::move(v.clip);
        v.state = State::Free;
    }
}

// Finished voices count too, because their slots cannot be claimed until Reap.
int Mixer::busyVoices() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const Voice& v : voices_) n += v.state != State::Free;
    return n;
}

double Mixer::StepOf(const Voice& v) const {
    // Clip frames per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz device steps 0.91875.
    // Pitch 0 holds the voice in place without ending it.
    return static_cast<double>(std::max(v.pitch, 0.0f)) * v.clip->frequency() / sampleRate_.load();
}

void Mixer::MixVoice(Voice& v, float* out, int n) {
    const AudioClip& c = *v.clip;
    const double step = StepOf(v);
    float gl = v.gainL, gr = v.gainR;
    // Each output frame takes an equal share of the change: going from 0 to 1 over 256 frames adds
    // about 0.0039 a frame.
    const float dl = (v.targetL - gl) / static_cast<float>(n), dr = (v.targetR - gr) / static_cast<float>(n);
    const bool more = c.channels() == 1
                          ? Render<1>(c.data(), c.frames(), v.loop, step, v.position, gl, gr, dl, dr, out, n)
                          : Render<2>(c.data(), c.frames(), v.loop, step, v.position, gl, gr, dl, dr, out, n);
    // Set to the exact target, so rounding in the ramp does not build up from block to block.
    v.gainL = v.targetL;
    v.gainR = v.targetR;
    v.fresh = false;
    // The clip stays attached here, leaving its release to Reap.
    if (!more) v.state = State::Finished;
}

// A voice nobody hears keeps its place in the clip, so it is where it should be when it is heard
// again, and a clip that does not loop still ends on time.
void Mixer::SkipVoice(Voice& v, int n) {
    const double end = static_cast<double>(v.clip->frames());
    v.position += StepOf(v) * n;
    if (v.position >= end) {
        // One jump may pass the end several times: from frame 90 of a 100-frame loop, 256 steps of
        // 1 reach 346, which wraps to 46.
        if (v.loop && end > 0)
            v.position = std::fmod(v.position, end);
        else
            v.state = State::Finished;
    }
    v.gainL = v.targetL;
    v.gainR = v.targetR;
    v.fresh = false;
}

void Mixer::Skip(int frames) {
    if (frames <= 0 || paused_.load()) return;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.state == State::Playing && !v.paused) SkipVoice(v, frames);
    // No ramp is needed when nothing is heard, so the master gain goes straight to its target.
    masterNow_ = std::clamp(master_.load(), 0.0f, 1.0f);
}

void Mixer::Mix(float* out, int frames) {
    // Clearing comes before the pause check, so a paused mixer hands back silence and not old
    // buffer contents.
    std::fill(out, out + 2 * static_cast<size_t>(std::max(frames, 0)), 0.0f);
    if (paused_.load()) return;
    std::lock_guard lock(mutex_);
    // Counting both gains keeps a voice fading to zero in the mix for its last ramp; the block
    // after, both are zero and it is skipped.
    auto loudness = [](const Voice* v) { return std::max({v->gainL, v->gainR, v->targetL, v->targetR}); };
    // Gains ramp per block, so a request is cut up: 600 frames become 256, 256 and 88.
    for (int done = 0; done < frames; done += kBlockFrames) {
        const int n = std::min(kBlockFrames, frames - done);
        float* block = out + 2 * static_cast<size_t>(done);
        size_t heard = 0;
        for (Voice& v : voices_) {
            if (v.state != State::Playing || v.paused) continue;
            if (loudness(&v) > 0)
                heard_[heard++] = &v;
            else
                SkipVoice(v, n);
        }
        if (heard > kMaxAudible) {
            // The loudest are heard; the quietest are dropped first.
            std::nth_element(heard_.begin(), heard_.begin() + kMaxAudible, heard_.begin() + heard,
                             [&](const Voice* a, const Voice* b) { return loudness(a) > loudness(b); });
            for (size_t i = kMaxAudible; i < heard; ++i) SkipVoice(*heard_[i], n);
            heard = kMaxAudible;
        }
        for (size_t i = 0; i < heard; ++i) MixVoice(*heard_[i], block, n);
        // The master is read once per block and ramped like the voice gains, then the sum is
        // clamped, since many voices together can pass full scale.
        const float target = std::clamp(master_.load(), 0.0f, 1.0f);
        float g = masterNow_;
        const float dg = (target - g) / static_cast<float>(n);
        for (int i = 0; i < 2 * n; i += 2) {
            block[i] = std::clamp(block[i] * g, -1.0f, 1.0f);
            block[i + 1] = std::clamp(block[i + 1] * g, -1.0f, 1.0f);
            g += dg;
        }
        masterNow_ = target;
    }
}

}  // namespace rr
