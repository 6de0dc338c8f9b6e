/*
 * Plays a clip by advancing a clock and applying each track to its target. Play rewinds, then Bind
 * loads the clip and finds one target per track; only if that succeeds do Update and Sample run,
 * as both use the loaded clip unchecked. A changed `clip` takes effect at the next Play.
 */
#include "engine/core/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace rr {

void Animator::OnEnable() { Play(); }

void Animator::Play() {
    time_ = 0;
    playing_ = Bind();
    if (playing_) Sample();
}

void Animator::Stop() { playing_ = false; }

bool Animator::Bind() {
    if (clip.empty()) return false;
    // The same path reuses the last outcome, failure included, so a bad clip is logged once and
    // not tried again until another path is bound.
    if (clip == loadedPath_) return loaded_ != nullptr;
    loadedPath_ = clip;
    targets_.clear();
    std::string why;
    loaded_ = AnimationClip::Load(clip, &why);
    const std::string where = "Animator on " + gameObject()->path() + ": clip \"" + clip + "\": ";
    if (!loaded_) {
        Log::Error(where + why);
        return false;
    }
    for (size_t i = 0; i < loaded_->tracks().size(); ++i) {
        const std::string& path = loaded_->tracks()[i].path;
        GameObject* target = path.empty() ? gameObject() : gameObject()->FindChild(path);
        if (!target) {
            Log::Error(where + "tracks[" + std::to_string(i) + "].path: no child \"" + path + "\"");
            loaded_ = nullptr;
            targets_.clear();
            return false;
        }
        targets_.emplace_back(target);
    }
    return true;
}

void Animator::Update() {
    if (!playing_) return;
    time_ += Time::Get().deltaTime * speed;
    const float length = loaded_->length();
    if (time_ >= length) {
        if (loop && length > 0) {
            // The overshoot is kept: at length 2, time 2.1 becomes 0.1. A length of 0 goes to the
            // other branch, since fmod by 0 gives NaN.
            time_ = std::fmod(time_, length);
        } else {
            time_ = length;
            playing_ = false;
        }
    }
    Sample();
}

void Animator::Sample() {
    const auto& tracks = loaded_->tracks();
    // Targets share the tracks' order; one that is gone is skipped.
    for (size_t i = 0; i < tracks.size(); ++i)
        if (GameObject* target = targets_[i].get()) AnimationClip::Apply(tracks[i], time_, *target);
}

void Animator::Describe(Reflect<Animator>& r) {
    r.field("clip", &Animator::clip)
        .field("loop", &Animator::loop)
        .field("speed", &Animator::speed)
        .method("Play", &Animator::Play)
        .method("Stop", &Animator::Stop);
}

RR_REGISTER(Animator)

}  // namespace rr
