/*
 * Update turns the object frame by frame, while the coroutine begun in Start separately counts
 * down to the scene change.
 */
#include "game/menus/LoadingSpin.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

constexpr float kLoadDelay = 1.0f;  // long enough for the spinner to be seen turning

}  // namespace

void LoadingSpin::Start() { StartCoroutine(Name("LoadGamePlay")); }

// Scaling by the frame time keeps the spin independent of frame rate: 90 degrees per second over a
// 0.02 second frame turns 1.8 degrees.
void LoadingSpin::Update() { transform().Rotate(rotationDirection * Time::Get().deltaTime); }

Routine LoadingSpin::LoadGamePlay() {
    co_await WaitForSeconds(kLoadDelay);
    Log::Info("LoadingSpin: loading the drive");
    SceneManager::Get().LoadScene(std::string(scenes::GamePlay));
}

void LoadingSpin::Describe(Reflect<LoadingSpin>& r) {
    r.field("rotationDirection", &LoadingSpin::rotationDirection).method("LoadGamePlay", &LoadingSpin::LoadGamePlay);
}
RR_REGISTER(LoadingSpin)

}  // namespace rr::game
