/*
 * Checks addresses with plain text rules and makes them fit for a log line. UrlProblem looks at
 * the bytes first, then takes the scheme from UrlScheme; the first rule broken decides the
 * message, so the later checks can rely on the earlier ones. UrlForLog calls neither of them and
 * takes malformed input too. Nothing here keeps state.
 */
#include "engine/net/Url.h"

#include <cstdio>

namespace rr {
namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string UrlScheme(std::string_view url) {
    if (url.empty() || !isAlpha(url[0])) return {};
    std::string scheme;
    for (char c : url) {
        if (c == ':') return scheme;
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return {};
        scheme.push_back(lower(c));
    }
    return {};  // no ':' at all: a bare path or word
}

std::string UrlProblem(std::string_view url, std::initializer_list<std::string_view> schemes) {
    if (url.empty()) return "empty address";
    if (url.size() > kMaxUrlLength) return "address longer than " + std::to_string(kMaxUrlLength) + " characters";
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return "whitespace or control character in the address";
        if (c >= 0x80) return "non-ASCII byte in the address";
        if (c == '\\') return "backslash in the address";
    }
    const std::string scheme = UrlScheme(url);
    if (scheme.empty()) return "no scheme";
    bool allowed = false;
    for (auto s : schemes) allowed = allowed || s == scheme;
    if (!allowed) return "scheme '" + scheme + "' is not allowed";

    std::string_view rest = url.substr(scheme.size() + 1);
    if (rest.substr(0, 2) != "//") return "no '//' after the scheme";
    rest.remove_prefix(2);
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty()) return "no host";
    if (host.find('@') != std::string_view::npos) return "user name in the address";
    return {};
}

std::string UrlForLog(std::string_view url) {
    constexpr size_t kShown = 160;
    std::string kept(url.substr(0, url.find_first_of("?#")));
    // Drop "user:password@" from the authority.
    if (auto sep = kept.find("://"); sep != std::string::npos) {
        const size_t hostStart = sep + 3;
        const size_t at = kept.substr(0, kept.find('/', hostStart)).rfind('@');
        if (at != std::string::npos && at >= hostStart) kept.erase(hostStart, at + 1 - hostStart);
    }
    std::string out;
    // The cut comes before escaping, so an escape is never split, though the result can then be
    // longer than 160.
    for (char ch : std::string_view(kept).substr(0, kShown)) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out.push_back(ch);
        }
    }
    if (kept.size() > kShown) out += "...";
    if (url.find_first_of("?#") != std::string_view::npos) out += "?...";
    return out;
}

}  // namespace rr
