#pragma once
// Interned names: every method, message and scheduled-call name is looked up once and then
// compared and hashed as a small integer.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace rr {

/// An interned string. Two Names are equal exactly when their text is equal.
class Name {
public:
    Name() = default;
    Name(std::string_view text);  // NOLINT: implicit on purpose, names are written as literals
    Name(const char* text) : Name(std::string_view(text)) {}
    Name(const std::string& text) : Name(std::string_view(text)) {}

    /// The interned id; 0 is the empty name.
    uint32_t id() const { return id_; }
    /// The text of the name.
    const std::string& str() const;
    bool empty() const { return id_ == 0; }

    friend bool operator==(Name a, Name b) { return a.id_ == b.id_; }
    friend bool operator!=(Name a, Name b) { return a.id_ != b.id_; }

private:
    uint32_t id_ = 0;
};

}  // namespace rr

template <>
struct std::hash<rr::Name> {
    size_t operator()(rr::Name n) const noexcept { return n.id(); }
};
