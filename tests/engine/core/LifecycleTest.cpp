#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"

namespace rr::test {
namespace {

TEST(Lifecycle, Smoke) {
    World::Get().Clear();
    Calls().clear();
    auto* a = GameObject::Create("A");
    auto* r = a->AddComponent<Recorder>();
    r->label = "A";
    World::Get().Frame(1 / 60.f);
    ASSERT_GE(Calls().size(), 3u);
    EXPECT_EQ(Calls()[0], "?.Awake");
}

}  // namespace
}  // namespace rr::test
