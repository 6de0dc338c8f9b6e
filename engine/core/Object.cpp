/*
 * Keeps the table that turns handles into live objects. Construction takes a freed slot or appends
 * one; destruction empties the slot, raises its generation and offers it for reuse, so older
 * handles stop resolving.
 */
#include "engine/core/Object.h"

#include <vector>

namespace rr {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a default Handle never resolves
    std::vector<uint32_t> free;
};

ObjectTable& table() {
    static ObjectTable t;
    return t;
}

}  // namespace

Object::Object() {
    auto& t = table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = this;
    handle_ = Handle{index, t.slots[index].generation};
}

Object::~Object() {
    auto& t = table();
    Slot& s = t.slots[handle_.index];
    s.object = nullptr;
    // With slot 5 at generation 1, handle {5, 1} now meets generation 2 and reads as nullptr.
    ++s.generation;
    t.free.push_back(handle_.index);
}

Object* Object::Lookup(Handle h) {
    auto& t = table();
    if (h.index == 0 || h.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[h.index];
    return s.generation == h.generation ? s.object : nullptr;
}

}  // namespace rr
