/*
 * Provides the one call log that all recorders share, and registers both test components so that
 * their fields and methods can be reached by name from messages and scene files.
 */
#include "tests/engine/core/Recorder.h"

namespace rr::test {

std::vector<std::string>& Calls() {
    static std::vector<std::string> c;
    return c;
}

// Each of the three notes is followed by a one second wait, so "Count done" comes only after the
// third wait.
Routine Recorder::Count() {
    for (int i = 0; i < 3; ++i) {
        note("Count " + std::to_string(i));
        co_await WaitForSeconds(1.0f);
    }
    note("Count done");
}

void Recorder::Describe(Reflect<Recorder>& r) {
    r.field("label", &Recorder::label)
        .field("ints", &Recorder::ints)
        .field("floats", &Recorder::floats)
        .field("text", &Recorder::text)
        .field("other", &Recorder::other)
        .field("peer", &Recorder::peer)
        .field("list", &Recorder::list)
        .method("Ping", &Recorder::Ping)
        .method("TakeInt", &Recorder::TakeInt)
        .method("TakeFloat", &Recorder::TakeFloat)
        .method("TakeString", &Recorder::TakeString)
        .method("TakeObject", &Recorder::TakeObject)
        .method("Count", &Recorder::Count);
}
RR_REGISTER(Recorder)

void Quiet::Describe(Reflect<Quiet>& r) { r.field("hits", &Quiet::hits).method("Hit", &Quiet::Hit); }
RR_REGISTER(Quiet)

}  // namespace rr::test
