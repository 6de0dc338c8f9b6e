#pragma once
// A walker or simple mover sent to a destination: straight there, or along the listed waypoints
// (from the one nearest to it to the one nearest the destination, then on to the destination),
// at `speed`, turning towards where it goes. There is no obstacle avoidance: routes are laid out
// clear of obstacles.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace rr {

class NavAgent : public Component {
    RR_TYPE(NavAgent)
public:
    float speed = 3.5f;                     ///< metres per second
    float angularSpeed = 240;               ///< degrees per second of turning
    float stoppingDistance = 0.2f;          ///< metres short of the destination at which it stops
    bool updateRotation = true;             ///< turn to face the way it moves
    bool isStopped = false;                 ///< true: it stays put, keeping its path
    std::vector<Ref<GameObject>> waypoints; ///< an optional network of clear points, in order
    Ref<GameObject> route;                  ///< or: an object whose children are those points

    /// Plans a path to a world point and moves along it (unless stopped).
    void SetDestination(const glm::vec3& point);
    /// The same, to where an object stands now.
    void SetDestinationObject(GameObject* o);
    /// Stays where it is (the path is kept).
    void Stop() { isStopped = true; }
    /// Moves on along the kept path.
    void Resume() { isStopped = false; }
    /// Forgets the path.
    void ResetPath() { path_.clear(); }

    /// True while there is somewhere left to go.
    bool hasPath() const { return !path_.empty(); }
    /// Where it was last sent.
    const glm::vec3& destination() const { return destination_; }
    /// Metres left along the path.
    float remainingDistance() const;
    /// Metres per second it moved in the last frame.
    const glm::vec3& velocity() const { return velocity_; }

    /// Moves along the path.
    void Update() override;

private:
    std::vector<glm::vec3> path_;
    glm::vec3 destination_{0};
    glm::vec3 velocity_{0};
};

}  // namespace rr
