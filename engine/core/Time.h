#pragma once
// Game time. Frame time is the real frame time times the global time scale; game time sums it.
// Everything the game delays (scheduled calls, routine waits, fixed steps) counts game time.

namespace rr {

/// The engine's clock, advanced once at the start of each frame.
struct Time {
    /// Shorthand for the running Engine's clock.
    static Time& Get() { return *current_; }

    float timeScale = 1.0f;          ///< global; 0 stops game time
    float deltaTime = 0;             ///< game seconds this frame
    float unscaledDeltaTime = 0;     ///< real seconds this frame
    float fixedDeltaTime = 0.02f;    ///< game seconds per physics step
    float maximumDeltaTime = 1.0f / 3.0f;  ///< longest real frame time counted (a stall is not a leap)
    double time = 0;                 ///< game seconds since start
    double unscaledTime = 0;         ///< real seconds since start
    long frameCount = 0;             ///< frames begun since start
    bool paused = false;             ///< app in the background: no time passes at all

    /// Starts a frame that took `realSeconds`.
    void Advance(float realSeconds);
    void Reset() { *this = Time(); }

private:
    friend class Engine;
    static inline Time* current_ = nullptr;
};

}  // namespace rr
