#include "engine/vehicle/Autopilot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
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

Autopilot::KeepOff& TheKeepOff() {
    static Autopilot::KeepOff keepOff;
    return keepOff;
}

glm::vec2 Flat(const glm::vec3& p) { return {p.x, p.z}; }

// Radians the way turns from going along `in` to going along `out` (0 where either is no way).
float Turn(const glm::vec2& in, const glm::vec2& out) {
    const float li = glm::length(in), lo = glm::length(out);
    return li > 1e-3f && lo > 1e-3f ? std::acos(std::clamp(glm::dot(in, out) / (li * lo), -1.0f, 1.0f)) : 0.0f;
}

// Seconds it allows itself to come no closer before it counts as circling: long enough for a
// U-turn at walking pace.
constexpr float kHeadwaySeconds = 6;
// Radians off its heading within which the point it makes for lies ahead of it.
constexpr float kOnCourse = 0.5f;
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
// The goal's bearing has turned off the line it was passing along by more than this (cos 25°):
// the way turns there.
constexpr float kNewLineCos = 0.9f;
// Metres inside the box its own body fills that a ray's hit must be to be on board: something
// there rides on it (a load that broke loose on its bed), it is not in its way.
constexpr float kSkin = 0.1f;
// Times its planning grip it brakes with when it must (what it keeps able to stop for), and at
// the most, the brake pedal down.
constexpr float kFirmBraking = 1.6f;
constexpr float kHardestBraking = 2.0f;
// Seconds over which it judges how fast a mover crosses its way, and for which it goes on
// counting one that has stopped as a mover.
constexpr float kMoverSmoothing = 0.25f;
constexpr float kMoverSeconds = 2.0f;
// Metres it keeps off a mover, to the side and ahead, and the m/s squared it counts on picking
// up to get by one.
constexpr float kMoverMargin = 0.4f;
constexpr float kGoingAccel = 3.5f;
// Seconds from a mover's row within which, with no room left to stop, it goes on, and the
// seconds between the moments it foresees where the mover will be.
constexpr float kCommitSeconds = 1.0f;
constexpr float kForeseeStep = 0.05f;
// Metres on from where it is that a mover not yet seen turning back may turn back.
constexpr float kUnseenTurn = 2.0f;
// Metres short of a mover in its way it waits, to be on the move by the time it gets there.
constexpr float kWaitBack = 6.0f;
// Km/h it goes by a mover at when the way is clear, slowest.
constexpr float kGoingByKmh = 25.0f;
// Metres below its wheels it still counts as road to move over onto.
constexpr float kGroundBelow = 1.0f;
// A way that turns less than this at a road point runs straight on through it.
constexpr float kStraightOn = glm::radians(10.0f);
// Km/h below the speed of what it follows for each metre it is inside its clearance.
constexpr float kDropBackKmhPerMetre = 4;
// Seconds of driving before a corner by which it means to be down to the corner's speed: the
// brake pedal follows the wanted speed a little behind.
constexpr float kBrakeLeadSeconds = 0.4f;
// Km/h over the wanted speed before the pedals brake (PedalsFor): it asks for that much less
// before a corner.
constexpr float kPedalSlackKmh = 4;
// M/s squared of the pull of gravity.
constexpr float kGravity = 9.81f;
// Metres of wheelbase up to which a vehicle turns in as quickly as its wheels.
constexpr float kNimbleWheelbase = 2.5f;
// Metres from its middle within which a target it drives through (a checkpoint's gate, a
// parcel) is beside it as it passes.
constexpr float kPassedMetres = 8;
// Metres to the side of the point it heads for that it may pass it by.
constexpr float kAimSlack = 1.5f;
// Seconds it goes on past a target it drove through before it counts it as missed.
constexpr float kDrivenThroughSeconds = 1.0f;

}  // namespace

void Autopilot::SetGuide(Guide guide) { TheGuide() = std::move(guide); }
void Autopilot::SetKeepOff(KeepOff keepOff) { TheKeepOff() = std::move(keepOff); }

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
        way_ = roads->Way(transform().position(), first->transform().position(), transform().forward(), turnBack);
        keepRight_ = roads->keepRight;
    }
    Headway(first ? (way_.empty() ? first->transform().position() : way_.front()) : transform().position());
}

void Autopilot::Headway(const glm::vec3& goal) {
    bestDistance_ = glm::distance(Flat(goal), Flat(transform().position()));
    sinceHeadway_ = 0;
}

bool Autopilot::OnBoard(const glm::vec3& world) const {
    if (!haveBox_) return false;
    // (Not on its skin: a wall it has driven up to stays a wall.)
    const glm::vec3 p = transform().InverseTransformPoint(world);
    return p.x > boxLo_.x + kSkin && p.x < boxHi_.x - kSkin && p.z > boxLo_.z + kSkin && p.z < boxHi_.z - kSkin &&
           p.y > boxLo_.y && p.y < boxHi_.y;
}

float Autopilot::Corridor(const glm::vec3& from, const glm::vec3& along, float range, GameObject** hitObject) {
    const VehicleController* v = vehicle_.get();
    const glm::vec3 up = transform().up();
    glm::vec3 dir = along - up * glm::dot(along, up);  // along its own slope, up a climb too
    if (glm::length(dir) < 1e-3f) return range;
    dir = glm::normalize(dir);
    const glm::vec3 side = glm::normalize(glm::cross(up, dir));
    float nearest = range;
    // Two sweeps along each ray: one for what is solid, looking past its own body and ground it
    // can drive up; one for the triggers the run ends in, looking past every other trigger and
    // seeing those as walls, whichever face they show.
    const auto sweep = [&](const glm::vec3& start, bool triggers, int most) {
        glm::vec3 origin = start;
        float travelled = 0;
        for (int tries = 0; tries < most && travelled < nearest; ++tries) {
            RaycastHit hit;
            if (!Physics::Raycast(origin, dir, hit, nearest - travelled, Physics::kDefaultRaycastLayers, triggers))
                return;
            GameObject* o = hit.gameObject();
            const bool own = o && (o->GetComponentInParent<VehicleController>() == v || OnBoard(hit.point));
            const bool wall = triggers ? hit.collider && hit.collider->isTrigger() && o && TheKeepOff()(*o)
                                       : glm::dot(hit.normal, up) < kDrivableUp;
            if (!own && wall) {
                nearest = travelled + hit.distance;
                if (hitObject) *hitObject = o;
                return;
            }
            travelled += hit.distance + 0.05f;
            origin = hit.point + dir * 0.05f;
        }
    };
    for (const float lateral : {-kHalfWidth, 0.0f, kHalfWidth}) {
        const glm::vec3 origin = from + up * kEyeHeight + side * lateral;
        sweep(origin, false, 4);
        if (TheKeepOff()) sweep(origin, true, 8);
    }
    return nearest;
}

Autopilot::MoverGap Autopilot::WaitFor(GameObject& mover, const glm::vec3& here, const glm::vec3& along, float lateral) const {
    const Collider* c = mover.GetComponent<Collider>();
    glm::vec3 lo, hi;
    if (!haveBox_ || !c || !c->WorldBounds(lo, hi)) return {};
    // Where it is now, across its way (near and far edge) and along it (near and far face).
    const glm::vec3 right(along.z, 0, -along.x);
    float nearEdge = 1e9f, farEdge = -1e9f, nearFace = 1e9f, farFace = -1e9f;
    for (const float x : {lo.x, hi.x})
        for (const float z : {lo.z, hi.z}) {
            const glm::vec3 d(x - here.x, 0, z - here.z);
            nearEdge = std::min(nearEdge, glm::dot(d, right));
            farEdge = std::max(farEdge, glm::dot(d, right));
            nearFace = std::min(nearFace, glm::dot(d, along));
            farFace = std::max(farFace, glm::dot(d, along));
        }
    const float front = boxHi_.z, rear = -boxLo_.z;
    const float halfWidth = std::max(-boxLo_.x, boxHi_.x) + kMoverMargin;
    const float bandLeft = std::min(lateral, 0.0f) - halfWidth, bandRight = std::max(lateral, 0.0f) + halfWidth;
    if (farFace + rear + kMoverMargin < 0) return {};  // gone by
    // Already in its row: it goes on, unless the mover is before it now (it holds still then).
    if (nearFace < front) return nearEdge < bandRight && farEdge > bandLeft ? MoverGap{0, true} : MoverGap{};
    // The seconds from now its front is at the mover's near face and its back past the far
    // one, going flat out from the speed it goes (at what even a loaded truck picks up).
    const float v = std::max(vehicle_->forwardSpeed(), 0.0f);
    const auto when = [&](float metres) {
        return metres <= 0 ? 0.0f : (std::sqrt(v * v + 2 * kGoingAccel * metres) - v) / kGoingAccel;
    };
    MoverGap gap;
    gap.room = std::max(nearFace - front - kMoverMargin, 0.0f);
    const float in = when(gap.room), out = when(farFace + rear + kMoverMargin);
    // Where its middle will be across its way, on at the speed it crosses at and back from
    // where it has been seen to turn back, or, where it has not been seen to turn back yet, back
    // from a little farther on than now as well; and the band it drives, from where it is to the
    // line it moves over to (it may not be on that line yet).
    const float middle = (nearEdge + farEdge) / 2, half = (farEdge - nearEdge) / 2;
    const float seenLeft = turned_[1] ? glm::dot(turnedAt_[1] - here, right) : 1e9f;   // turns left there
    const float seenRight = turned_[0] ? glm::dot(turnedAt_[0] - here, right) : -1e9f;  // turns right there
    const auto inTheWay = [&](float turnsLeft, float turnsRight) {
        for (float t = in;; t = std::min(t + kForeseeStep, out)) {
            float m = middle + moverSpeed_ * t;
            for (int k = 0; k < 4 && (m > turnsLeft || m < turnsRight); ++k) m = m > turnsLeft ? 2 * turnsLeft - m : 2 * turnsRight - m;
            if (m - half < bandRight && m + half > bandLeft) return true;
            if (t >= out) return false;
        }
    };
    gap.inTheWay = inTheWay(seenLeft, seenRight) ||
                   (moverSpeed_ > 0 && !turned_[1] && inTheWay(middle + kUnseenTurn, seenRight)) ||
                   (moverSpeed_ < 0 && !turned_[0] && inTheWay(seenLeft, middle - kUnseenTurn));
    // (A metre over is still a stop, not a crash.)
    if (gap.inTheWay && in < kCommitSeconds && BrakingSpeedKmh(0, gap.room + 1, kHardestBraking * brakingGrip) < v * 3.6f) return {};
    return gap;
}

glm::vec3 Autopilot::Avoid(const glm::vec3& goal, float straightOn, float& wantedKmh) {
    const float dt = Time::Get().fixedDeltaTime;
    const glm::vec3 here = transform().position();
    glm::vec3 along = goal - here;
    along.y = 0;
    const float toGoal = glm::length(along);
    obstacle_ = lookAhead;
    if (toGoal < 1e-3f) return goal;
    along /= toGoal;
    const glm::vec3 right(along.z, 0, -along.x);
    // Past the point it heads for the way turns: what stands beyond it is not in the way. Where
    // the way runs straight on through it, what stands on the next stretch is.
    const float range = std::min(lookAhead, toGoal + straightOn + 2);

    GameObject* thing = nullptr;
    float distance = Corridor(here, along, range, &thing);
    float theirs = 0;    // m/s of what is ahead, along the way
    float crossing = 0;  // and across it
    if (thing) {
        const glm::vec3 at = thing->transform().position();
        if (thing->handle() == ahead_ && dt > 0) {
            theirs = glm::dot(at - aheadAt_, along) / dt;
            crossing = glm::dot(at - aheadAt_, right) / dt;
        }
        ahead_ = thing->handle();
        aheadAt_ = at;
    } else {
        ahead_ = {};
    }

    // Something slower in the way: move over to a side the rays find clear well beyond it.
    if (passing_ > 0) passing_ -= dt;
    if (passing_ <= 0) passSide_ = 0;
    // What crosses its way (a sliding hurdle, a car at a junction) is a mover for as long as it
    // stays about: passed behind, and driven by only where it will be out of the way by the time
    // it is gone by (WaitFor). Its speed across is smoothed: things moved by the frame, not the
    // physics step, are seen to move on some steps only.
    movingFor_ = thing && (std::fabs(crossing) > kCrossingSpeed || std::fabs(theirs) > kCrossingSpeed) ? kMovingSeconds : movingFor_ - dt;
    if (!thing) movingFor_ = 0;
    aheadMoving_ = movingFor_ > 0;
    if (thing && thing != mover_.get() && std::fabs(crossing) > kCrossingSpeed) {
        mover_ = thing;
        moverAt_ = thing->transform().position();
        moverSpeed_ = crossing;
        moverFor_ = kMoverSeconds;
        turned_[0] = turned_[1] = false;
        moverSign_ = 0;
    } else if (GameObject* m = mover_.get()) {
        // Followed where it goes, in its way or not, until it is gone by or stands still, and
        // where it turns back remembered.
        const glm::vec3 at = m->transform().position();
        if (dt > 0) moverSpeed_ += (glm::dot(at - moverAt_, right) / dt - moverSpeed_) * std::min(1.0f, dt / kMoverSmoothing);
        moverAt_ = at;
        // (The farthest it got that way, not where it was once seen going back: that lags.)
        if (moverSign_ != 0 && glm::dot(at - farthest_, right) * static_cast<float>(moverSign_) > 0) farthest_ = at;
        const int sign = moverSpeed_ > kCrossingSpeed ? 1 : (moverSpeed_ < -kCrossingSpeed ? -1 : 0);
        if (sign != 0 && moverSign_ != 0 && sign != moverSign_) {
            turnedAt_[moverSign_ > 0] = farthest_;
            turned_[moverSign_ > 0] = true;
            farthest_ = at;
        }
        if (sign != 0 && moverSign_ == 0) farthest_ = at;
        if (sign != 0) moverSign_ = sign;
        moverFor_ = std::fabs(moverSpeed_) > kCrossingSpeed ? kMoverSeconds : moverFor_ - dt;
        if (moverFor_ <= 0 || glm::dot(at - here, along) < -lookAhead / 2) mover_ = nullptr;
    }
    GameObject* mover = mover_.get();
    // The side it has moved over to for a mover is kept till the mover is gone by: turning back
    // across its way would be worse.
    if (mover && passSide_ != 0) passing_ = kPassSeconds;
    // (Behind what crosses: one step over, to the side it comes from, the line clear or not: it
    // is waited for there.)
    if ((thing || mover) && passSide_ == 0 && theirs * 3.6f < wantedKmh - kPassKmh) {
        const bool crosses = mover && (!thing || thing == mover);
        for (const float s : {sideStep, -sideStep, 2 * sideStep, -2 * sideStep}) {
            if (crosses && (s * moverSpeed_ > 0 || std::fabs(s) > sideStep)) continue;
            // Room to move over (a ray cast from inside a wall would not see the wall), road under
            // the other line (a deck's edge has no wall to see), and that line clear well beyond
            // what it passes.
            const glm::vec3 over = s > 0 ? right : -right;
            if (Corridor(here, over, std::fabs(s) + kHalfWidth, nullptr) < std::fabs(s) + kHalfWidth) continue;
            const glm::vec3 up = transform().up();
            if (!Physics::Raycast(here + over * (std::fabs(s) + kHalfWidth) + up * kEyeHeight, -up, kEyeHeight + kGroundBelow,
                                  Physics::kDefaultRaycastLayers, /*hitTriggers=*/false))
                continue;
            // (Looked along as far as that, past the road point or what it watches if need be.)
            const float beyond = distance + 8;
            if (crosses || Corridor(here + right * s, along, beyond, nullptr) >= beyond) {
                passSide_ = s;
                passing_ = kPassSeconds;
                passLine_ = here;
                passAlong_ = along;
                break;
            }
        }
    }
    glm::vec3 aim = goal;
    if (passSide_ != 0) {
        // The passing line runs beside its own line as that ran where the pass began, however the
        // bearing of the goal swings as it moves over; where the way turns (a new road point)
        // the passing line turns with it, from where it is.
        if (glm::dot(along, passAlong_) < kNewLineCos) {
            passAlong_ = along;
            passLine_ = here - right * passSide_;
        }
        const glm::vec3 lineAlong = passAlong_, lineRight(lineAlong.z, 0, -lineAlong.x);
        // While what it passes is still beside or ahead of its own line, it keeps the passing line.
        const glm::vec3 onLine = passLine_ + lineAlong * (glm::dot(here - passLine_, lineAlong) - kPassBehind);
        if (Corridor(onLine, lineAlong, kPassBehind + std::min(range, 12.0f), nullptr) < kPassBehind + std::min(range, 12.0f))
            passing_ = kPassSeconds;
        // It aims to be on the passing line by the time it is at what it passes, not later.
        const float lead = std::min({toGoal, 12.0f, std::max(distance, 4.0f)});
        aim = passLine_ + lineAlong * (glm::dot(here - passLine_, lineAlong) + lead) + lineRight * passSide_;
        aim.y = goal.y;
        distance = Corridor(here, glm::normalize(glm::vec3(aim.x - here.x, 0, aim.z - here.z)), range, &thing);
        theirs = 0;
    }
    // A mover is judged by where it will be, not as a wall: it holds short of it while it will be
    // in the way (it goes on only when it is too late to stop), and otherwise comes up to it no
    // faster than it can still stop for, in case it turns its way.
    waiting_ = false;
    if (mover) {
        const float lateral = passSide_ != 0 ? glm::dot(passLine_ - here, glm::vec3(passAlong_.z, 0, -passAlong_.x)) + passSide_ : 0.0f;
        if (const MoverGap gap = WaitFor(*mover, here, along, lateral); gap.room >= 0) {
            const float lead = std::max(vehicle_->forwardSpeed(), 0.0f) * kBrakeLeadSeconds;
            wantedKmh = std::min(wantedKmh, gap.inTheWay ? BrakingSpeedKmh(0, gap.room - kWaitBack - lead, brakingGrip)
                                                         : std::max(BrakingSpeedKmh(0, gap.room, kFirmBraking * brakingGrip), kGoingByKmh));
            waiting_ = gap.inTheWay;
        }
        if (thing == mover) distance = range;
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
    const Rigidbody* body = v->rigidbody();
    haveBox_ = body && body->LocalBounds(boxLo_, boxHi_);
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
        ahead_ = {};  // what it sees next is seen afresh
        DriverInputs in;
        in.steer = reverseSteer_;
        in.brake = 1;
        Apply(*v, in);
        if (reversing_ <= 0) Plan(first);
        return;
    }

    // The sideways pull it allows itself: a long vehicle's body swings wide of its wheels as it
    // turns in, so the longer it is than kNimbleWheelbase, the less.
    const float grip = lateralGrip * std::min(1.0f, kNimbleWheelbase / std::max(v->wheelbase(), 0.5f));
    // The bend to the point: the circle that leaves along the heading through a point beside
    // it, kAimSlack metres nearer its line (a gate or a road is wider than a point).
    float wanted = std::min(maximumSpeed, v->maxspeed);
    const float bearing = std::fabs(std::atan2(local.x, local.z));
    if (const float off = std::fabs(local.x) - kAimSlack; off > 0 || local.z < 0) {
        const float radius = local.z > 0 ? distance * distance / (2 * off) : distance / 2;
        wanted = std::min(wanted, std::max(CornerSpeedKmh(radius, grip), minimumSpeed));
    }
    // On a straight road the next stretch too is watched for what is in the way.
    float straightOn = 0;
    if (!last && Turn(Flat(goal) - here, Flat(points[1]) - Flat(goal)) < kStraightOn)
        straightOn = glm::distance(Flat(points[1]), Flat(goal));
    // The corners ahead, each towards the point after it, and the stop at a given target: for
    // each, the speed it can still brake to that corner's speed from, braking at brakingGrip,
    // with the corner reached that much earlier that the pedal has caught up by then. The game's
    // last target (a banner, a ring, a parcel) counts on touch: it is driven through.
    const float lead = kmh / 3.6f * kBrakeLeadSeconds;
    float along = distance;  // metres along the way to point k
    for (size_t k = 0; k < points.size(); ++k) {
        const glm::vec2 at = k == 0 ? Flat(goal) : Flat(points[k]);
        const glm::vec2 from = k == 0 ? here : (k == 1 ? Flat(goal) : Flat(points[k - 1]));
        if (k > 0) along += glm::distance(at, from);
        if (BrakingSpeedKmh(0, along - cornerCut - lead, brakingGrip) > wanted) break;  // too far ahead to matter yet
        float endKmh;
        if (k + 1 == points.size()) {
            if (!target) break;
            endKmh = 0;
        } else {
            const glm::vec2 out = Flat(points[k + 1]) - at;
            glm::vec2 in = at - from;
            if (k == 0 && glm::length(out) > 1e-3f) {
                // It may pass the point it heads for kAimSlack metres to its own side.
                const glm::vec2 across = glm::normalize(glm::vec2(-out.y, out.x));
                in += across * std::clamp(glm::dot(from - at, across), -kAimSlack, kAimSlack);
            }
            const float turn = Turn(in, out);
            if (turn < glm::radians(3.0f)) continue;
            endKmh = CornerSpeedKmh(cornerCut / std::tan(turn / 2), grip);
        }
        const float before = along - (endKmh == 0 ? arriveRadius * 0.5f : cornerCut) - lead;
        wanted = std::min(wanted, BrakingSpeedKmh(std::max(endKmh - kPedalSlackKmh, 0.0f), before, brakingGrip));
    }
    if (!last) wanted = std::max(wanted, minimumSpeed);
    // Over a jump the wheels steer nothing and its rays meet the landing's edge: it holds the
    // wheel straight and takes no new line until it is down again.
    const bool flying = v->groundedWheels == 0;
    const glm::vec3 aim = flying ? goal : Avoid(goal, straightOn, wanted);
    if (flying) steer = 0;
    else if (passSide_ != 0) steer = SteerTowards(*v, t.InverseTransformPoint(aim));

    // The wheel as a careful driver turns it: no faster than the lock it needs allows at
    // its grip (close by, the point's bearing swings wide as it passes: no turn to slow for),
    // and no more lock than that grip allows at the speed it goes.
    if (const float base = v->wheelbase(); base > 0.5f) {
        const float lock = glm::radians(v->steerLock());
        if (const float need = std::fabs(steer) * lock; need > 1e-3f && distance > kPassedMetres) {
            // (It lifts off for it, it does not brake: braking for a bend is planned ahead.)
            const float turnKmh = std::max(CornerSpeedKmh(base / std::tan(need), grip), kmh - kPedalSlackKmh);
            wanted = std::min(wanted, turnKmh);
        }
        const float ms = kmh / 3.6f;
        if (ms > 1 && lock > 1e-3f) {
            const float most = std::atan(base * grip * kGravity / (ms * ms)) / lock;
            steer = std::clamp(steer, -most, most);
        }
    }

    DriverInputs in = PedalsFor(*v, wanted, steer);
    if (waiting_ && wanted < 1) in = HoldStill(*v, steer);  // on the brakes, not creeping
    // Nothing asks it to hold back: flat out, as a player would, not easing off near the top speed.
    if (wanted >= v->maxspeed && in.brake == 0) in.gas = 1;

    // No headway: pushing against something, standing before something in its way, or
    // circling the point. Heading at it on the move, it is not circling it (what it chases may
    // pull away).
    const bool walled = obstacle_ < clearance && kmh < 2 && !aheadMoving_;
    blocked_ = (in.gas > 0.5f || walled) && kmh < 2 ? blocked_ + dt : 0;
    // (Waiting for what moves across its way is no lack of headway.)
    if (distance < bestDistance_ - 1 || (bearing < kOnCourse && kmh > minimumSpeed) || waiting_) {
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
        .field("sideStep", &Autopilot::sideStep)
        .field("turnBack", &Autopilot::turnBack);
}
RR_REGISTER(Autopilot)

}  // namespace rr
