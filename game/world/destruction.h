#pragma once
// A breakable object (crate, stall, barrel stack): something hard enough flies it apart into its
// chunks; a player vehicle only breaks the fatal kind (Health 1), and that ends the run in slow
// motion behind a blackout.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace rr::game {

class destruction : public Component {
    RR_TYPE(destruction)
public:
    std::vector<Ref<GameObject>> Chunks;      ///< the pieces that appear and fly off
    std::vector<Ref<GameObject>> HidingObjs;  ///< shown while whole, hidden once broken
    int Health = 100;                         ///< 1 marks the kind a player's touch fails the run on
    float ExplosionForce = 200.0f;            ///< push on each chunk, along its own back
    float ChunksRotation = 20.0f;             ///< spin on each chunk
    float strength = 5.0f;                    ///< impact speed above which a non-player body breaks it
    bool BreakByClick = false;                ///< cleared by a tap; nothing reads it
    bool DestroyAftertime = true;             ///< remove the object `time` seconds after it breaks
    float time = 15.0f;                       ///< seconds from breaking to removal
    Ref<GameObject> FX;                       ///< shown when it breaks (optional)
    Ref<GameObject> blackout;                 ///< shown when it fails the run
    bool AutoDestroy = true;                  ///< not read
    float AutoDestTime = 2.0f;                ///< not read

    /// A varied crack (sound pitch) and the whole-object dressing shown.
    void Start() override;
    /// Breaks on a hard enough hit; a fatal one by the player fails the run.
    void OnCollisionEnter(const Collision& c) override;
    /// A tap only clears BreakByClick.
    void OnPointerTap() override;

    /// Removes the broken object (and the chunks under it).
    void DestructObject();
    /// Blackout, slow motion, and "GameOver" to the controller 0.2 game seconds later.
    Routine levelfailed();

private:
    void Break();
};

}  // namespace rr::game
