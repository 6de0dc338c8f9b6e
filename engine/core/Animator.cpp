/*
 * Runs a clip's clock and hands each moment to AnimationClip::Apply. OnEnable calls Play, which
 * rewinds, lets Bind load the clip and find one target per track, and poses the first frame at
 * once; Update then moves the clock, poses again and sends the events passed. `playing_` becomes
 * true only through a successful Bind, so Update and Sample use `loaded_` without a null check.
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

void Animator::SetFloat(const std::string& name, float value) {
    for (auto& [n, v] : floats_)
        if (n == name) {
            v = value;
            return;
        }
    floats_.emplace_back(name, value);
}

float Animator::GetFloat(const std::string& name) const {
    for (const auto& [n, v] : floats_)
        if (n == name) return v;
    return 0;
}

bool Animator::Bind() {
    if (clip.empty()) return false;
    // The outcome for a path is remembered, failure included, so a bad clip is logged once and not
    // tried again until `clip` changes.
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
    const float from = time_;
    time_ += Time::Get().deltaTime * speed;
    const float length = loaded_->length();
    bool wrapped = false;
    if (time_ >= length) {
        // A looping clip of length 0 ends like one that does not loop, since fmod by 0 gives no
        // number.
        if (loop && length > 0) {
            time_ = std::fmod(time_, length);
            wrapped = true;
        } else {
            time_ = length;
            playing_ = false;
        }
    }
    Sample();
    // Events passed this frame, in order; a loop that came round also fires the ones at its start.
    const auto& events = loaded_->events();
    if (events.empty()) return;
    // Open at the start and closed at the end, so an event on a frame's exact time is not sent
    // again by the next frame.
    const auto fire = [&](float after, float upTo) {
        for (const AnimationClip::Event& e : events)
            if (e.time > after && e.time <= upTo) gameObject()->SendMessage(Name(e.message));
    };
    if (wrapped) {
        // With length 2, going from 1.9 to 2.1 wraps to 0.1: this sends events after 1.9 up to 2,
        // then those from 0 to 0.1. The -1 lets an event at 0 count.
        fire(from, length);
        fire(-1, time_);
    } else {
        fire(from, time_);
    }
}

void Animator::Sample() {
    const auto& tracks = loaded_->tracks();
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
