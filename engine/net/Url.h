#pragma once
// Small checks on addresses that come from outside the code (scene settings, downloaded link
// files) before they reach libcurl or the system's link opener.
#include <initializer_list>
#include <string>
#include <string_view>

namespace rr {

/// Longest address we download from or open; store and feed links are far shorter.
constexpr size_t kMaxUrlLength = 2048;

/// The lower-case scheme of an address ("https" for "HTTPS://x"), or empty when the address
/// does not start with a well-formed scheme (a letter, then letters, digits, '+', '-', '.', then ':').
std::string UrlScheme(std::string_view url);

/// Why `url` is not an address we follow, or empty when it is: the scheme must be one of
/// `schemes` (lower case), followed by "//" and a host part; no whitespace, control characters,
/// backslashes, non-ASCII bytes or user names ("x@host") anywhere the opener could misread them.
std::string UrlProblem(std::string_view url, std::initializer_list<std::string_view> schemes);

/// The address as it may appear in the log: without user name, password, query or fragment
/// (where tokens live), control characters escaped, cut to a readable length.
std::string UrlForLog(std::string_view url);

}  // namespace rr
