#include "game/menus/AudioHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/state/GameKeys.h"

namespace rr::game {

int AudioHandler::ClipFor(int task) {
    switch (task) {
        case 1: case 3: case 5: case 8: return 1;
        case 6: case 7: case 9: case 10: return 2;
        default: return 0;  // 0, 2, 4 and every task beyond the tuned ones
    }
}

void AudioHandler::Start() {
    const int pick = ClipFor(Prefs::Get().GetInt(keys::SelectedTask));
    AudioSource* source = audiosource.get();
    if (!source || pick >= static_cast<int>(clips.size())) {
        Log::Debug("AudioHandler on " + gameObject()->path() + ": no music source or too few tunes");
        return;
    }
    source->SetClip(clips[pick].shared());
    // Off and on again: the source starts afresh with the new tune.
    gameObject()->SetActive(false);
    gameObject()->SetActive(true);
}

void AudioHandler::Describe(Reflect<AudioHandler>& r) {
    r.field("audiosource", &AudioHandler::audiosource).field("clips", &AudioHandler::clips);
}

RR_REGISTER(AudioHandler)

}  // namespace rr::game
