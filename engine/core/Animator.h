#pragma once
// Plays a keyframe clip on its object and the children the clip names: doors that swing open,
// a hurdle that starts moving, the arrest scene. Enabling the animator (or activating its object)
// plays the clip from its start; a clip that does not loop holds its last frame and stops.
// A clip file that cannot be read, or a track whose object is missing, is reported once with the
// object and the field, and nothing of it plays: the rest of the scene runs on.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AnimationClip.h"
#include "engine/core/Component.h"

namespace rr {

class Animator : public Component {
    RR_TYPE(Animator)
public:
    std::string clip;   ///< the clip file, under content/ ("animations/door_open.json")
    bool loop = false;  ///< true: starts again from the beginning after the end
    float speed = 1;    ///< clip seconds per game second

    /// Plays the clip from its start (what enabling does).
    void Play();
    /// Holds the clip where it is.
    void Stop();
    /// True while the clip is running.
    bool playing() const { return playing_; }
    /// Clip seconds played since the last start.
    float time() const { return time_; }
    /// Sets a named number that the scene's logic keeps on the animator ("Direction").
    void SetFloat(const std::string& name, float value);
    /// A named number; 0 when it was never set.
    float GetFloat(const std::string& name) const;

    /// Starts the clip.
    void OnEnable() override;
    /// Moves the clip on by this frame's game time.
    void Update() override;

private:
    bool Bind();
    void Sample();
    std::shared_ptr<const AnimationClip> loaded_;
    std::string loadedPath_;
    std::vector<Ref<GameObject>> targets_;  // one per track
    float time_ = 0;
    bool playing_ = false;
    std::vector<std::pair<std::string, float>> floats_;  // few per animator: a list beats a map
};

}  // namespace rr
