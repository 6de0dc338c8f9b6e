#pragma once
// The game's sound service: owns the mixer and the device, keeps every playing source's gains in
// step with where it and the listener stand, and feeds the device once a frame.
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/core/World.h"

namespace rr {

class AudioSource;
class AudioListener;

/// Where placed sounds are heard from.
struct ListenerPose {
    glm::vec3 position{0};
    glm::vec3 right{1, 0, 0};  ///< sounds on this side pan to the right ear
};

class AudioSystem : public System {
public:
    /// Shorthand for the running Engine's sound service.
    static AudioSystem& Get() { return *current_; }

    /// Starts `device` on the mixer, stopping the one before. A device that will not start is
    /// replaced by the null device, so the game plays on silently. nullptr: no device at all.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    /// The device being fed, or nullptr.
    AudioDevice* device() const { return device_.get(); }
    /// The mixer every source plays through.
    Mixer& mixer() { return mixer_; }
    /// Stops the device and every voice (app shutdown, end of a test).
    void Shutdown();

    /// Holds every sound where it is, and the device with it; false resumes where it was.
    void SetPaused(bool paused);
    /// True while SetPaused(true) holds.
    bool paused() const { return mixer_.paused(); }

    /// The live listener (the most recently enabled one), or nullptr.
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }
    /// The listener's position and right side; the world origin facing +Z without a listener.
    ListenerPose listenerPose() const;

    /// Updates the gains of every source that may be sounding, then lets the device advance.
    void EndFrame() override;

    /// A source became active: its gains are kept up to date while it sounds.
    void Track(AudioSource* s);
    /// A source went inactive or away.
    void Untrack(AudioSource* s);
    /// A listener became active.
    void AddListener(AudioListener* l);
    /// A listener went inactive or away.
    void RemoveListener(AudioListener* l);

private:
    friend class Engine;
    static inline AudioSystem* current_ = nullptr;
    AudioSystem() = default;
    Mixer mixer_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
};

/// The door the app uses for the whole of the game's sound.
struct Audio {
    /// The app went to the background (true) or came back (false): every sound holds where it is
    /// and resumes from the same sample.
    static void SetPaused(bool paused) { AudioSystem::Get().SetPaused(paused); }
    /// True while the app's sound is held.
    static bool paused() { return AudioSystem::Get().paused(); }
};

}  // namespace rr
