#pragma once
// The roads of a scene as a driver plans on them: each child of this object is a lane, a chain
// of points in road order (drivable both ways); points of different lanes closer than
// `joinRadius` are one junction. A scene may have several graphs (the town's two-way streets, a
// stunt park's one-way decks): a driver plans on the one whose roads are nearest it. The autopilot asks it for the way from where the vehicle is to
// where it is going: along the lanes from the junction or point nearest the vehicle to the one
// nearest the goal, without the points that would only take it back.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace rr {

class RoadGraph : public Component {
    RR_TYPE(RoadGraph)
public:
    float joinRadius = 1.5f;  ///< metres: lane points this close are one junction
    float keepRight = 2.5f;   ///< metres right of a lane's middle drivers keep to (0: down the middle)

    /// The points to drive through from `from` towards `to`, `to` itself left out; empty when
    /// going straight there is as good (no roads, or none nearer than the goal).
    std::vector<glm::vec3> Way(const glm::vec3& from, const glm::vec3& to);
    /// The nearest point on any lane to `p` (measured on the ground plan) in `onRoad`, and the
    /// lane's way there as a level unit vector in `along` (either way round); false without lanes.
    bool Along(const glm::vec3& p, glm::vec3& onRoad, glm::vec3& along);
    /// The live road graph with a lane point nearest `p` (of those equally near, the most
    /// recently enabled), or null.
    static RoadGraph* Nearest(const glm::vec3& p);
    /// Junctions and points, once built.
    int nodeCount() const { return static_cast<int>(nodes_.size()); }

    /// Joins the live graphs.
    void OnEnable() override;
    /// Leaves them.
    void OnDisable() override;

private:
    void Build();
    int NearestNode(const glm::vec3& p) const;
    std::vector<glm::vec3> nodes_;
    std::vector<std::vector<int>> links_;
    bool built_ = false;
};

}  // namespace rr
