#pragma once
// A clean world with the physics world joined, stepped one physics step (0.02 s) per frame, and a
// component that records every contact call it gets, in order, into one shared log.
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace rr::test {

/// Lines like "Zone.TriggerEnter Ball" (receiver, call, the other collider's object).
std::vector<std::string>& Contacts();

class ContactRecorder : public Component {
    RR_TYPE(ContactRecorder)
public:
    std::string label = "?";
    /// Extra work a test wants done inside a handler, after the call is noted.
    std::function<void(ContactRecorder&, const std::string& call)> onContact;
    /// Every collision this recorder was handed (copies).
    std::vector<Collision> collisions;

    void OnTriggerEnter(Collider* o) override { note("TriggerEnter", o); }
    void OnTriggerStay(Collider* o) override { note("TriggerStay", o); }
    void OnTriggerExit(Collider* o) override { note("TriggerExit", o); }
    void OnCollisionEnter(const Collision& c) override { keep(c), note("CollisionEnter", c.collider); }
    void OnCollisionStay(const Collision& c) override { keep(c), note("CollisionStay", c.collider); }
    void OnCollisionExit(const Collision& c) override { keep(c), note("CollisionExit", c.collider); }

private:
    void keep(const Collision& c) { collisions.push_back(c); }
    void note(const std::string& call, Collider* other) {
        Contacts().push_back(label + "." + call + " " + (other ? other->gameObject()->name() : "null"));
        if (onContact) onContact(*this, call);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().AddSystem(&PhysicsWorld::Get());
        Contacts().clear();
        Log::SetPrintLevel(LogLevel::Error);
    }
    void TearDown() override {
        World::Get().Clear();
    }
    /// n frames of exactly one physics step each.
    static void Steps(int n = 1) {
        for (int i = 0; i < n; ++i) World::Get().Frame(0.02f);
    }
    /// An object in the world at a position, recording its contacts under its own name.
    static GameObject* Object(const std::string& name, const glm::vec3& pos, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform().SetPosition(pos);
        go->AddComponent<ContactRecorder>()->label = name;
        return go;
    }
    static BoxCollider* Box(GameObject* go, const glm::vec3& size = glm::vec3(1), bool trigger = false) {
        auto* c = go->AddComponent<BoxCollider>();
        c->SetSize(size);
        c->SetTrigger(trigger);
        return c;
    }
    static SphereCollider* Ball(GameObject* go, float radius = 0.5f) {
        auto* c = go->AddComponent<SphereCollider>();
        c->SetRadius(radius);
        return c;
    }
    /// A dynamic body without gravity, moving at `v`.
    static Rigidbody* Body(GameObject* go, const glm::vec3& v = glm::vec3(0), bool gravity = false) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetUseGravity(gravity);
        rb->SetVelocity(v);
        return rb;
    }
    /// The recorded calls containing any of the words, in order.
    static std::vector<std::string> Only(std::initializer_list<std::string> words) {
        std::vector<std::string> out;
        for (const auto& c : Contacts())
            for (const auto& w : words)
                if (c.find(w) != std::string::npos) {
                    out.push_back(c);
                    break;
                }
        return out;
    }
    static int Count(const std::string& what) { return static_cast<int>(Only({what}).size()); }
};

}  // namespace rr::test
