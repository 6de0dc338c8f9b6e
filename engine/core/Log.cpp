/*
 * Prefixes each line with its level, counts errors, prints lines at or above the print level to
 * stderr and keeps the recent ones. Everything works on one shared LogState.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace rr {
namespace {

struct LogState {
    LogLevel printLevel = LogLevel::Info;
    std::deque<std::string> lines;
    int errors = 0;
};

// Built on first use, so code running during static initialisation, such as component
// registration, can already log.
LogState& state() {
    static LogState s;
    return s;
}

constexpr size_t kKeptLines = 4096;

const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    auto& s = state();
    if (level == LogLevel::Error) ++s.errors;
    std::string full = std::string(levelName(level)) + ": " + std::string(line);
    if (level >= s.printLevel) std::fprintf(stderr, "%s\n", full.c_str());
    s.lines.push_back(std::move(full));
    // The 4097th line pushes out the oldest; the error count still includes dropped lines.
    if (s.lines.size() > kKeptLines) s.lines.pop_front();
}

void Log::SetPrintLevel(LogLevel level) { state().printLevel = level; }

bool Log::Contains(std::string_view text) {
    for (const auto& l : state().lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

int Log::ErrorCount() { return state().errors; }

// The print level stays as set.
void Log::Clear() {
    state().lines.clear();
    state().errors = 0;
}

const std::deque<std::string>& Log::Lines() { return state().lines; }

}  // namespace rr
