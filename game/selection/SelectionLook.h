#pragma once
// What the selection panels share: the tints they paint buttons, stars and arrows with, and the
// small steps every panel operation is made of. A reference or list entry the scene left empty
// ends the operation that needs it, quietly, with one debug line naming the panel and the field.
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/menus/SoundController.h"

namespace rr::game::look {

inline constexpr glm::vec4 kWhite{1, 1, 1, 1};          ///< a button at rest
inline constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1};  ///< the chosen task or bus
inline constexpr glm::vec4 kYellow{1, 0.92f, 0.016f, 1};  ///< an earned star
inline constexpr glm::vec4 kRed{1, 0, 0, 1};            ///< an arrow held down

/// One debug line: "<Type> on <object>: <what>".
inline void Missing(const Component& owner, const std::string& what) {
    Log::Debug(owner.typeInfo().name + " on " + owner.gameObject()->path() + ": " + what);
}

/// The object behind a reference, or nullptr with a debug line naming the field.
inline GameObject* Need(const Ref<GameObject>& ref, const Component& owner, const char* field) {
    GameObject* o = ref.get();
    if (!o) Missing(owner, std::string(field) + " is not set");
    return o;
}

/// Entry `i` of a list of scene objects, or nullptr (with a debug line) when the list is too
/// short or the entry is empty.
inline GameObject* Entry(const std::vector<Ref<GameObject>>& list, int i, const Component& owner, const char* field) {
    GameObject* o = i >= 0 && i < static_cast<int>(list.size()) ? list[i].get() : nullptr;
    if (!o) Missing(owner, std::string(field) + "[" + std::to_string(i) + "] is not set");
    return o;
}

/// Shows or hides a referenced object; false when the scene left it empty.
inline bool Show(const Ref<GameObject>& ref, bool on, const Component& owner, const char* field) {
    GameObject* o = Need(ref, owner, field);
    if (o) o->SetActive(on);
    return o != nullptr;
}

/// Shows or hides list entry `i`; false when there is no such entry.
inline bool ShowEntry(const std::vector<Ref<GameObject>>& list, int i, bool on, const Component& owner,
                      const char* field) {
    GameObject* o = Entry(list, i, owner, field);
    if (o) o->SetActive(on);
    return o != nullptr;
}

/// The button click every panel button makes first; false when the panel has no sounds.
inline bool Click(const Ref<SoundController>& sounds, const Component& owner) {
    SoundController* s = sounds.get();
    if (!s) {
        Missing(owner, "soundController is not set");
        return false;
    }
    s->ButtonClick();
    return true;
}

}  // namespace rr::game::look
