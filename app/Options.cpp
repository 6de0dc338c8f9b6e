#include "app/Options.h"

#include <charconv>
#include <string_view>

namespace rr::app {

const char* Usage() {
    return "usage: rickshaw [options]\n"
           "  (no options)          play in a window, from the first scene of the build list\n"
           "  --headless            no window and no sound; fixed 1/60 s frames, run as fast as possible\n"
           "  --scene NAME          start at the scene NAME\n"
           "  --scenario FILE       run a scenario script headless; the exit status says pass (0) or fail (1)\n"
           "  --dump-scene NAME     load NAME headless, run its creation handlers, print it as JSON\n"
           "  --prefs PATH          the saved-state database (default: $RICKSHAW_PREFS or\n"
           "                        $XDG_DATA_HOME/rickshaw-road/prefs.db)\n"
           "  --frames N            stop after N frames\n"
           "  --screenshot FILE     render --frames N frames (default 1) offscreen and write a PNG\n"
           "  --help                show this text\n";
}

bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
    out = Options();
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view flag = arg, inlineValue;
        bool hasInline = false;
        if (arg.starts_with("--")) {
            if (size_t eq = arg.find('='); eq != std::string_view::npos) {
                flag = arg.substr(0, eq);
                inlineValue = arg.substr(eq + 1);
                hasInline = true;
            }
        }
        auto value = [&](std::string& into) {
            if (hasInline) {
                into = std::string(inlineValue);
            } else if (i + 1 < argc) {
                into = argv[++i];
            } else {
                error = std::string(flag) + " needs a value";
                return false;
            }
            if (into.empty()) {
                error = std::string(flag) + " needs a value";
                return false;
            }
            return true;
        };
        auto noValue = [&] {
            if (hasInline) error = std::string(flag) + " takes no value";
            return !hasInline;
        };
        if (flag == "--help" || flag == "-h") {
            if (!noValue()) return false;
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
        } else if (flag == "--frames") {
            std::string n;
            if (!value(n)) return false;
            long frames = -1;
            auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), frames);
            if (ec != std::errc() || end != n.data() + n.size() || frames < 0) {
                error = "--frames needs a whole number of frames, not \"" + n + "\"";
                return false;
            }
            out.frames = frames;
        } else if (arg.starts_with("-")) {
            error = "unknown option " + std::string(flag);
            return false;
        } else {
            error = "unexpected argument \"" + std::string(arg) + "\"";
            return false;
        }
    }
    if (!out.scenario.empty() && !out.dumpScene.empty()) {
        error = "--scenario and --dump-scene cannot be used together";
        return false;
    }
    if (!out.scenario.empty() && !out.screenshot.empty()) {
        error = "--scenario and --screenshot cannot be used together";
        return false;
    }
    if (!out.scenario.empty() && out.frames >= 0) {
        error = "--frames does nothing with --scenario; the script says how long to run";
        return false;
    }
    if (!out.dumpScene.empty() && (out.frames >= 0 || !out.screenshot.empty())) {
        error = "--dump-scene runs no frames; drop --frames and --screenshot";
        return false;
    }
    return true;
}

}  // namespace rr::app
