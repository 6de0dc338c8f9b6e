#include "game/menus/LoadingManager.h"

#include "engine/core/Log.h"
#include "game/gameplay/SceneRef.h"

namespace rr::game {
namespace {

// The engine holds a finished background build at 0.9 until it may activate, so a gate below
// that always opens; the bar never reaches its end before the switch.
constexpr float kActivateAbove = 0.8f;

}  // namespace

void LoadingManager::Start() { startLoading(); }

void LoadingManager::startLoading() { StartCoroutine(Name("load")); }

Routine LoadingManager::load() {
    asyncOper = SceneManager::Get().LoadSceneAsync(LevelName);
    asyncOper->allowSceneActivation = false;
    // A plain frame wait rather than WaitUntil: this routine always ends while it waits (the
    // scene it loads replaces this screen), and our compiler destroys a lambda held in a
    // co_await expression twice when its routine is ended there.
    std::shared_ptr<AsyncOperation> op = asyncOper;
    while (!op->isDone) co_await NextFrame();
}

void LoadingManager::Update() {
    if (!asyncOper) return;
    Slider* bar = Need(loadingSlider, *this, "loadingSlider");
    if (!bar) return;
    bar->SetValue(asyncOper->progress);
    if (asyncOper->progress > kActivateAbove) ActivateScene();
}

void LoadingManager::ActivateScene() {
    if (!asyncOper) return;
    asyncOper->allowSceneActivation = true;
}

void LoadingManager::Describe(Reflect<LoadingManager>& r) {
    r.field("LevelName", &LoadingManager::LevelName)
        .field("loadingSlider", &LoadingManager::loadingSlider)
        .method("startLoading", &LoadingManager::startLoading)
        .method("ActivateScene", &LoadingManager::ActivateScene)
        .method("load", &LoadingManager::load);
}
RR_REGISTER(LoadingManager)

}  // namespace rr::game
