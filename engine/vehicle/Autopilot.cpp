#include "engine/vehicle/Autopilot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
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
// The band it watches ahead: rays at the height of a car's body, at its middle and a little
// outside each of its sides.
constexpr float kEyeHeight = 0.7f;
constexpr float kHalfWidth = 1.2f;
// A surface that faces up this much is road it can drive onto (a ramp, a slope), not a wall.
constexpr float kDrivableUp = 0.6f;
// Seconds it keeps to a passing line once what it passes is no longer in the way.
constexpr float kPassSeconds = 1.5f;
// Metres behind it on its own line it still looks for what it is passing, so that it does not
// move back onto its line beside it.
constexpr float kPassBehind = 7;
// Km/h slower than it would go that what is ahead must be before it passes it.
constexpr float kPassKmh = 3;
// M/s across its way above which what is ahead is crossing it, and the seconds it counts as
// moving once seen to move.
constexpr float kCrossingSpeed = 0.5f;
constexpr float kMovingSeconds = 1.0f;
// Km/h below the speed of what it follows for each metre it is inside its clearance.
constexpr float kDropBackKmhPerMetre = 4;
// Seconds it goes on past a target it drove through before it counts it as missed.
constexpr float kDrivenThroughSeconds = 1.0f;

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
    passed_ = transform().position();
    keepRight_ = 0;
    firstAhead_ = drivenThrough_ = false;
    goingOn_ = 0;
    if (RoadGraph* roads = RoadGraph::Nearest(transform().position()); roads && first) {
        way_ = roads->Way(transform().position(), first->transform().position());
        keepRight_ = roads->keepRight;
    }
    Headway(first ? (way_.empty() ? first->transform().position() : way_.front()) : transform().position());
}

void Autopilot::Headway(const glm::vec3& goal) {
    bestDistance_ = glm::distance(Flat(goal), Flat(transform().position()));
    sinceHeadway_ = 0;
}

float Autopilot::Corridor(const glm::vec3& from, const glm::vec3& along, float range, GameObject** hitObject) {
    const VehicleController* v = vehicle_.get();
    const glm::vec3 up = transform().up();
    glm::vec3 dir = along - up * glm::dot(along, up);  // along its own slope, up a climb too
    if (glm::length(dir) < 1e-3f) return range;
    dir = glm::normalize(dir);
    const glm::vec3 side = glm::normalize(glm::cross(up, dir));
    float nearest = range;
    for (const float lateral : {-kHalfWidth, 0.0f, kHalfWidth}) {
        glm::vec3 origin = from + up * kEyeHeight + side * lateral;
        float travelled = 0;
        // Its own body, and ground it can drive up, are looked past.
        for (int tries = 0; tries < 4 && travelled < nearest; ++tries) {
            RaycastHit hit;
            if (!Physics::Raycast(origin, dir, hit, nearest - travelled, Physics::kDefaultRaycastLayers,
                                  /*hitTriggers=*/false))
                break;
            GameObject* o = hit.gameObject();
            const bool own = o && o->GetComponentInParent<VehicleController>() == v;
            if (!own && glm::dot(hit.normal, up) < kDrivableUp) {
                nearest = travelled + hit.distance;
                if (hitObject) *hitObject = o;
                break;
            }
            travelled += hit.distance + 0.05f;
            origin = hit.point + dir * 0.05f;
        }
    }
    return nearest;
}

glm::vec3 Autopilot::Avoid(const glm::vec3& goal, float& wantedKmh) {
    const float dt = Time::Get().fixedDeltaTime;
    const glm::vec3 here = transform().position();
    glm::vec3 along = goal - here;
    along.y = 0;
    const float toGoal = glm::length(along);
    obstacle_ = lookAhead;
    if (toGoal < 1e-3f) return goal;
    along /= toGoal;
    const glm::vec3 right(along.z, 0, -along.x);
    // Past the point it heads for the way turns: what stands beyond it is not in the way.
    const float range = std::min(lookAhead, toGoal + 2);

    GameObject* thing = nullptr;
    float distance = Corridor(here, along, range, &thing);
    float theirs = 0;    // m/s of what is ahead, along the way
    float crossing = 0;  // and across it
    if (thing) {
        const glm::vec3 at = thing->transform().position();
        if (thing->handle() == ahead_ && dt > 0) {
            theirs = glm::dot(at - aheadAt_, along) / dt;
            crossing = std::fabs(glm::dot(at - aheadAt_, right)) / dt;
        }
        ahead_ = thing->handle();
        aheadAt_ = at;
    } else {
        ahead_ = {};
    }

    // Something slower in the way: move over to a side the rays find clear well beyond it.
    if (passing_ > 0) passing_ -= dt;
    if (passing_ <= 0) passSide_ = 0;
    // What crosses its way (a sliding hurdle, a car at a junction) is waited for, not passed.
    // (Things moved by the frame, not the physics step, are seen to move on some steps only:
    // once seen moving, or crossing, it counts so for a while.)
    movingFor_ = thing && (crossing > kCrossingSpeed || std::fabs(theirs) > kCrossingSpeed) ? kMovingSeconds : movingFor_ - dt;
    crossingFor_ = thing && crossing > kCrossingSpeed ? kMovingSeconds : crossingFor_ - dt;
    if (!thing) movingFor_ = crossingFor_ = 0;
    aheadMoving_ = movingFor_ > 0;
    if (thing && passSide_ == 0 && crossingFor_ <= 0 && theirs * 3.6f < wantedKmh - kPassKmh) {
        for (const float s : {sideStep, -sideStep, 2 * sideStep, -2 * sideStep}) {
            // Room to move over (a ray cast from inside a wall would not see the wall), and the
            // other line clear well beyond what it passes.
            const glm::vec3 over = s > 0 ? right : -right;
            if (Corridor(here, over, std::fabs(s) + kHalfWidth, nullptr) < std::fabs(s) + kHalfWidth) continue;
            if (Corridor(here + right * s, along, range, nullptr) >= std::min(range, distance + 8)) {
                passSide_ = s;
                passing_ = kPassSeconds;
                passLine_ = here;
                break;
            }
        }
    }
    glm::vec3 aim = goal;
    if (passSide_ != 0) {
        // While what it passes is still beside or ahead of its own line, it keeps the passing line.
        const glm::vec3 onLine = passLine_ + along * (glm::dot(here - passLine_, along) - kPassBehind);
        if (Corridor(onLine, along, kPassBehind + std::min(range, 12.0f), nullptr) < kPassBehind + std::min(range, 12.0f))
            passing_ = kPassSeconds;
        const float lead = std::min(toGoal, 12.0f);
        aim = passLine_ + along * (glm::dot(here - passLine_, along) + lead) + right * passSide_;
        aim.y = goal.y;
        distance = Corridor(here, glm::normalize(glm::vec3(aim.x - here.x, 0, aim.z - here.z)), range, nullptr);
        theirs = 0;
    }
    obstacle_ = distance;
    // Slow to what it can still stop for short of it, or to the speed of what it follows; closer
    // than its clearance, slower than that, to drop back.
    if (distance < range) {
        const float gap = distance - clearance;
        const float follow = std::max(theirs, 0.0f) * 3.6f;
        wantedKmh = std::min(wantedKmh, gap > 0 ? follow + BrakingSpeedKmh(0, gap, brakingGrip)
                                                : std::max(0.0f, follow + gap * kDropBackKmhPerMetre));
    }
    return aim;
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
        passed_ = way_.front();
        way_.erase(way_.begin());
        Headway(way_.empty() ? first->transform().position() : way_.front());
    }
    // A target of the game's route that it has just driven through counts a moment later (a
    // checkpoint opens the next one after a short delay of its own): until then it is left behind
    // for the point after it, or straight on, not turned back for at full lock with the brakes on.
    // Still not counted after a while, it was missed: then it turns back for it.
    if (!target && way_.empty()) {
        const glm::vec3 f = t.InverseTransformPoint(first->transform().position());
        const bool ahead = f.z > 0;
        if (firstAhead_ && !ahead && !drivenThrough_ && glm::length(glm::vec2(f.x, f.z)) < cornerCut) {
            drivenThrough_ = true;
            goingOn_ = kDrivenThroughSeconds;
        }
        firstAhead_ = ahead;
    }
    goingOn_ -= dt;
    std::vector<glm::vec3> points = way_;
    for (GameObject* o : route)
        if (!(o == first && goingOn_ > 0)) points.push_back(o->transform().position());
    if (points.empty()) points.push_back(t.position() + t.forward() * lookAhead);

    // Along a road it heads for its own side of the road, off the road's middle.
    glm::vec3 goal = points.front();
    if (!way_.empty()) {
        const glm::vec2 road = Flat(goal) - Flat(passed_);
        if (const float n = glm::length(road); n > 1) goal += glm::vec3(road.y, 0, -road.x) * (keepRight_ / n);
    }
    const glm::vec3 local = t.InverseTransformPoint(goal);
    const float distance = glm::length(glm::vec2(local.x, local.z));
    float steer = SteerTowards(*v, local);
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
    // The corner at the point, towards the one after it; or the stop at a given target. The
    // game's last target (a banner, a ring, a parcel) counts on touch: it is driven through.
    float endKmh = target ? 0 : wanted, before = distance - arriveRadius * 0.5f;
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
    const glm::vec3 aim = Avoid(goal, wanted);
    if (passSide_ != 0) steer = SteerTowards(*v, t.InverseTransformPoint(aim));

    DriverInputs in = PedalsFor(*v, wanted, steer);
    // Nothing asks it to hold back: flat out, as a player would, not easing off near the top speed.
    if (wanted >= v->maxspeed && in.brake == 0) in.gas = 1;

    // No headway: pushing against something, standing before something in its way, or
    // circling the point.
    const bool walled = obstacle_ < clearance && kmh < 2 && !aheadMoving_;
    blocked_ = (in.gas > 0.5f || walled) && kmh < 2 ? blocked_ + dt : 0;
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
        passSide_ = passing_ = 0;  // the way it tried to pass is no way through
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
        .field("reverseSeconds", &Autopilot::reverseSeconds)
        .field("lookAhead", &Autopilot::lookAhead)
        .field("clearance", &Autopilot::clearance)
        .field("sideStep", &Autopilot::sideStep);
}
RR_REGISTER(Autopilot)

}  // namespace rr
