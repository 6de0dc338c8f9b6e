#pragma once
// The command line of `rickshaw`.
#include <cstdint>
#include <string>
#include <string_view>

namespace rr::app {

/// What the command line asked for.
struct Options {
    bool headless = false;    ///< no window, no sound device, fixed 1/60 s frames, as fast as it runs
    std::string scene;        ///< start scene; empty: the first of the build list
    std::string scenario;     ///< scenario file to run (implies headless)
    std::string dumpScene;    ///< scene to load and print as JSON
    std::string prefs;        ///< saved-state database; empty: the default place
    long frames = -1;         ///< stop after this many frames; -1: run until asked to quit
    std::string screenshot;   ///< PNG to write after the frames
    int width = 1280;         ///< the window, offscreen picture or headless screen, in pixels
    int height = 720;         ///< see width
    bool sizeGiven = false;   ///< --size was on the command line
    int insets[4] = {0, 0, 0, 0};  ///< the safe area's insets, pixels: left, top, right, bottom
    bool insetsGiven = false; ///< --safe-inset was on the command line
    bool checkLayout = false; ///< lay out every scene's canvases and list what is wrong
    bool render = false;      ///< a scenario draws every frame offscreen with the GL renderer
    long loseContextAt = -1;  ///< drawing offscreen: destroy and re-create the GL context at this frame
    bool autopilot = false;   ///< the autopilot drives the player's vehicle; starts at the drive
    bool soak = false;        ///< random input over the scenes with the game's promises checked
    uint32_t soakSeed = 1;    ///< the soak's input seed
    bool help = false;
};

/// Reads argv. False with a one-line reason in `error` for an unknown flag, a missing or bad
/// value, or flags that cannot go together. Both "--flag value" and "--flag=value" are read.
bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error);

/// Reads "WxH" (two whole numbers from 1 to kMaxScreenSide joined by 'x'). False on anything else.
bool ParseSize(std::string_view text, int& width, int& height);

/// Reads "L,T,R,B" (four whole numbers from 0 to kMaxScreenSide). False on anything else.
bool ParseInsets(std::string_view text, int (&insets)[4]);

/// The largest width or height --size takes.
inline constexpr int kMaxScreenSide = 8192;

/// The usage text printed by --help and after a command-line error.
const char* Usage();

}  // namespace rr::app
