/*
 * Start settles which manager holds the static instance; Update then checks the active scene every
 * frame to keep or destroy the object.
 */
#include "game/menus/MusicManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace rr::game {
namespace {

constexpr int kLastMusicScene = 1;  // build indices 0 and 1 share the menu music

// A holder already being destroyed counts as gone, so a newcomer takes its place instead of
// removing itself.
bool Live(const MusicManager* m) { return m && !m->gameObject()->destroying(); }

}  // namespace

void MusicManager::Start() {
    if (Live(instance.get()) && instance.get() != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

void MusicManager::Update() {
    GameObject* self = gameObject();
    if (self->destroying()) return;
    const int index = SceneManager::Get().activeBuildIndex();
    if (index == 0 || index == kLastMusicScene) GameObject::DontDestroyOnLoad(self);
    else GameObject::Destroy(self);
}

void MusicManager::Describe(Reflect<MusicManager>&) {}

RR_REGISTER(MusicManager)

}  // namespace rr::game
