#pragma once
// Keeps one menu music object playing while the player moves between the first two scenes of the
// build list, and removes it as soon as any other scene is loaded. A music object arriving with a
// scene while one already plays is a duplicate and removes itself.
#include "engine/core/Component.h"

namespace rr::game {

class MusicManager : public Component {
    RR_TYPE(MusicManager)
public:
    /// The live music manager; reads empty once it has been destroyed.
    static inline Ref<MusicManager> instance;

    /// Becomes the live manager, or removes its object as a duplicate.
    void Start() override;
    /// Survives loads while the scene is at build index 0 or 1; otherwise goes.
    void Update() override;
};

}  // namespace rr::game
