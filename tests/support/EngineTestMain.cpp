// The main of every test program. Each test starts on a fresh engine: the one that ran the test
// before is taken down whole (its objects, clock, screen, store, physics, sound, scene manager)
// and a new one built, so no test resets engine state by hand and none sees another's leftovers.
// Nothing joins the frame until a test adds it: a test picks the services it exercises.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/AppLifecycle.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "tests/support/EngineReset.h"

namespace {

std::optional<rr::Engine> gEngine;

class FreshEngine : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { rr::test::ResetEngine(); }
};

}  // namespace

void rr::test::ResetEngine() {
    gEngine.reset();
    gEngine.emplace();
    rr::AppLifecycle::Reset();  // a test that left the app in the background does not pause the next
    rr::Log::Clear();
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    gEngine.emplace();
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshEngine);
    const int status = RUN_ALL_TESTS();
    gEngine.reset();
    return status;
}
