#include "game/gameplay/CargoItem.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/TruckGamePlay.h"
#include "game/state/GameKeys.h"

namespace rr::game {

namespace {
constexpr float kG = 9.81f;
// How quickly the load feels a change of the bed's motion: a bump of a few milliseconds passes,
// a crash or a landing that lasts a tenth of a second does not.
constexpr float kFeelSeconds = 0.05f;

std::string Fixed(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}
}  // namespace

GameObject* CargoItem::Vehicle() {
    if (vehicle) return vehicle.get();
    GameObject* top = gameObject();
    while (top->parent()) top = top->parent();
    if (top == gameObject()) return nullptr;
    vehicle = top;  // kept: a load that broke loose is no longer below it
    return top;
}

Rigidbody* CargoItem::VehicleBody() {
    GameObject* v = Vehicle();
    return v ? v->GetComponent<Rigidbody>() : nullptr;
}

void CargoItem::Start() {
    GameObject* v = Vehicle();
    if (!v) {
        Log::Debug("CargoItem on " + gameObject()->path() + ": rides on no vehicle");
        return;
    }
    place_ = v->transform().InverseTransformPoint(transform().position());
    placed_ = true;
}

void CargoItem::OnEnable() {
    havePrev_ = false;
    felt_ = glm::vec3(0);
}

void CargoItem::FixedUpdate() {
    if (loose_ || !placed_) return;
    Rigidbody* body = VehicleBody();
    if (!body) return;
    const float dt = Time::Get().fixedDeltaTime;
    const glm::vec3 vel = body->velocity();
    const glm::vec3 pos = body->position();
    // A vehicle put somewhere else (a respawn, a start placement) did not drive there.
    const bool placed = havePrev_ && glm::length(pos - lastPos_) > (glm::length(lastVel_) + glm::length(vel)) * dt + 0.5f;
    if (!havePrev_ || placed || dt <= 0) {
        havePrev_ = true;
        lastVel_ = vel;
        lastPos_ = pos;
        felt_ = glm::vec3(0);
        return;
    }
    // What holds the load in place is the bed's push: the bed's acceleration less gravity, in
    // the vehicle's own frame (so a tipped vehicle pulls the load sideways too).
    const glm::vec3 accel = (vel - lastVel_) / dt;
    const glm::vec3 push = glm::inverse(body->rotation()) * (accel - Physics::gravity);
    felt_ += (push - felt_) * std::min(1.0f, dt / kFeelSeconds);
    const float up = felt_.y;
    const float across = glm::length(glm::vec2(felt_.x, felt_.z));
    const bool slides = across > grip * std::max(up, 0.0f) && across > 0.5f * kG * grip;
    const bool bounces = up > landingLimit * kG;
    if (slides || bounces) {
        // It kept only what its grip could give it of this step's change.
        glm::vec3 dv = vel - lastVel_;
        const float most = grip * std::max(up, kG) * dt;
        if (glm::length(dv) > most) dv *= most / glm::length(dv);
        glm::vec3 thrown = lastVel_ + dv;
        if (bounces) {
            // A hard landing squeezes the load against the bed and it springs back up off it.
            const glm::vec3 upWorld = body->rotation() * glm::vec3(0, 1, 0);
            const float landing = std::max(glm::dot(vel - lastVel_, upWorld), 0.0f);
            thrown = vel + upWorld * (bounce * landing);
        }
        Log::Info("CargoItem: " + gameObject()->name() + std::string(bounces ? " bounced" : " slid") + " loose (" +
                  Fixed(across / kG) + " g across, " + Fixed(up / kG) + " g up)");
        Loosen(thrown);
    }
    lastVel_ = vel;
    lastPos_ = pos;
}

void CargoItem::BreakLoose() {
    Rigidbody* body = VehicleBody();
    Loosen(body ? body->GetPointVelocity(transform().position()) : glm::vec3(0));
}

void CargoItem::Loosen(const glm::vec3& velocity) {
    if (loose_) return;
    loose_ = true;
    Rigidbody* own = GetComponent<Rigidbody>();
    if (!own) {
        Log::Debug("CargoItem on " + gameObject()->path() + ": no body of its own to break loose with");
        return;
    }
    // Its own body takes its collider out of the vehicle's; off the vehicle's hierarchy the
    // vehicle's motion no longer carries it.
    own->SetEnabled(true);
    gameObject()->SetParent(nullptr, true);
    own->SetVelocity(velocity);
    if (Rigidbody* body = VehicleBody()) own->SetAngularVelocity(body->angularVelocity());
}

bool CargoItem::OffTheBed() {
    GameObject* v = Vehicle();
    if (!v) return false;
    // Measured in the vehicle's own frame, so a tilted or upside-down vehicle still tells a
    // load that stayed in its corner from one that has gone over the side.
    const glm::vec3 moved = v->transform().InverseTransformPoint(transform().position()) - place_;
    const float across = glm::length(glm::vec2(moved.x, moved.z));
    return across > maxDistance || moved.y < -dropMargin;
}

void CargoItem::Update() {
    if (lost_ || !placed_) return;
    if (!OffTheBed()) {
        offFor_ = 0;
        return;
    }
    offFor_ += Time::Get().deltaTime;
    if (offFor_ >= lostAfter) Lost();
}

void CargoItem::Lost() {
    lost_ = true;
    Log::Info("CargoItem: " + gameObject()->name() + " fell off");
    GameObject* controller = Gpc ? Gpc.get() : GameObject::Find(objects::GamePlayController);
    TruckGamePlay* gameplay = controller ? controller->GetComponent<TruckGamePlay>() : nullptr;
    if (!gameplay) {
        Log::Debug("CargoItem on " + gameObject()->path() + ": no TruckGamePlay to report the loss to");
        return;
    }
    gameplay->ResetTarget();
}

void CargoItem::Describe(Reflect<CargoItem>& r) {
    r.field("vehicle", &CargoItem::vehicle)
        .field("Gpc", &CargoItem::Gpc)
        .field("grip", &CargoItem::grip)
        .field("landingLimit", &CargoItem::landingLimit)
        .field("bounce", &CargoItem::bounce)
        .field("maxDistance", &CargoItem::maxDistance)
        .field("dropMargin", &CargoItem::dropMargin)
        .field("lostAfter", &CargoItem::lostAfter)
        .method("BreakLoose", &CargoItem::BreakLoose);
}
RR_REGISTER(CargoItem)

}  // namespace rr::game
