/*
 * Turns the argument vector into an Options value, or into one line saying why it was refused.
 * ParseOptions resets the result, reads the arguments once from left to right, and only then looks
 * at which flags were given together, so their order on the line does not matter to those checks.
 * An empty string or -1 in a field means "not given", and the combination checks rest on that.
 * ParseSize and ParseInsets do the stricter text work and write to the caller's variables only
 * when the whole text is good. Nothing is kept between calls.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>

namespace rr::app {

// The text is one string literal, so the caller must not free it. Its numbers are typed by hand:
// 36000 repeats kSoakFrames in app/Game.cpp, 1280x720 the defaults in Options, and 8192
// kMaxScreenSide. Change them together.
const char* Usage() {
    return "usage: rickshaw [options]\n"
           "  (no options)          play in a window, from the first scene of the build list\n"
           "  --headless            no window and no sound; fixed 1/60 s frames, run as fast as possible\n"
           "  --scene NAME          start at the scene NAME\n"
           "  --scenario FILE       run a scenario script headless; the exit status says pass (0) or fail (1)\n"
           "  --render              with --scenario: draw every frame offscreen with the real renderer,\n"
           "                        so the script's screenshot \"FILE\" lines can write PNGs\n"
           "  --autopilot           start at the drive (the saved task and vehicle) with the autopilot at\n"
           "                        the wheel; with --scene, wherever a vehicle is to be driven\n"
           "  --soak SEED           headless: seeded random taps, drags, holds, keys, tilt and app\n"
           "                        switches over every scene of the build list (or --scene), the\n"
           "                        game's promises checked every frame; --frames N in all (default\n"
           "                        36000); a failure prints the seed and the last 50 inputs\n"
           "  --dump-scene NAME     load NAME headless, run its creation handlers, print it as JSON\n"
           "  --prefs PATH          the saved-state database (default: $RICKSHAW_PREFS or\n"
           "                        $XDG_DATA_HOME/rickshaw-road/prefs.db)\n"
           "  --frames N            stop after N frames\n"
           "  --screenshot FILE     render --frames N frames (default 1) offscreen and write a PNG\n"
           "  --lose-context-at N   drawing offscreen (--render, --screenshot): destroy the GL context at\n"
           "                        frame N and make a new one, as a phone may\n"
           "  --size WxH            the screen in pixels: window, offscreen picture, headless screen\n"
           "                        (default 1280x720, each side at most 8192)\n"
           "  --safe-inset L,T,R,B  pixels a notch or rounded corners take from the left, top, right\n"
           "                        and bottom edges; the canvases keep inside the rest (default 0,0,0,0)\n"
           "  --check-layout        lay out every canvas of every scene of the build list, each panel\n"
           "                        shown, on the phone and tablet screen shapes (or on --size and\n"
           "                        --safe-inset when given); list what overlaps, is cut off, leaves\n"
           "                        the safe area or is smaller than a thumb; exit 1 on any finding\n"
           "  --help                show this text\n";
}

// Splits at the first lower-case 'x' and reads each half as a whole number. "1280x720" gives 1280
// and 720; "1280x720x2" fails because the second half, "720x2", is not used up by its number.
bool ParseSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto side = [](std::string_view part, int& into) {
        // from_chars takes no sign and no spaces, so "+5", "-5" and " 5" are refused as they should be.
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), into);
        // The number must end exactly where the part ends, which refuses "720p". A number too big
        // for an int comes back as an error in ec, and the lower bound turns away zero and
        // anything negative.
        return !part.empty() && ec == std::errc() && end == part.data() + part.size() && into >= 1 &&
               into <= kMaxScreenSide;
    };
    int w = 0, h = 0;
    if (!side(text.substr(0, x), w) || !side(text.substr(x + 1), h)) return false;
    // Assigned after both halves have passed, so a bad height does not leave the caller with a new
    // width beside an old height.
    width = w;
    height = h;
    return true;
}

// Cuts one field off the front of the text on each turn. "90,0,90,30" fills v with 90, 0, 90 and
// 30; "1,2,3" fails on its third field, which has no comma after it.
bool ParseInsets(std::string_view text, int (&insets)[4]) {
    int v[4] = {};
    for (int k = 0; k < 4; ++k) {
        // The fourth field takes all that is left instead of looking for a comma. A fifth number
        // therefore stays in it, as "4,5", and fails the test that parsing reached the end of the
        // part.
        const size_t comma = k < 3 ? text.find(',') : text.size();
        if (comma == std::string_view::npos) return false;
        const std::string_view part = text.substr(0, comma);
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v[k]);
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() || v[k] < 0 || v[k] > kMaxScreenSide)
            return false;
        text = k < 3 ? text.substr(comma + 1) : std::string_view();
    }
    std::copy(std::begin(v), std::end(v), std::begin(insets));
    return true;
}

// The old contents of `out` are gone even when this returns false, and by then it may be partly
// filled, so after a failure only `error` is worth reading. `error` is not touched on success. A
// flag given twice keeps its last value.
bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
    out = Options();
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view flag = arg, inlineValue;
        bool hasInline = false;
        if (arg.starts_with("--")) {
            // The cut is at the first '=', so "--prefs=a=b" has the value "a=b". Arguments with a
            // single dash are not cut: "-h=1" stays whole and ends as an unknown option.
            if (size_t eq = arg.find('='); eq != std::string_view::npos) {
                flag = arg.substr(0, eq);
                inlineValue = arg.substr(eq + 1);
                hasInline = true;
            }
        }
        // Fetches the flag's value from after the '=' or, failing that, from the next argument.
        // Taking the next one moves `i` on, so the loop does not read it again as a flag. It is
        // taken whatever it looks like, even with a leading dash.
        auto value = [&](std::string& into) {
            if (hasInline) {
                into = std::string(inlineValue);
            } else if (i + 1 < argc) {
                into = argv[++i];
            } else {
                error = std::string(flag) + " needs a value";
                return false;
            }
            // An empty value, as in "--scene=", is refused because the rest of the program reads
            // an empty string as a flag that was not given.
            if (into.empty()) {
                error = std::string(flag) + " needs a value";
                return false;
            }
            return true;
        };
        // Makes "--headless=0" an error instead of quietly switching headless on.
        auto noValue = [&] {
            if (hasInline) error = std::string(flag) + " takes no value";
            return !hasInline;
        };
        if (flag == "--help" || flag == "-h") {
            if (!noValue()) return false;
            // Reading goes on after this, so a bad flag later on the line still fails the whole
            // command.
            out.help = true;
        } else if (flag == "--headless") {
            if (!noValue()) return false;
            out.headless = true;
        } else if (flag == "--scene") {
            if (!value(out.scene)) return false;
        } else if (flag == "--scenario") {
            if (!value(out.scenario)) return false;
        } else if (flag == "--dump-scene") {
            if (!value(out.dumpScene)) return false;
        } else if (flag == "--prefs") {
            if (!value(out.prefs)) return false;
        } else if (flag == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (flag == "--autopilot") {
            if (!noValue()) return false;
            out.autopilot = true;
        } else if (flag == "--soak") {
            std::string n;
            if (!value(n)) return false;
            // The target is an unsigned 32-bit number, so from_chars refuses a minus sign and
            // reports 4294967296 as out of range. An empty seed has already been turned away by
            // value().
            auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), out.soakSeed);
            if (ec != std::errc() || end != n.data() + n.size()) {
                error = "--soak needs a seed, a whole number from 0 to 4294967295, not \"" + n + "\"";
                return false;
            }
            out.soak = true;
        } else if (flag == "--render") {
            if (!noValue()) return false;
            out.render = true;
        } else if (flag == "--safe-inset") {
            std::string insets;
            if (!value(insets)) return false;
            if (!ParseInsets(insets, out.insets)) {
                error = "--safe-inset needs LEFT,TOP,RIGHT,BOTTOM in whole pixels from 0 to " +
                        std::to_string(kMaxScreenSide) + " (e.g. 90,0,90,30), not \"" + insets + "\"";
                return false;
            }
            // Kept apart from the numbers because insets of 0,0,0,0 equal the defaults, yet giving
            // them must still make the layout check use them instead of its own list of screens.
            out.insetsGiven = true;
        } else if (flag == "--check-layout") {
            out.checkLayout = true;
        } else if (flag == "--size") {
            std::string size;
            if (!value(size)) return false;
            out.sizeGiven = true;
            if (!ParseSize(size, out.width, out.height)) {
                error = "--size needs WIDTHxHEIGHT in whole pixels from 1 to " + std::to_string(kMaxScreenSide) +
                        " (e.g. 2400x1080), not \"" + size + "\"";
                return false;
            }
        } else if (flag == "--frames" || flag == "--lose-context-at") {
            std::string n;
            if (!value(n)) return false;
            // Both flags share this reading, and the result goes to the field that matches. Zero
            // is accepted and counts as given; a negative number is refused because -1 in Options
            // means the flag was absent.
            long frames = -1;
            auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), frames);
            if (ec != std::errc() || end != n.data() + n.size() || frames < 0) {
                error = std::string(flag) + " needs a whole number of frames, not \"" + n + "\"";
                return false;
            }
            (flag == "--frames" ? out.frames : out.loseContextAt) = frames;
        } else if (arg.starts_with("-")) {
            // Names the flag without its value: "--foo=bar" is reported as "--foo".
            error = "unknown option " + std::string(flag);
            return false;
        } else {
            error = "unexpected argument \"" + std::string(arg) + "\"";
            return false;
        }
    }
    // From here on the flags are checked against each other. The first clash found is the one
    // reported.
    if (!out.scenario.empty() && !out.dumpScene.empty()) {
        error = "--scenario and --dump-scene cannot be used together";
        return false;
    }
    if (!out.scenario.empty() && !out.screenshot.empty()) {
        error = "--scenario and --screenshot cannot be used together";
        return false;
    }
    if (out.autopilot && (!out.scenario.empty() || !out.dumpScene.empty())) {
        error = "--autopilot drives a run of the game; a scenario drives with its autodrive lines";
        return false;
    }
    if (out.render && out.scenario.empty()) {
        error = "--render draws a scenario's frames; give it --scenario FILE (a scene alone: --screenshot)";
        return false;
    }
    // Any --render that gets this far comes with a scenario, since the check above has refused it
    // alone. Frame 0 counts as a request too.
    if (out.loseContextAt >= 0 && !out.render && out.screenshot.empty()) {
        error = "--lose-context-at needs a GL context: give it --render or --screenshot";
        return false;
    }
    // Tests for 0 or more, so an explicit "--frames 0" is refused along with the rest.
    if (!out.scenario.empty() && out.frames >= 0) {
        error = "--frames does nothing with --scenario; the script says how long to run";
        return false;
    }
    if (out.checkLayout && (!out.scenario.empty() || !out.dumpScene.empty() || !out.screenshot.empty() ||
                            out.frames >= 0 || out.autopilot)) {
        error = "--check-layout runs on its own; drop --scenario, --dump-scene, --screenshot, --frames and --autopilot";
        return false;
    }
    if (out.soak && (!out.scenario.empty() || !out.dumpScene.empty() || !out.screenshot.empty() || out.autopilot ||
                     out.checkLayout || out.render)) {
        error = "--soak runs on its own; with --frames, --scene, --prefs and --size only";
        return false;
    }
    if (!out.dumpScene.empty() && (out.frames >= 0 || !out.screenshot.empty())) {
        error = "--dump-scene runs no frames; drop --frames and --screenshot";
        return false;
    }
    return true;
}

}  // namespace rr::app
