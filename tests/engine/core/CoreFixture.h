#pragma once
// A clean world for each test, stepped at a fixed 1/60 s frame, with the calls recorded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineReset.h"

namespace rr::test {

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Calls().clear();
        Log::SetPrintLevel(LogLevel::Error);
        World::Get().AddSystem(&SceneManager::Get());
        SceneManager::Get().SetSource(&scenes);
    }
    void TearDown() override {
        World::Get().Clear();
    }
    /// Runs n frames of 1/60 s real time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(1.0f / 60.0f);
    }
    /// A detached object carrying a Recorder with that label.
    static GameObject* Recorded(const std::string& label, GameObject* parent = nullptr) {
        auto* go = new GameObject(label);
        go->AddComponent<Recorder>()->label = label;
        if (parent) go->SetParent(parent, false);
        return go;
    }
    /// The recorded calls containing `what`, in order.
    static std::vector<std::string> Only(const std::string& what) {
        std::vector<std::string> out;
        for (const auto& c : Calls())
            if (c.find(what) != std::string::npos) out.push_back(c);
        return out;
    }
    /// The recorded calls without the physics-step ones (their count depends on frame timing).
    static std::vector<std::string> NoFixed() {
        std::vector<std::string> out;
        for (const auto& c : Calls())
            if (c.find("FixedUpdate") == std::string::npos) out.push_back(c);
        return out;
    }
    FunctionSceneSource scenes;
};

}  // namespace rr::test
