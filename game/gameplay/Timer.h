#pragma once
// The countdown of a checkpoint task. It counts the time left down in fixed ticks, shows it every
// frame, flashes the hurry label once about 11 s before the end, and tells the gameplay controller
// "TimesUp" when the time has run out.
//
// Times are in sixtieths of a second (1800 is 30 s): a tick takes `Interval` off every
// `Interval` / 60 game seconds, so the count always falls by 60 a second and `Interval` only sets
// how coarse the steps are. The ticks are scheduled calls, so slow motion slows the clock too.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace rr::game {

class Timer : public Component {
    RR_TYPE(Timer)
public:
    float MaxTime = 0;             ///< time ResetTimer restores, sixtieths of a second
    float CurrentTime = 0;         ///< time left, sixtieths of a second
    float CurrentTimeSeconds = 0;  ///< time left in seconds, refreshed every frame
    float Interval = 7;            ///< size of one tick, sixtieths of a second
    std::string formatedTime;      ///< the text shown last
    Ref<Text> TimerText;           ///< where the time left is shown
    Ref<GameObject> gController;   ///< receives "TimesUp": the "GamePlayController" object
    Ref<GameObject> HurryText;     ///< the hurry label (optional)
    bool isHurry = false;          ///< the hurry label is showing, or is held back
    bool isRunning = false;        ///< ticks are scheduled
    bool isCheckPointFormat = false;  ///< minutes:seconds:sixtieths instead of minutes:seconds

    /// Hides the hurry label, stops the clock and holds the hurry label back for 5 s.
    void Start() override;
    /// Refreshes the seconds value and the label, running or not.
    void Update() override;

    /// Starts or restarts the countdown at `startTime` (sixtieths of a second).
    void StartTimer(float startTime);
    /// Stops ticking and keeps the time left.
    void StopTimer();
    /// The same as StopTimer, for the scene's controls.
    void PauseTimer();
    /// Goes on ticking from the time left (nothing when it is already running).
    void ResumeTimer();
    /// Puts MaxTime back as the time left, without starting the clock.
    void ResetTimer();
    /// The display text for the time left; shows or hides the hurry label as the time asks.
    std::string GetTImeValueFormated();

    /// One tick: takes Interval off and checks for the end.
    void TimerTickMS();
    /// Ends the hold on the hurry label after the first 5 s.
    void InitHuury();
    /// Hides the hurry label.
    void HideHurry();

    /// `time` (sixtieths of a second) read as a clock duration, "HH:MM:SS" or "HH:MM"; because
    /// of the unit the player reads minutes, seconds (and sixtieths).
    static std::string Format(float time, bool threeFields);

private:
    void ScheduleTicks();
};

}  // namespace rr::game
