/*
 * Turns clip JSON into tracks of timed keys plus a list of timed messages, and puts a track's
 * value for a given moment on an object. Parse works from the outside in through ReadTrack,
 * ReadKey and ReadProperty, and the first fault ends it with a text naming the place, such as
 * "tracks[0].keys[2]: time below 0". Load puts file reading and a cache in front of Parse. Apply
 * relies on Parse having refused empty key lists and times that do not rise.
 */
#include "engine/core/AnimationClip.h"

#include <algorithm>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/ContentDir.h"
#include "engine/core/Euler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace rr {
namespace {

using json = nlohmann::json;

// Returns false so that a reader can note the reason and refuse in one statement; `why` may be
// null when the caller wants no text.
bool Fail(std::string* why, const std::string& text) {
    if (why) *why = text;
    return false;
}

// Matches exact lower-case names and leaves `out` alone when none fits.
bool ReadProperty(const json& j, AnimationClip::Property* out) {
    static const std::pair<const char*, AnimationClip::Property> names[] = {
        {"position", AnimationClip::Property::Position},
        {"rotation", AnimationClip::Property::Rotation},
        {"scale", AnimationClip::Property::Scale},
        {"active", AnimationClip::Property::Active},
    };
    if (!j.is_string()) return false;
    for (const auto& [name, p] : names)
        if (j.get<std::string>() == name) {
            *out = p;
            return true;
        }
    return false;
}

bool ReadKey(const json& j, AnimationClip::Property p, AnimationClip::Key* key, const std::string& at,
             std::string* why) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number())
        return Fail(why, at + ": a key is [time, value]");
    key->time = j[0].get<float>();
    if (key->time < 0) return Fail(why, at + ": time below 0");
    const json& v = j[1];
    if (p == AnimationClip::Property::Active) {
        if (!v.is_boolean()) return Fail(why, at + ": an active key's value is true or false");
        // On and off are stored as 1 and 0 in all three parts; Apply tells them apart by x above
        // 0.5.
        key->value = glm::vec3(v.get<bool>() ? 1.0f : 0.0f);
        return true;
    }
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        return Fail(why, at + ": the value is [x, y, z]");
    key->value = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
}

bool ReadTrack(const json& j, AnimationClip::Track* track, const std::string& at, std::string* why) {
    if (!j.is_object()) return Fail(why, at + ": a track is an object");
    for (const auto& [k, v] : j.items())
        if (k != "path" && k != "property" && k != "keys") return Fail(why, at + ": unknown key \"" + k + "\"");
    if (j.contains("path")) {
        if (!j["path"].is_string()) return Fail(why, at + ".path: a string");
        track->path = j["path"].get<std::string>();
    }
    // The property has to be known before the keys are read, since it decides whether ReadKey
    // expects a boolean or three numbers.
    if (!j.contains("property") || !ReadProperty(j["property"], &track->property))
        return Fail(why, at + ".property: one of \"position\", \"rotation\", \"scale\", \"active\"");
    // On a const json, [] with a missing name is undefined behaviour, so contains is asked first.
    const json* keys = j.contains("keys") ? &j["keys"] : nullptr;
    if (!keys || !keys->is_array() || keys->empty()) return Fail(why, at + ".keys: a list of at least one key");
    for (size_t i = 0; i < keys->size(); ++i) {
        AnimationClip::Key key;
        const std::string keyAt = at + ".keys[" + std::to_string(i) + "]";
        if (!ReadKey((*keys)[i], track->property, &key, keyAt, why)) return false;
        // Equal times are refused too: keys at 0, 1, 1 fail at keys[2]. Apply's binary search
        // needs the order, and strict rising keeps the span between neighbours above zero.
        if (!track->keys.empty() && key.time <= track->keys.back().time)
            return Fail(why, keyAt + ": times must rise from key to key");
        track->keys.push_back(key);
    }
    return true;
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationClip::Parse(std::string_view text, std::string* why) {
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        Fail(why, "not JSON");
        return nullptr;
    }
    if (!j.is_object()) {
        Fail(why, "a clip is an object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    for (const auto& [k, v] : j.items())
        if (k != "length" && k != "tracks" && k != "events") {
            Fail(why, "unknown key \"" + k + "\"");
            return nullptr;
        }
    if (!j.contains("tracks") || !j["tracks"].is_array()) {
        Fail(why, "tracks: a list of tracks");
        return nullptr;
    }
    const json& tracks = j["tracks"];
    for (size_t i = 0; i < tracks.size(); ++i) {
        Track track;
        if (!ReadTrack(tracks[i], &track, "tracks[" + std::to_string(i) + "]", why)) return nullptr;
        clip->length_ = std::max(clip->length_, track.keys.back().time);
        clip->tracks_.push_back(std::move(track));
    }
    if (j.contains("events")) {
        const json& events = j["events"];
        if (!events.is_array()) {
            Fail(why, "events: a list of [time, \"Message\"]");
            return nullptr;
        }
        for (size_t i = 0; i < events.size(); ++i) {
            const json& e = events[i];
            if (!e.is_array() || e.size() != 2 || !e[0].is_number() || e[0].get<float>() < 0 || !e[1].is_string() ||
                e[1].get<std::string>().empty()) {
                Fail(why, "events[" + std::to_string(i) + "]: [time, \"Message\"] with a time of 0 or more");
                return nullptr;
            }
            clip->events_.push_back({e[0].get<float>(), e[1].get<std::string>()});
        }
        // The file may list events in any order; the stable sort keeps file order for those at the
        // same time, which is the order Animator sends them in.
        std::stable_sort(clip->events_.begin(), clip->events_.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
        if (!clip->events_.empty()) clip->length_ = std::max(clip->length_, clip->events_.back().time);
    }
    // Read last so that it replaces the computed length. With a last key at 2, a length of 3 holds
    // the final pose a second longer, and 1.5 ends the clip before that key is reached.
    if (j.contains("length")) {
        if (!j["length"].is_number() || j["length"].get<float>() < 0) {
            Fail(why, "length: a number of seconds, 0 or more");
            return nullptr;
        }
        clip->length_ = j["length"].get<float>();
    }
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& path, std::string* why) {
    // Clips are shared by every animator that plays them; a bad file is read again next time,
    // so a fixed file plays without a restart.
    static std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> cache;
    // The content folder is part of the key, so the same path under another folder is a separate
    // clip.
    const std::string key = ContentDir() + "|" + path;
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    const auto file = ContentPath(ContentDir(), path, why);
    if (!file) return nullptr;
    const auto text = ReadContentFile(*file, why, 1u << 20);
    if (!text) return nullptr;
    auto clip = Parse(*text, why);
    if (clip) cache[key] = clip;
    return clip;
}

void AnimationClip::Apply(const Track& track, float time, GameObject& target) {
    const auto& keys = track.keys;
    // The key at or before `time`, and the blend towards the next one.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    // With keys at 0, 1 and 3 and a time of 1.5, `next` is the key at 3, so a is the key at 1, b
    // the key at 3, and f is 0.5 / 2 = 0.25. Before the first key or from the last one on, a and b
    // are the same key, the span is 0 and f stays 0.
    const Key& a = next == keys.begin() ? keys.front() : *(next - 1);
    const Key& b = next == keys.end() ? keys.back() : *next;
    const float span = b.time - a.time;
    const float f = span > 0 ? std::clamp((time - a.time) / span, 0.0f, 1.0f) : 0.0f;
    Transform& t = target.transform();
    switch (track.property) {
        case Property::Position: t.SetLocalPosition(glm::mix(a.value, b.value, f)); break;
        case Property::Scale: t.SetLocalScale(glm::mix(a.value, b.value, f)); break;
        case Property::Rotation:
            // The angles become quaternions before blending, so only the end poses count: a turn
            // from 0 to 360 about one axis does not move, and a full spin needs keys in between.
            t.SetLocalRotation(glm::slerp(FromEulerDegrees(a.value), FromEulerDegrees(b.value), f));
            break;
        case Property::Active: {
            const bool on = (next == keys.begin() ? a : *(next - 1)).value.x > 0.5f;
            if (target.activeSelf() != on) target.SetActive(on);
            break;
        }
    }
}

}  // namespace rr
