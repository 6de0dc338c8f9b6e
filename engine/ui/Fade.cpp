/*
 * Drives the alpha of the graphics on its object. OnEnable rewinds the clock and Update moves it
 * on; from 1 to 0 over 0.5 s, 0.125 s in gives k = 0.25 and alpha 0.75.
 */
#include "engine/ui/Fade.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

namespace rr {

void Fade::OnEnable() {
    elapsed_ = 0;
    running_ = true;
    SetAlpha(from);
}

void Fade::Update() {
    if (!running_) return;
    elapsed_ += Time::Get().deltaTime;
    const float k = duration > 0 ? std::min(elapsed_ / duration, 1.0f) : 1.0f;
    SetAlpha(from + (to - from) * k);
    if (k < 1) return;
    // Cleared before the bindings run, so a fade they restart through OnEnable keeps running.
    running_ = false;
    InvokeBindings(onDone);  // may switch this object off
}

void Fade::SetAlpha(float a) {
    for (Graphic* g : gameObject()->GetComponents<Graphic>()) g->color.w = a;
}

void Fade::Describe(Reflect<Fade>& r) {
    r.field("from", &Fade::from).field("to", &Fade::to).field("duration", &Fade::duration).field("onDone", &Fade::onDone);
}
RR_REGISTER(Fade)

}  // namespace rr
