#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace rr {

void Scheduler::Push(double due, uint32_t entry) {
    heap_.push_back(Slot{due, nextSeq_++, entry});
    std::push_heap(heap_.begin(), heap_.end(), Later);
}

void Scheduler::Add(Component* c, const MethodInfo* m, double due, double period) {
    uint32_t id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    entries_[id] = Entry{c->handle(), m, period, false};
    Push(due, id);
}

void Scheduler::Cancel(const Component* c, Name method) {
    Handle h = c->handle();
    for (auto& e : entries_)
        if (!e.dead && e.component == h && (method.empty() || e.method->id == method)) e.dead = true;
}

bool Scheduler::IsPending(const Component* c, Name method) const {
    Handle h = c->handle();
    for (const auto& e : entries_)
        if (!e.dead && e.component == h && (method.empty() || e.method->id == method)) return true;
    return false;
}

void Scheduler::Run(double now) {
    const uint64_t limit = nextSeq_;
    while (!heap_.empty() && heap_.front().due <= now && heap_.front().seq < limit) {
        std::pop_heap(heap_.begin(), heap_.end(), Later);
        Slot s = heap_.back();
        heap_.pop_back();
        Entry& e = entries_[s.entry];
        Component* c = e.dead ? nullptr : static_cast<Component*>(Object::Lookup(e.component));
        if (!c) {
            e.dead = true;
            free_.push_back(s.entry);
            continue;
        }
        const MethodInfo* m = e.method;
        const double period = e.period;
        if (period <= 0) e.dead = true;  // a once-call is spent before it runs, so IsInvoking reads false inside it
        m->call(c, Value{});
        // The call may have cancelled itself, or added calls that reused nothing (this slot is
        // still held), so look at the entry again.
        Entry& after = entries_[s.entry];
        if (!after.dead && period > 0)
            Push(s.due + period, s.entry);  // from the due time, not from now: no drift
        else {
            after.dead = true;
            free_.push_back(s.entry);
        }
    }
}

void Scheduler::Clear() {
    entries_.clear();
    free_.clear();
    heap_.clear();
}

}  // namespace rr
