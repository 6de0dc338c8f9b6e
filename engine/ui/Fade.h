#pragma once
// A graphic that fades each time its object is switched on: its alpha goes from `from` to `to`
// over `duration` game seconds, then `onDone` runs once (an overlay hides itself there).
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace rr {

class Fade : public Component {
    RR_TYPE(Fade)
public:
    float from = 1;          ///< alpha when the object is switched on
    float to = 0;            ///< alpha at the end
    float duration = 0.5f;   ///< game seconds; 0 or less jumps straight to the end
    Bindings onDone;         ///< run once at the end of each fade

    /// Starts the fade from the beginning.
    void OnEnable() override;
    /// Advances the fade by the frame's game time.
    void Update() override;

private:
    void SetAlpha(float a);
    float elapsed_ = 0;
    bool running_ = false;
};

}  // namespace rr
