/*
 * Runs the spawn timer and leaves the cloning to the subclass.
 */
#include "game/world/DrumSpawner.h"

#include "engine/core/Time.h"

namespace rr::game {
namespace {

constexpr float kPeriod = 5.0f;

}  // namespace

void DrumSpawner::Start() { next_spawn_time = static_cast<float>(Time::Get().time) + kPeriod; }

void DrumSpawner::Update() {
    // The next due time builds on the last one, so delays don't add up: due at 5.0, spawned at
    // 5.02, next due at 10.0.
    if (Time::Get().time > next_spawn_time && Spawn()) next_spawn_time += kPeriod;
}

}  // namespace rr::game
