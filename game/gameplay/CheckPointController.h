#pragma once
// One checkpoint against the clock. Driving through it ticks, hides its marker and, 0.2 s later,
// removes it, reveals the next checkpoint (or, for the last one, wins the task), moves the counter
// on and restarts the countdown with the time allowed for the next leg.
//
// Task 3 uses its checkpoint differently: the vehicle stops to let a passenger go, so the release
// screen shows, then the crowd after 2 s and the pause screen after 7 s, and the checkpoint stays
// where it is without counting, revealing or restarting anything.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "game/gameplay/CheckPointHander.h"
#include "game/gameplay/Timer.h"

namespace rr::game {

class CheckPointController : public Component {
    RR_TYPE(CheckPointController)
public:
    Ref<GameObject> NextCheckPoint;      ///< the next checkpoint of the chain (optional)
    float NextCPTime = 0;                ///< countdown for the next leg, sixtieths of a second
    bool isFinal = false;                ///< the last checkpoint: passing it wins the task
    Ref<CheckPointHander> CPH;           ///< the objective's counter
    Ref<GameObject> gameplay;            ///< the "GamePlayController" object
    Ref<Timer> ChTimer;                  ///< the task's countdown
    Ref<GameObject> RealsePerSonScreen;  ///< task 3: the release screen
    Ref<GameObject> PausedScreen;        ///< task 3: the pause screen after 7 s
    Ref<GameObject> Janta;               ///< task 3: the crowd shown after 2 s
    Ref<AudioSource> Tick;               ///< its object is shown when passed, which plays it

    /// The task whose checkpoint releases a passenger instead of counting.
    static constexpr int kReleaseTask = 3;

    /// Hides the tick until the checkpoint is passed.
    void Start() override;
    /// The player's vehicle passes the checkpoint.
    void OnTriggerEnter(Collider* other) override;
    /// Removes the checkpoint and moves the chain, the counter and the countdown on.
    void Reset();
    /// Task 3: the release screen gives way to the crowd.
    void showJanta();
    /// Task 3: the pause screen.
    void PausedClick();
    /// Task 3: the band's stop, reached; it stays where others move on to the next checkpoint.
    bool reachedStop() const { return reachedStop_; }

private:
    bool passed_ = false;  // several colliders of one vehicle must not count it twice
    bool reachedStop_ = false;
};

}  // namespace rr::game
