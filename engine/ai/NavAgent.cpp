/*
 * Plans a list of world points once, then uses it up from the front as the object moves.
 * SetDestination fills path_, and Update spends each frame's distance on it and erases the points
 * it reaches. Waypoints are copied as positions when planning, so moving one later does not bend a
 * path already made.
 */
#include "engine/ai/NavAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ai/Route.h"
#include "engine/core/Time.h"

namespace rr {
namespace {

// Gives -1 when the route has no usable point; on a tie the lower index wins.
int Nearest(const std::vector<Ref<GameObject>>& points, const GameObject* route, const glm::vec3& p) {
    int best = -1;
    float bestD = std::numeric_limits<float>::max();
    const int n = RouteSize(points, route);
    for (int i = 0; i < n; ++i) {
        const GameObject* o = RoutePoint(points, route, i);
        if (!o) continue;
        const float d = glm::length(o->transform().position() - p);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

}  // namespace

void NavAgent::SetDestination(const glm::vec3& point) {
    destination_ = point;
    path_.clear();
    const GameObject* r = route.get();
    const int from = Nearest(waypoints, r, transform().position());
    const int to = Nearest(waypoints, r, point);
    // If both ends are nearest to the same waypoint, the detour is skipped and the path is the
    // destination alone.
    if (from >= 0 && to >= 0 && from != to) {
        // The walk can run either way: from 5 to 2 it adds 5, 4, 3, 2. Ending at to + step is what
        // includes the last waypoint.
        const int step = to > from ? 1 : -1;
        for (int i = from; i != to + step; i += step)
            if (const GameObject* o = RoutePoint(waypoints, r, i)) path_.push_back(o->transform().position());
    }
    path_.push_back(point);
}

void NavAgent::SetDestinationObject(GameObject* o) {
    if (o) SetDestination(o->transform().position());
}

float NavAgent::remainingDistance() const {
    if (path_.empty()) return 0;
    // Measured to the destination itself, so about stoppingDistance is still left just before the
    // path empties.
    float d = glm::length(path_.front() - transform().position());
    for (size_t i = 1; i < path_.size(); ++i) d += glm::length(path_[i] - path_[i - 1]);
    return d;
}

void NavAgent::Update() {
    // Cleared first, so a stopped or arrived agent reports no speed after the early returns.
    velocity_ = glm::vec3(0);
    if (isStopped || path_.empty()) return;
    const float dt = Time::Get().deltaTime;
    if (dt <= 0) return;
    Transform& t = transform();
    const glm::vec3 start = t.position();
    glm::vec3 pos = start;
    float budget = std::max(speed, 0.0f) * dt;
    glm::vec3 heading(0);
    while (!path_.empty() && budget > 0) {
        const bool last = path_.size() == 1;
        const glm::vec3 to = path_.front() - pos;
        // Negative when the agent already stands inside stoppingDistance: the point is then
        // dropped without a move, and the budget is left as it was.
        const float d = glm::length(to) - (last ? stoppingDistance : 0.0f);
        if (glm::length(to) > 1e-5f) heading = to / glm::length(to);
        if (d > budget) {
            pos += heading * budget;
            break;
        }
        // Reached: land on the point itself (short of it by the stopping distance at the end).
        if (d > 0) pos = path_.front() - heading * (last ? stoppingDistance : 0.0f);
        // The rest carries over: with a budget of 0.35 m and a waypoint 0.2 m away, 0.15 m goes
        // towards the next point.
        budget -= std::max(d, 0.0f);
        path_.erase(path_.begin());
    }
    t.SetPosition(pos);
    velocity_ = (pos - start) / dt;
    // Flattened so the agent stays upright on slopes; a nearly vertical move leaves the rotation
    // alone.
    glm::vec3 flat(heading.x, 0, heading.z);
    if (updateRotation && glm::length(flat) > 1e-3f)
        t.SetRotation(RotateTowards(t.rotation(), LookRotation(flat), angularSpeed * dt));
}

void NavAgent::Describe(Reflect<NavAgent>& r) {
    // The reflected name "SetDestination" is bound to SetDestinationObject, so it takes an object,
    // not a point.
    r.field("speed", &NavAgent::speed)
        .field("angularSpeed", &NavAgent::angularSpeed)
        .field("stoppingDistance", &NavAgent::stoppingDistance)
        .field("updateRotation", &NavAgent::updateRotation)
        .field("isStopped", &NavAgent::isStopped)
        .field("waypoints", &NavAgent::waypoints)
        .field("route", &NavAgent::route)
        .method("SetDestination", &NavAgent::SetDestinationObject)
        .method("Stop", &NavAgent::Stop)
        .method("Resume", &NavAgent::Resume)
        .method("ResetPath", &NavAgent::ResetPath);
}
RR_REGISTER(NavAgent)

}  // namespace rr
