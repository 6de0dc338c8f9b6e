#include "game/gameplay/Timer.h"

#include <cmath>

#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

constexpr float kHurryHoldSeconds = 5.0f;  // no hurry label in the first 5 s of the countdown's life
constexpr float kHurryShowSeconds = 5.0f;
constexpr float kHurryLow = 650;   // the hurry window, sixtieths: above this ...
constexpr float kHurryHigh = 700;  // ... and at most this (about 10.8 s to 11.7 s left)

// At least two digits.
std::string TwoDigits(long long n) {
    std::string digits = std::to_string(n);
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return digits;
}

}  // namespace

std::string Timer::Format(float time, bool threeFields) {
    // A clock duration of `time` seconds, taken to the millisecond and then cut to whole
    // seconds. A clock that ran out reads zero: no time left is never shown as less than none.
    double t = std::isfinite(time) ? time : 0.0;
    t = std::fmax(0.0, std::fmin(1e12, t));
    const long long ms = std::llround(t * 1000.0);
    const long long total = ms / 1000;
    const long long hours = (total / 3600) % 24;
    const long long minutes = (total / 60) % 60;
    const long long seconds = total % 60;
    if (threeFields) return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
    return TwoDigits(hours) + ":" + TwoDigits(minutes);
}

void Timer::Start() {
    if (HurryText) HurryText->SetActive(false);
    StopTimer();
    isHurry = true;
    Invoke(calls::InitHuury, kHurryHoldSeconds);
}

void Timer::Update() {
    CurrentTimeSeconds = CurrentTime / 60.0f;
    formatedTime = GetTImeValueFormated();
    // Formatted once more for the label; the hurry rule has nothing new to do the second time.
    if (TimerText) TimerText->SetText(GetTImeValueFormated());
}

void Timer::ScheduleTicks() {
    const float period = Interval / 60.0f;
    InvokeRepeating(calls::TimerTickMS, period, period);
}

void Timer::StartTimer(float startTime) {
    if (isRunning) CancelInvoke(calls::TimerTickMS);
    ScheduleTicks();
    isRunning = true;
    CurrentTime = startTime;
    if (TimerText) TimerText->SetText(GetTImeValueFormated());
}

void Timer::StopTimer() {
    if (!isRunning) return;
    isRunning = false;
    CancelInvoke(calls::TimerTickMS);
}

void Timer::PauseTimer() { StopTimer(); }

void Timer::ResumeTimer() {
    if (isRunning) return;
    ScheduleTicks();
    isRunning = true;
}

void Timer::ResetTimer() { CurrentTime = MaxTime; }

void Timer::TimerTickMS() {
    CurrentTime -= Interval;
    if (CurrentTime > 0) return;
    // Time over: the last tick's overshoot is dropped, the clock stops at zero. The clock still counts as running, so ResumeTimer does nothing until it is
    // stopped or started afresh.
    CurrentTime = 0;
    CancelInvoke(calls::TimerTickMS);
    if (Need(gController, *this, "gController")) gController->SendMessage(messages::TimesUp);
}

std::string Timer::GetTImeValueFormated() {
    if (CurrentTime > kHurryLow && CurrentTime <= kHurryHigh && !isHurry) {
        isHurry = true;
        if (HurryText) HurryText->SetActive(true);
        Invoke(calls::HideHurry, kHurryShowSeconds);
    } else if (CurrentTime > kHurryHigh && isHurry) {
        HideHurry();
    }
    return Format(CurrentTime, isCheckPointFormat);
}

void Timer::InitHuury() { isHurry = false; }

void Timer::HideHurry() {
    if (HurryText) HurryText->SetActive(false);
    isHurry = false;
}

void Timer::Describe(Reflect<Timer>& r) {
    r.field("MaxTime", &Timer::MaxTime)
        .field("CurrentTime", &Timer::CurrentTime)
        .field("CurrentTimeSeconds", &Timer::CurrentTimeSeconds)
        .field("Interval", &Timer::Interval)
        .field("formatedTime", &Timer::formatedTime)
        .field("TimerText", &Timer::TimerText)
        .field("gController", &Timer::gController)
        .field("HurryText", &Timer::HurryText)
        .field("isHurry", &Timer::isHurry)
        .field("isRunning", &Timer::isRunning)
        .field("isCheckPointFormat", &Timer::isCheckPointFormat)
        .method(messages::StartTimer.data(), &Timer::StartTimer)
        .method("StopTimer", &Timer::StopTimer)
        .method("PauseTimer", &Timer::PauseTimer)
        .method("ResumeTimer", &Timer::ResumeTimer)
        .method("ResetTimer", &Timer::ResetTimer)
        .method(calls::TimerTickMS.data(), &Timer::TimerTickMS)
        .method(calls::InitHuury.data(), &Timer::InitHuury)
        .method(calls::HideHurry.data(), &Timer::HideHurry);
}
RR_REGISTER(Timer)

}  // namespace rr::game
