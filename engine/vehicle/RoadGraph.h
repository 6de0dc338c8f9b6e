#pragma once
// The roads of a scene as a driver plans on them: each child of this object is a lane, a chain
// of points in road order (drivable both ways); points of different lanes closer than
// `joinRadius` are one junction. A scene may have several graphs (the town's two-way streets, a
// stunt park's one-way decks): a driver plans on the one whose roads are nearest it. The autopilot asks it for the way from where the vehicle is to
// where it is going: along the lanes from an end of the stretch of road it is on to an end of the
// stretch nearest the goal, the ends that make the whole way shortest, counting a turn back
// against its heading as so much more road.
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
    /// going straight there is as good (no roads, or none nearer than the goal). Setting off
    /// back against `heading` counts as `turnBack` metres more road.
    std::vector<glm::vec3> Way(const glm::vec3& from, const glm::vec3& to, const glm::vec3& heading = glm::vec3(0),
                               float turnBack = 0);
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
    /// One end of the stretch between two joined points nearest `p` on the ground plan, and the
    /// other end in `other`; -1 without lanes.
    int NearestStretch(const glm::vec3& p, int& other) const;
    std::vector<glm::vec3> nodes_;
    std::vector<std::vector<int>> links_;
    bool built_ = false;
};

}  // namespace rr
