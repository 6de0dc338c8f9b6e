#pragma once
// A scenario file, read into lines of words. One command per line, `#` starts a comment,
// strings in double quotes (`\"` and `\\` inside them). Every line is checked when the file is
// read, so a script with a bad line stops before anything of it runs.
#include <string>
#include <string_view>
#include <vector>

namespace rr {

/// One word of a line; `quoted` when it was written in double quotes.
struct ScenarioToken {
    std::string text;
    bool quoted = false;
};

/// One command.
struct ScenarioLine {
    int number = 0;                   ///< 1-based line in the file
    std::string source;               ///< the line as written, without its comment
    std::string verb;                 ///< "wait", "tap", and for the two-word ones "prefs set", "expect field"
    std::vector<ScenarioToken> args;  ///< the words after the verb
};

/// A whole script.
struct ScenarioScript {
    std::string file;  ///< shown in messages
    std::vector<ScenarioLine> lines;
};

/// Reads a script. Every bad line adds "FILE:LINE: reason" to `errors`; false when there was any,
/// and false (one error) for a script without a single command.
bool ParseScenario(std::string_view text, const std::string& file, ScenarioScript& out,
                   std::vector<std::string>& errors);

/// Reads a script file (at most 1 MiB); a file that cannot be read is one error.
bool LoadScenarioFile(const std::string& path, ScenarioScript& out, std::vector<std::string>& errors);

/// Splits one line into words. False with the reason when a quote is left open or stuck to a word.
bool SplitScenarioLine(std::string_view line, std::vector<ScenarioToken>& out, std::string& why);

}  // namespace rr
