#pragma once
// Scheduled calls: a component's own method by name, once after a delay or repeating, in game time.
#include <cstdint>
#include <vector>

#include "engine/core/Name.h"
#include "engine/core/Object.h"

namespace rr {

class Component;
struct MethodInfo;

class Scheduler {
public:
    /// Queues a call; `period` 0 means once. Calls added while calls run wait for the next frame.
    void Add(Component* c, const MethodInfo* m, double due, double period);
    /// Removes every pending call of `method` on `c` (every call of `c` when `method` is empty).
    void Cancel(const Component* c, Name method);
    bool IsPending(const Component* c, Name method) const;
    /// Runs every call due at game time `now`; each repeating call at most once per frame.
    void Run(double now);
    size_t pending() const { return heap_.size(); }
    void Clear();

private:
    struct Entry {
        Handle component;
        const MethodInfo* method = nullptr;
        double period = 0;
        bool dead = true;
    };
    struct Slot {
        double due;
        uint64_t seq;
        uint32_t entry;
    };
    static bool Later(const Slot& a, const Slot& b) { return a.due > b.due || (a.due == b.due && a.seq > b.seq); }
    void Push(double due, uint32_t entry);
    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
    std::vector<Slot> heap_;
    uint64_t nextSeq_ = 0;
};

}  // namespace rr
