#pragma once
// A test component that records every lifecycle call it receives, in order, into one shared log.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace rr::test {

/// Lines like "A.Awake", shared by every Recorder.
std::vector<std::string>& Calls();

class Recorder : public Component {
    RR_TYPE(Recorder)
public:
    std::string label = "?";
    int ints = 0;
    float floats = 0;
    std::string text;
    Ref<GameObject> other;
    Ref<Recorder> peer;
    std::vector<Ref<GameObject>> list;

    /// Extra work a test wants done inside a handler (after the call is noted).
    std::function<void(Recorder&)> onAwake, onStart, onUpdate;

    void Awake() override {
        note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { note("OnEnable"); }
    void OnDisable() override { note("OnDisable"); }
    void Start() override {
        note("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { note("LateUpdate"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void OnDestroy() override { note("OnDestroy"); }

    void Ping() { note("Ping"); }
    void TakeInt(int v) { note("TakeInt " + std::to_string(v)); }
    void TakeFloat(float v) { note("TakeFloat " + std::to_string(v)); }
    void TakeString(std::string v) { note("TakeString " + v); }
    void TakeObject(GameObject* o) { note(std::string("TakeObject ") + (o ? o->name() : "null")); }
    Routine Count();

    void note(const std::string& what) { Calls().push_back(label + "." + what); }
};

/// A component without per-frame handlers.
class Quiet : public Component {
    RR_TYPE(Quiet)
public:
    int hits = 0;
    void Hit() { ++hits; }
};

}  // namespace rr::test
