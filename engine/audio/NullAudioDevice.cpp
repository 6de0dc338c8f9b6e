/*
 * Turns elapsed time into a count of sample frames and moves the mixer on by that many, with no
 * sound hardware. Start supplies the mixer and its rate, so it comes first; Render without a mixer
 * does nothing.
 */
#include <cmath>

#include "engine/audio/AudioDevice.h"

namespace rr {

bool NullAudioDevice::Start(Mixer& mixer) {
    mixer.SetSampleRate(rate_);
    mixer_ = &mixer;
    return true;
}

void NullAudioDevice::Advance(float realSeconds) {
    if (realSeconds <= 0) return;
    // Part frames are kept for the next call: 480.75 runs 480 frames and carries 0.75, so rounding
    // never adds up to drift.
    carry_ += static_cast<double>(realSeconds) * rate_;
    const double whole = std::floor(carry_);
    carry_ -= whole;
    Render(static_cast<long>(whole));
}

void NullAudioDevice::Render(long frames) {
    if (!mixer_) return;
    if (!capture_) {
        // Nobody listens: the voices move on in step with time, nothing is mixed.
        mixer_->Skip(static_cast<int>(frames));
        rendered_ += frames;
        return;
    }
    while (frames > 0) {
        const int n = static_cast<int>(std::min<long>(frames, Mixer::kBlockFrames));
        mixer_->Mix(block_.data(), n);
        if (capture_) captured_.insert(captured_.end(), block_.begin(), block_.begin() + 2 * n);
        rendered_ += n;
        frames -= n;
    }
}

}  // namespace rr
