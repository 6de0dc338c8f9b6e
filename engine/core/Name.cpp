/*
 * Gives each distinct text an id that is its index in one process-wide table, which only grows.
 */
#include "engine/core/Name.h"

#include <deque>
#include <unordered_map>

namespace rr {
namespace {

struct NameTable {
    std::deque<std::string> texts{std::string()};  // deque: references stay valid as it grows
    std::unordered_map<std::string_view, uint32_t> ids{{std::string_view(), 0}};
};

NameTable& table() {
    static NameTable t;
    return t;
}

}  // namespace

Name::Name(std::string_view text) {
    auto& t = table();
    auto it = t.ids.find(text);
    if (it != t.ids.end()) {
        id_ = it->second;
        return;
    }
    id_ = static_cast<uint32_t>(t.texts.size());
    t.texts.emplace_back(text);
    // The key views the stored copy, because the caller's text may be gone once the constructor
    // returns.
    t.ids.emplace(t.texts.back(), id_);
}

const std::string& Name::str() const { return table().texts[id_]; }

}  // namespace rr
