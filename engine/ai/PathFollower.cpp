/*
 * Spends a distance budget per frame along the route, then writes the position once. currentPoint
 * and finished_ carry progress between frames, and after an open route ends Update does nothing
 * until finished_ is cleared by Restart. Point positions are read afresh, so moving a point
 * changes the way at once.
 */
#include "engine/ai/PathFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/ai/Route.h"
#include "engine/core/Time.h"

namespace rr {

// The object is not moved: it travels to the first point from where it stands.
void PathFollower::Restart() {
    currentPoint = 0;
    finished_ = false;
}

void PathFollower::Update() {
    const int n = RouteSize(points, route.get());
    if (n == 0 || finished_) return;
    Transform& t = transform();
    glm::vec3 pos = t.position();
    float budget = std::max(speed, 0.0f) * Time::Get().deltaTime;
    glm::vec3 heading(0);
    // A fast mover may pass several close points in one frame.
    for (int guard = 0; guard < n + 1 && budget > 0; ++guard) {
        currentPoint = std::clamp(currentPoint, 0, n - 1);
        const GameObject* p = RoutePoint(points, route.get(), currentPoint);
        if (!p) break;
        const glm::vec3 to = p->transform().position() - pos;
        const float d = glm::length(to);
        if (d > 1e-5f) heading = to / d;
        if (d > budget) {
            pos += to / d * budget;
            budget = 0;
            break;
        }
        pos = p->transform().position();
        budget -= d;
        if (currentPoint + 1 < n) {
            ++currentPoint;
        } else if (loop) {
            // If all points coincide, d is 0 and the budget never shrinks; the limit of n + 1
            // passes ends the loop.
            currentPoint = 0;
        } else {
            finished_ = true;
            break;
        }
    }
    t.SetPosition(pos);
    // heading is either zero or of unit length, so 0.5 merely tells the two apart.
    if (faceForward && glm::length(heading) > 0.5f) {
        t.SetRotation(RotateTowards(t.rotation(), LookRotation(heading), turnSpeed * Time::Get().deltaTime));
    }
}

void PathFollower::Describe(Reflect<PathFollower>& r) {
    r.field("points", &PathFollower::points)
        .field("route", &PathFollower::route)
        .field("speed", &PathFollower::speed)
        .field("loop", &PathFollower::loop)
        .field("faceForward", &PathFollower::faceForward)
        .field("turnSpeed", &PathFollower::turnSpeed)
        .field("currentPoint", &PathFollower::currentPoint)
        .method("Restart", &PathFollower::Restart);
}
RR_REGISTER(PathFollower)

}  // namespace rr
