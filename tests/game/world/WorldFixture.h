#pragma once
// The track-side drive plus what the world-threat tests share: a free-floating dynamic body to
// throw at things.
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {

class WorldTest : public TrackSideTest {
protected:
    /// A 1 m dynamic box with no gravity at `pos`, moving at `velocity` once the world holds it.
    static Rigidbody* Thrown(const std::string& name, const std::string& tag, const glm::vec3& pos,
                             const glm::vec3& velocity = glm::vec3(0)) {
        GameObject* o = GameObject::Create(name);
        o->SetTag(tag);
        o->transform().SetPosition(pos);
        auto* rb = o->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        o->AddComponent<BoxCollider>();
        Frame();
        rb->SetVelocity(velocity);
        return rb;
    }
};

}  // namespace rr::game::test
