/*
 * Keeps the process-wide content folder setting and turns names from content files into checked
 * paths and then into file text. ContentPath takes a base folder and a relative name, and the path
 * it returns can go to ReadContentFile, which does no containment check of its own. Both report
 * failure as nullopt and fill `why` when the caller passed one.
 */
#include "engine/core/ContentDir.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace rr {

namespace fs = std::filesystem;

namespace {
std::string& ChosenContentDir() {
    static std::string dir;
    return dir;
}
}  // namespace

std::string ContentDir() {
    const std::string& chosen = ChosenContentDir();
    return chosen.empty() ? std::string(RR_SOURCE_DIR "/content") : chosen;
}

void SetContentDir(std::string dir) { ChosenContentDir() = std::move(dir); }

std::optional<fs::path> ContentPath(const fs::path& base, std::string_view relative, std::string* why) {
    auto fail = [&](const char* reason) -> std::optional<fs::path> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (relative.empty()) return fail("the path is empty");
    if (relative.front() == '/') return fail("the path must be relative");
    if (relative.find('\\') != std::string_view::npos) return fail("the path may not contain '\\'");
    if (relative.find('\0') != std::string_view::npos) return fail("the path may not contain a NUL byte");
    // The `<=` lets a trailing slash be seen: for "a/" the size is 2 and start becomes 2, so the
    // last segment is empty and the name is refused.
    for (size_t start = 0; start <= relative.size();) {
        size_t slash = relative.find('/', start);
        std::string_view seg = relative.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (seg.empty() || seg == "." || seg == "..") return fail("the path may not contain empty, '.' or '..' parts");
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // The textual checks stop "../"; the canonical comparison also stops a symbolic link inside
    // the content folder that points somewhere else.
    std::error_code ec;
    fs::path root = fs::weakly_canonical(base, ec);
    if (ec) return fail("the content folder cannot be read");
    // weakly_canonical resolves the part that exists and keeps the rest, so a missing file still
    // gets a path here and ReadContentFile reports it.
    fs::path full = fs::weakly_canonical(base / fs::path(std::string(relative)), ec);
    if (ec) return fail("the path cannot be resolved");
    // Compares whole path components, not characters, so with the root /data/content a path in
    // /data/content2 does not match.
    auto [r, f] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    if (r != root.end()) return fail("the path leads outside the content folder");
    return full;
}

std::optional<std::string> ReadContentFile(const fs::path& file, std::string* why, size_t maxBytes) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        if (why) *why = "no such file";
        return std::nullopt;
    }
    const auto size = fs::file_size(file, ec);
    // The size is checked before the buffer is allocated.
    if (ec || size > maxBytes) {
        if (why) *why = ec ? "cannot read its size" : "the file is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    // A file that shrank since its size was taken makes read() fail, so partly filled text is not
    // returned.
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(size))) {
        if (why) *why = "cannot read it";
        return std::nullopt;
    }
    return text;
}

}  // namespace rr
