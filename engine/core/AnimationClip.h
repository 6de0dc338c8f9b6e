#pragma once
// A keyframe clip read from a clip file under content/ (format: engine/scene/FORMAT.md, "Animation
// clips"): tracks of position, rotation, scale or active keys, each on the animated object or a
// child of it named by path. Values between keys are blended linearly (rotations along the short
// arc); an active track holds each key's value until the next.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace rr {

class GameObject;

class AnimationClip {
public:
    /// What a track moves.
    enum class Property { Position, Rotation, Scale, Active };
    /// One keyframe: a time in seconds and a value (Euler degrees for rotations; x 0 or 1 for active).
    struct Key {
        float time = 0;
        glm::vec3 value{0};
    };
    /// One animated property of one object.
    struct Track {
        std::string path;  ///< child path below the animated object; empty: the object itself
        Property property = Property::Position;
        std::vector<Key> keys;  ///< in rising time order, at least one
    };

    /// A named message sent to the animated object when the clip passes `time` (a door's
    /// "opened" moment, a figure stepping out).
    struct Event {
        float time = 0;
        std::string message;
    };

    /// Reads a clip from the text of a clip file; nullptr with the field at fault in `why`.
    static std::shared_ptr<const AnimationClip> Parse(std::string_view text, std::string* why);
    /// Reads the clip file at `path` under the content folder, once per path; nullptr with the
    /// reason in `why` (a bad path or file).
    static std::shared_ptr<const AnimationClip> Load(const std::string& path, std::string* why);

    /// Seconds from the first frame to the last key (or the file's own `length`).
    float length() const { return length_; }
    /// The tracks, in file order.
    const std::vector<Track>& tracks() const { return tracks_; }
    /// The events, in rising time order.
    const std::vector<Event>& events() const { return events_; }

    /// Puts the track's value at `time` on `target` (clamped to the first and last key).
    static void Apply(const Track& track, float time, GameObject& target);

private:
    float length_ = 0;
    std::vector<Track> tracks_;
    std::vector<Event> events_;
};

}  // namespace rr
