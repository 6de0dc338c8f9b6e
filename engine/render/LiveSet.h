#pragma once
// The components of one kind that are live now (enabled, on an active object), kept by the
// components themselves from OnEnable and OnDisable so the renderer never walks the scene tree.
// Entries are weak: a component removed by World::Clear (which runs no handlers) reads as empty
// and is dropped at the next walk.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace rr {

template <class T>
class LiveSet {
public:
    /// Remembers `c`; `slot` is the component's own index holder (-1 when absent).
    void Add(T* c, int& slot) {
        if (slot >= 0) return;
        slot = static_cast<int>(entries_.size());
        entries_.push_back({Ref<T>(c), &slot, next_++});
    }
    void Remove(int& slot) {
        if (slot < 0 || slot >= static_cast<int>(entries_.size())) {
            slot = -1;
            return;
        }
        RemoveAt(static_cast<size_t>(slot));
    }
    /// Calls f(T*, order) for every live entry; `order` counts additions, so it sorts by age.
    template <class F>
    void ForEach(F&& f) {
        for (size_t i = 0; i < entries_.size();) {
            T* c = entries_[i].ref.get();
            if (!c) {
                RemoveAt(i);  // gone without OnDisable; its slot holder went with it
                continue;
            }
            f(c, entries_[i].order);
            ++i;
        }
    }
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Ref<T> ref;
        int* slot;
        uint64_t order;
    };
    void RemoveAt(size_t i) {
        if (entries_[i].ref.get()) *entries_[i].slot = -1;
        if (i + 1 != entries_.size()) {
            entries_[i] = entries_.back();
            if (entries_[i].ref.get()) *entries_[i].slot = static_cast<int>(i);
        }
        entries_.pop_back();
    }
    std::vector<Entry> entries_;
    uint64_t next_ = 0;
};

}  // namespace rr
