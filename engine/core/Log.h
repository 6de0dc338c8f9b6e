#pragma once
// The engine log: levelled lines to stderr, with the recent lines kept for scenarios and tests.
#include <deque>
#include <string>
#include <string_view>

namespace rr {

enum class LogLevel { Debug, Info, Warning, Error };

/// The one engine log. The game writes its short diagnostic lines here.
class Log {
public:
    static void Write(LogLevel level, std::string_view line);
    static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }

    /// Lines below this level are not printed (they are still kept for Contains).
    static void SetPrintLevel(LogLevel level);
    /// True when a kept line contains the text.
    static bool Contains(std::string_view text);
    /// How many error lines have been written since start (or the last Clear).
    static int ErrorCount();
    /// Forgets the kept lines and the error count.
    static void Clear();
    /// The kept lines, oldest first.
    static const std::deque<std::string>& Lines();
};

}  // namespace rr
