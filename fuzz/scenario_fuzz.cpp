// Scenario scripts as a broken or hostile file could hold them: reading never crashes, a script
// that reads cleanly has at least one command, every error names the file and its line, and each
// command's own text reads again as the same command.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scenario/ScenarioScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rr::Log::SetPrintLevel(rr::LogLevel::Error);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    rr::ScenarioScript script;
    std::vector<std::string> errors;
    const bool ok = rr::ParseScenario(text, "fuzz.scn", script, errors);
    if (ok != errors.empty()) std::abort();
    if (ok && script.lines.empty()) std::abort();  // a script that checks nothing passed
    for (const std::string& e : errors)
        if (e.rfind("fuzz.scn:", 0) != 0) std::abort();
    for (const rr::ScenarioLine& line : script.lines) {
        rr::ScenarioScript again;
        std::vector<std::string> none;
        if (!rr::ParseScenario(line.source, "line.scn", again, none) || again.lines.size() != 1) std::abort();
        const rr::ScenarioLine& same = again.lines[0];
        if (same.verb != line.verb || same.args.size() != line.args.size()) std::abort();
        for (size_t i = 0; i < line.args.size(); ++i)
            if (same.args[i].text != line.args[i].text || same.args[i].quoted != line.args[i].quoted) std::abort();
    }
    rr::Log::Clear();
    return 0;
}
