#include "engine/vehicle/Autopilot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/vehicle/DrivingLine.h"
#include "engine/vehicle/MobileControls.h"
#include "engine/vehicle/RoadGraph.h"
#include "engine/vehicle/VehicleController.h"

namespace rr {

namespace {

Autopilot::Guide& TheGuide() {
    static Autopilot::Guide guide;
    return guide;
}

glm::vec2 Flat(const glm::vec3& p) { return {p.x, p.z}; }

// Seconds it allows itself to come no closer before it counts as circling: long enough for a
// U-turn at walking pace.
constexpr float kHeadwaySeconds = 6;

}  // namespace

void Autopilot::SetGuide(Guide guide) { TheGuide() = std::move(guide); }

VehicleController* Autopilot::Vehicle() {
    if (!vehicle_) vehicle_ = GetComponent<VehicleController>();
    return vehicle_.get();
}

std::vector<GameObject*> Autopilot::Route() const {
    if (GameObject* t = target.get()) return {t};
    if (!TheGuide()) return {};
    std::vector<GameObject*> route = TheGuide()();
    route.erase(std::remove(route.begin(), route.end(), nullptr), route.end());
    return route;
}

void Autopilot::Plan(GameObject* first) {
    planned_ = first ? first->handle() : Handle{};
    ++plans_;
    arrived_ = false;
    way_.clear();
    if (RoadGraph* roads = RoadGraph::Current(); roads && first)
        way_ = roads->Way(transform().position(), first->transform().position());
    Headway(first ? (way_.empty() ? first->transform().position() : way_.front()) : transform().position());
}

void Autopilot::Headway(const glm::vec3& goal) {
    bestDistance_ = glm::distance(Flat(goal), Flat(transform().position()));
    sinceHeadway_ = 0;
}

void Autopilot::OnDisable() {
    if (VehicleController* v = Vehicle()) v->ClearInputs();
    planned_ = {};
    way_.clear();
    reversing_ = blocked_ = 0;
}

void Autopilot::FixedUpdate() {
    VehicleController* v = Vehicle();
    if (!v) return;
    if (!v->canControl) {
        v->SetInputs(0, 0, 0);
        return;
    }
    const float dt = Time::Get().fixedDeltaTime;
    const std::vector<GameObject*> route = Route();
    GameObject* first = route.empty() ? nullptr : route.front();
    if (!first) {
        arrived_ = true;
        Apply(*v, HoldStill(*v, 0));
        return;
    }
    if (!(first->handle() == planned_)) Plan(first);

    const Transform& t = transform();
    const glm::vec2 here = Flat(t.position());
    // A road point counts as passed once the turn for the next has begun.
    while (!way_.empty() && glm::distance(Flat(way_.front()), here) < cornerCut) {
        way_.erase(way_.begin());
        Headway(way_.empty() ? first->transform().position() : way_.front());
    }
    std::vector<glm::vec3> points = way_;
    for (GameObject* o : route) points.push_back(o->transform().position());

    const glm::vec3 goal = points.front();
    const glm::vec3 local = t.InverseTransformPoint(goal);
    const float distance = glm::length(glm::vec2(local.x, local.z));
    const float steer = SteerTowards(*v, local);
    const float kmh = std::fabs(v->forwardSpeed()) * 3.6f;
    const bool last = points.size() == 1;

    // A named target is driven through (its trigger is what counts); a given one is stopped at.
    if (target && last && distance < arriveRadius) arrived_ = true;
    if (arrived_) {
        Apply(*v, HoldStill(*v, steer));
        return;
    }

    // Backing up out of a wall or a circle it cannot close: brake is reverse once stopped.
    if (reversing_ > 0) {
        reversing_ -= dt;
        DriverInputs in;
        in.steer = reverseSteer_;
        in.brake = 1;
        Apply(*v, in);
        if (reversing_ <= 0) Plan(first);
        return;
    }

    // The bend to the point: the circle through it that leaves along the heading.
    float wanted = std::min(maximumSpeed, v->maxspeed);
    const float bearing = std::fabs(std::atan2(local.x, local.z));
    if (bearing > glm::radians(2.0f)) {
        const float s = bearing > glm::radians(90.0f) ? 1.0f : std::sin(bearing);
        wanted = std::min(wanted, std::max(CornerSpeedKmh(distance / (2 * s), lateralGrip), minimumSpeed));
    }
    // The corner at the point, towards the one after it; or the stop at the last.
    float endKmh = 0, before = distance - arriveRadius * 0.5f;
    if (!last) {
        const glm::vec2 in = Flat(goal) - here;
        const glm::vec2 out = Flat(points[1]) - Flat(goal);
        const float li = glm::length(in), lo = glm::length(out);
        const float turn = li > 1e-3f && lo > 1e-3f ? std::acos(std::clamp(glm::dot(in, out) / (li * lo), -1.0f, 1.0f)) : 0.0f;
        endKmh = turn < glm::radians(3.0f) ? wanted : CornerSpeedKmh(cornerCut / std::tan(turn / 2), lateralGrip);
        before = distance - cornerCut;
    }
    wanted = std::min(wanted, BrakingSpeedKmh(endKmh, before, brakingGrip));
    if (!last) wanted = std::max(wanted, minimumSpeed);

    DriverInputs in = PedalsFor(*v, wanted, steer);

    // No headway: pushing against something, or circling the point.
    blocked_ = in.gas > 0.5f && kmh < 2 ? blocked_ + dt : 0;
    if (distance < bestDistance_ - 1) {
        bestDistance_ = distance;
        sinceHeadway_ = 0;
    } else {
        sinceHeadway_ += dt;
    }
    if (blocked_ > stuckSeconds || sinceHeadway_ > kHeadwaySeconds) {
        blocked_ = 0;
        reversing_ = reverseSeconds;
        reverseSteer_ = steer > 0 ? -1.0f : 1.0f;
    }

    // The player's own handbrake and nitro buttons still count, as they do under a scenario's thumb.
    const MobileControls* m = MobileControls::Current();
    if (m && m->handbrakeInput()) in.handbrake = 1;
    Apply(*v, in, m && m->nitroInput());
}

void Autopilot::Describe(Reflect<Autopilot>& r) {
    r.field("target", &Autopilot::target)
        .field("maximumSpeed", &Autopilot::maximumSpeed)
        .field("minimumSpeed", &Autopilot::minimumSpeed)
        .field("arriveRadius", &Autopilot::arriveRadius)
        .field("lateralGrip", &Autopilot::lateralGrip)
        .field("brakingGrip", &Autopilot::brakingGrip)
        .field("cornerCut", &Autopilot::cornerCut)
        .field("stuckSeconds", &Autopilot::stuckSeconds)
        .field("reverseSeconds", &Autopilot::reverseSeconds);
}
RR_REGISTER(Autopilot)

}  // namespace rr
