#pragma once
// Runs a scenario against the running game, line by line, on the headless clock: every frame is
// 1/60 s of real time, scaled by the game's time scale like any other frame, run by the game's
// one frame loop on a headless platform (or an offscreen one that draws them). The world, the scene
// manager and the saved-state store are the game's own; the runner only drives them through the
// same doors a player's actions use.
//
// The first line that fails ends the run: a failed expectation is reported with its line number,
// the line, what was expected and what was found.
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/core/HeadlessPlatform.h"
#include "engine/scenario/ObjectPath.h"
#include "engine/scenario/ScenarioScript.h"
#include "engine/scenario/ScenarioVerbs.h"

namespace rr {

/// Runs scripts; one runner may run several in turn on the same world.
class ScenarioRunner {
public:
    /// Real seconds in one scenario frame.
    static constexpr float kFrameSeconds = HeadlessPlatform::kFrameSeconds;
    /// `wait-game` gives up after this many real seconds of frames (600 s = 36000 frames).
    static constexpr double kGiveUpRealSeconds = 600;

    /// Writes the last fully drawn frame to a PNG at the path; false (with an error in the log)
    /// when it could not.
    using FrameCapture = std::function<bool(const std::string& pngPath)>;

    /// Failures are written to `report` (nothing is written when it is null). Frames run on
    /// `platform`, which must count kFrameSeconds a frame; null: a headless one of the runner's own.
    explicit ScenarioRunner(std::ostream* report, Platform* platform = nullptr);

    /// What `screenshot` lines use. A run that draws its frames sets it; without it (a headless
    /// run, nothing drawn) every `screenshot` line fails rather than leaving its picture out.
    void SetFrameCapture(FrameCapture capture) { capture_ = std::move(capture); }

    /// Runs every line in order and stops at the first that fails. True when all passed.
    bool Run(const ScenarioScript& script);

    /// The failure as reported, empty after a passing run.
    const std::string& failure() const { return failure_; }
    /// The line number that failed, 0 when none did.
    int failedLine() const { return failedLine_; }
    /// Frames this runner has run.
    long frames() const { return frames_; }

    // For verb handlers.
    /// Runs one frame of kFrameSeconds.
    void Frame();
    /// Runs n frames of kFrameSeconds.
    void Frames(long n);
    /// The object a PATH word names, or null with the reason.
    PathLookup Find(const ScenarioToken& path) const;

private:
    ScenarioOutcome Execute(const ScenarioLine& line);
    ScenarioOutcome Screenshot(const std::string& path);
    std::ostream* report_;
    HeadlessPlatform headless_;
    Platform* platform_;
    std::string failure_;
    int failedLine_ = 0;
    long frames_ = 0;
    FrameCapture capture_;
};

}  // namespace rr
