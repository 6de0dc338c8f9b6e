#pragma once
// Moves its object along a route of points at a steady speed, turning it to face the way it
// goes. It moves only while enabled, so a scene that leaves it disabled starts it later by
// enabling it; from there it heads for the point it was heading for (the first at the start).
#include <vector>

#include "engine/core/Component.h"

namespace rr {

class PathFollower : public Component {
    RR_TYPE(PathFollower)
public:
    std::vector<Ref<GameObject>> points;  ///< the route's points, in order
    Ref<GameObject> route;                ///< or: an object whose children are the points
    float speed = 5;                      ///< metres per second
    bool loop = false;                    ///< back to the first point after the last
    bool faceForward = true;              ///< turn to face the direction of travel
    float turnSpeed = 180;                ///< degrees per second of turning
    int currentPoint = 0;                 ///< the point it is heading for

    /// True once an open route has been run to its end.
    bool finished() const { return finished_; }
    /// Back to the first point (and moving again if it had finished).
    void Restart();

    /// Moves along the route.
    void Update() override;

private:
    bool finished_ = false;
};

}  // namespace rr
