#pragma once
// One photo spot. Driving into it slows the world to a fifth and cuts to the spot's camera, which
// takes the picture; 0.8 s of game time later (4 s of real time) normal speed returns, the next
// spot of the chain appears (or, for the last one, the task is won), the counter moves on and the
// spot is gone 0.2 s after that. The cameras stay on after the spot has gone.
#include "engine/core/Component.h"
#include "game/gameplay/PhotosHander.h"
#include "game/gameplay/photoCameraHandle.h"

namespace rr::game {

class PhotoController : public Component {
    RR_TYPE(PhotoController)
public:
    Ref<photoCameraHandle> PCH;  ///< the spot's photo camera script
    Ref<GameObject> camera;      ///< the spot's photo camera object
    Ref<GameObject> MainCamera;  ///< the main camera, shown with the photo camera
    Ref<GameObject> NextPhoto;   ///< the next spot of the chain (optional)
    bool isFinal = false;        ///< the last spot: its picture wins the task
    Ref<PhotosHander> PH;        ///< the objective's counter
    Ref<GameObject> gameplay;    ///< the "GamePlayController" object

    /// Photo slow motion, as a time scale.
    static constexpr float kPhotoTimeScale = 0.2f;

    /// Keeps the photo camera off until the spot is reached.
    void Start() override;
    /// The player's vehicle reaches the spot.
    void OnTriggerEnter(Collider* other) override;
    /// After the picture: normal speed, the next spot, the counter, the spot removed.
    void Reset();

private:
    bool reached_ = false;  // several colliders of one vehicle must not take the picture twice
};

}  // namespace rr::game
